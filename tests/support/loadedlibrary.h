// A shared library loaded by its path, as the program loads the libraries of its Bin
// folder, never linked. A derived class binds the exports it calls with QV_BIND_EXPORT.
#pragma once

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_)
            throw std::runtime_error(dlerror());
    }
    ~LoadedLibrary() { dlclose(handle_); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    void* handle() const { return handle_; }

    template <class Function> Function bind(const char* name) const {
        void* symbol = dlsym(handle_, name);
        if (!symbol)
            throw std::runtime_error(std::string("missing export ") + name);
        return reinterpret_cast<Function>(symbol);
    }

private:
    void* handle_;
};

// A member bound to the export of the same name, with the type of its declaration.
#define QV_BIND_EXPORT(name) const decltype(&::name) name = bind<decltype(&::name)>(#name)

// The absolute path of a file with every link resolved; the path itself when it cannot be.
inline std::string resolvedPath(const char* path) {
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? resolved : path;
}
