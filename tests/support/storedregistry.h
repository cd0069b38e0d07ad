// Everything the registry store holds, as a set of (root, key path, value name, text), to
// compare with the entries a library registers.
#pragma once

#include "platform/com/comregistration.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

using StoredValue = std::tuple<HKEY, std::string, std::string, std::string>;

// Every text value below `key`, with the path of the key that holds it.
inline void collectValues(HKEY root, HKEY key, const std::string& path,
                          std::set<StoredValue>& out) {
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

inline std::set<StoredValue> storedValues() {
    std::set<StoredValue> values;
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        collectValues(root, root, "", values);
    return values;
}

inline std::set<StoredValue> asStored(const std::vector<ComRegistryEntry>& entries) {
    std::set<StoredValue> values;
    for (const ComRegistryEntry& entry : entries)
        values.emplace(entry.root, entry.key, entry.name, entry.value);
    return values;
}
