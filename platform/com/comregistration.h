// The registry entries through which a class server announces its class, its interface
// and its type library, written and removed by the server itself.
#pragma once

#include "platform/com/comtypes.h"
#include "platform/win/profile/registry.h"

#include <string>
#include <vector>

struct ComClassDescription {
    const char* progId;          // version-independent, e.g. "Quarvel.DeridUzi"
    const char* className;       // e.g. "DeridUzi Class"
    const char* typeLibraryName; // e.g. "DeridUzi 1.0 Type Library"
    const char* interfaceName;   // e.g. "IDeridUzi"
    CLSID clsid;
    IID iid;
    GUID libid;
};

struct ComRegistryEntry {
    HKEY root;
    std::string key;
    std::string name; // empty: the key's default value
    std::string value;

    bool operator==(const ComRegistryEntry&) const = default;
};

// The entries for the class of the shared object at `modulePath`, in the order they are
// written.
std::vector<ComRegistryEntry> ComRegistryEntries(const ComClassDescription& description,
                                                 const std::string& modulePath);
// Writes the entries in order; E_FAIL at the first that cannot be written, the earlier
// ones staying in place.
HRESULT RegisterComClass(const ComClassDescription& description, const std::string& modulePath);
// Deletes the five key trees of the class; keys already missing are skipped. Always S_OK.
HRESULT UnregisterComClass(const ComClassDescription& description);

// The absolute path of the shared object holding `address`; empty when it is unknown.
std::string ModuleFilePath(const void* address);
