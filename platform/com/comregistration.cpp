/*
 * Registers and unregisters a COM class in the registry and finds the path of a loaded module.
 * ComRegistryEntries builds the full list of keys and values, and RegisterComClass writes it in
 * order. UnregisterComClass deletes the top keys, built by the same helpers, so both sides name
 * the same places. The program id and type library keys lie under HKEY_CLASSES_ROOT, the interface
 * and class keys under HKEY_LOCAL_MACHINE.
 */
#include "platform/com/comregistration.h"

#include "platform/com/guidtext.h"
#include "qvcommon/registryeditor.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

namespace {

// The system's automation proxy/stub class, which marshals the interface.
const char* const kProxyStub = "{00020424-0000-0000-C000-000000000046}";

std::string versionedProgId(const ComClassDescription& description) {
    return std::string(description.progId) + ".1";
}
// Relative to HKEY_CLASSES_ROOT, while the interface and class keys below carry Software\Classes
// because they are used with HKEY_LOCAL_MACHINE. Each key works only with its own root.
std::string typeLibraryKey(const ComClassDescription& description) {
    return "TypeLib\\" + GuidToString(description.libid);
}
std::string interfaceKey(const ComClassDescription& description) {
    return "Software\\Classes\\Interface\\" + GuidToString(description.iid);
}
std::string classKey(const ComClassDescription& description) {
    return "Software\\Classes\\CLSID\\" + GuidToString(description.clsid);
}

} // namespace

std::vector<ComRegistryEntry> ComRegistryEntries(const ComClassDescription& d,
                                                 const std::string& modulePath) {
    const std::string progId = d.progId;
    const std::string progId1 = versionedProgId(d);
    const std::string typeLib = typeLibraryKey(d) + "\\1.0";
    const std::string iface = interfaceKey(d);
    const std::string cls = classKey(d);
    const std::string clsid = GuidToString(d.clsid);
    const std::string libid = GuidToString(d.libid);
    // Keeps the closing slash: /opt/app/lib.so gives /opt/app/. With no slash, npos + 1 wraps to 0
    // and the folder is empty.
    const std::string folder = modulePath.substr(0, modulePath.find_last_of('/') + 1);
    HKEY const classes = HKEY_CLASSES_ROOT;
    HKEY const machine = HKEY_LOCAL_MACHINE;
    return {
        {classes, progId, "", d.className},
        {classes, progId + "\\CLSID", "", clsid},
        {classes, progId + "\\CurVer", "", progId1},
        {classes, progId1, "", d.className},
        {classes, progId1 + "\\CLSID", "", clsid},
        {classes, typeLib, "", d.typeLibraryName},
        {classes, typeLib + "\\0\\Win32", "", modulePath},
        {classes, typeLib + "\\FLAGS", "", "0"},
        {classes, typeLib + "\\HELPDIR", "", folder},
        {machine, iface, "", d.interfaceName},
        {machine, iface + "\\ProxyStubClsid", "", kProxyStub},
        {machine, iface + "\\ProxyStubClsid32", "", kProxyStub},
        {machine, iface + "\\TypeLib", "", libid},
        {machine, iface + "\\TypeLib", "Version", "1.0"},
        {machine, cls, "", d.className},
        {machine, cls + "\\InprocServer32", "", modulePath},
        {machine, cls + "\\InprocServer32", "ThreadingModel", "Both"},
        {machine, cls + "\\ProgID", "", progId1},
        {machine, cls + "\\TypeLib", "", libid},
        {machine, cls + "\\VersionIndependentProgID", "", progId},
    };
}

HRESULT RegisterComClass(const ComClassDescription& description, const std::string& modulePath) {
    CRegistryEdit editor;
    HRESULT result = S_OK;
    for (const ComRegistryEntry& entry : ComRegistryEntries(description, modulePath)) {
        // Set for each entry, because the list mixes two roots.
        editor.root = entry.root;
        if (!editor.WriteRegistryText(entry.key, entry.name, entry.value)) {
            // The first failed write ends the loop; the key is closed below on either path.
            result = E_FAIL;
            break;
        }
    }
    editor.CloseRegistryKey();
    return result;
}

// Results of the deletions are not looked at, so the answer is S_OK even when the class was not
// registered.
HRESULT UnregisterComClass(const ComClassDescription& description) {
    CRegistryEdit editor;
    editor.root = HKEY_CLASSES_ROOT;
    editor.DeleteKeyComplete(description.progId);
    editor.DeleteKeyComplete(versionedProgId(description));
    // This is the key above the 1.0 that registration writes.
    editor.DeleteKeyComplete(typeLibraryKey(description));
    // The root must change before the two keys that start with Software\Classes.
    editor.root = HKEY_LOCAL_MACHINE;
    editor.DeleteKeyComplete(interfaceKey(description));
    editor.DeleteKeyComplete(classKey(description));
    editor.CloseRegistryKey();
    return S_OK;
}

// Gives the absolute path of the shared object that contains address, so the caller passes the
// address of something inside the module it asks about. The result is empty when no module is
// found.
std::string ModuleFilePath(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    // realpath resolves symbolic links and relative parts, and needs a buffer of PATH_MAX bytes.
    // If it fails, the answer is an empty string and not the unresolved name.
    return realpath(info.dli_fname, resolved) ? resolved : std::string();
}
