#include "comregistration.h"
#include "fitmodlibrary.h"
#include "ideriduzi.h"

#include <climits>
#include <filesystem>
#include <set>
#include <tuple>

namespace {

using StoredValue = std::tuple<HKEY, std::string, std::string, std::string>;

// Every text value below `key`, with the path of the key that holds it.
void collectValues(HKEY root, HKEY key, const std::string& path, std::set<StoredValue>& out) {
    for (DWORD i = 0;; ++i) {
        char name[256];
        BYTE data[1024];
        DWORD nameSize = sizeof name;
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValue(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != 0)
            break;
        EXPECT_EQ(type, REG_SZ);
        out.emplace(root, path, name, reinterpret_cast<const char*>(data));
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyEx(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != 0)
            break;
        HKEY sub = nullptr;
        ASSERT_EQ(RegOpenKeyEx(key, name, 0, KEY_READ, &sub), 0) << name;
        collectValues(root, sub, path.empty() ? name : path + "\\" + name, out);
        RegCloseKey(sub);
    }
}

std::set<StoredValue> storedValues() {
    std::set<StoredValue> values;
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        collectValues(root, root, "", values);
    return values;
}

std::set<StoredValue> asStored(const std::vector<ComRegistryEntry>& entries) {
    std::set<StoredValue> values;
    for (const ComRegistryEntry& entry : entries)
        values.emplace(entry.root, entry.key, entry.name, entry.value);
    return values;
}

const ComClassDescription kDeridUziClass = {
    "Quarvel.DeridUzi", "DeridUzi Class", "DeridUzi 1.0 Type Library", "IDeridUzi", CLSID_DeridUzi,
    IDeridUzi::iid,     LIBID_DeridUzi};

std::string libraryPath() {
    char resolved[PATH_MAX];
    return realpath(QV_FITMOD_PATH, resolved) ? resolved : QV_FITMOD_PATH;
}

TEST_F(FitmodTest, RegistersItsClassAndRemovesItAgain) {
    ASSERT_EQ(lib().DllRegisterServer(), S_OK);
    const std::vector<ComRegistryEntry> entries = ComRegistryEntries(kDeridUziClass, libraryPath());
    EXPECT_EQ(storedValues(), asStored(entries));

    EXPECT_EQ(lib().DllUnregisterServer(), S_OK);
    EXPECT_EQ(lib().DllUnregisterServer(), S_OK);
    EXPECT_TRUE(storedValues().empty());
}

TEST_F(FitmodTest, AFailedRegistrationKeepsTheEntriesWrittenBeforeIt) {
    std::filesystem::create_directories(qv::win::registryFileOf(HKEY_LOCAL_MACHINE));
    EXPECT_EQ(lib().DllRegisterServer(), E_FAIL);
    std::vector<ComRegistryEntry> written = ComRegistryEntries(kDeridUziClass, libraryPath());
    std::erase_if(written, [](const ComRegistryEntry& e) { return e.root != HKEY_CLASSES_ROOT; });
    EXPECT_EQ(storedValues(), asStored(written));
}

} // namespace
