#include "platform/win/profile/dynamiclibrary.h"

#include "platform/win/profile/winerror.h"

#include <dlfcn.h>

#include <cerrno>
#include <sys/stat.h>

HMODULE LoadLibrary(const char* path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    struct stat info {};
    if (stat(path, &info) != 0) {
        qv::win::setLastErrorFromErrno(errno);
        return nullptr;
    }
    // Each library keeps its own names, so two libraries never bind each other's.
    HMODULE module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        SetLastError(ERROR_BAD_EXE_FORMAT);
    return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (module == nullptr || name == nullptr)
        return nullptr;
    void* symbol = dlsym(module, name);
    FARPROC address = nullptr;
    static_assert(sizeof(address) == sizeof(symbol));
    // A function's address comes back from the loader as a data pointer.
    __builtin_memcpy(&address, &symbol, sizeof(address));
    return address;
}

bool FreeLibrary(HMODULE module) {
    return module != nullptr && dlclose(module) == 0;
}
