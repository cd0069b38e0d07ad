/*
 * Prepares the application object for a check and keeps its error text. Load and Init both go
 * through InitInstance, which reads the settings afresh, gives the cipher its pass phrase and runs
 * the start-up tests in order, stopping at the first failure. A failing step records its text in
 * errorText_, which GetErrorMsg later copies out for the caller.
 */
#include "components/versioncheck/versioncheckapp.h"

#include "components/versioncheck/errortexts.h"
#include "components/versioncheck/textcut.h"
#include "platform/com/guidtext.h"
#include "qvcommon/registryeditor.h"

#include <random>

namespace {

// Where the program records its installation, and the library the identifier it made.
const char* const kInstallationKey = "Software\\Quarvel\\Quarvel";
const char* const kInstalledVersionValue = "Version";
const char* const kInstallationIdValue = "InstallationId";

// A random identifier in the registry form of a GUID.
std::string NewInstallationId() {
    std::random_device source;
    GUID guid{};
    guid.Data1 = source();
    guid.Data2 = static_cast<std::uint16_t>(source());
    // Keeps 12 random bits and sets the top four to 4, the mark of a random GUID: 0xABCD becomes
    // 0x4BCD.
    guid.Data3 = static_cast<std::uint16_t>((source() & 0x0FFF) | 0x4000);
    const std::uint32_t high = source();
    const std::uint32_t low = source();
    for (int i = 0; i < 4; ++i) {
        guid.Data4[i] = static_cast<std::uint8_t>(high >> (8 * i));
        guid.Data4[4 + i] = static_cast<std::uint8_t>(low >> (8 * i));
    }
    // Sets the top two bits to binary 10, the standard GUID variant: 0xFF becomes 0xBF.
    guid.Data4[0] = static_cast<std::uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
    return GuidToString(guid);
}

} // namespace

// Closes the connection while this object, the poller's receiver, is still whole.
CVersionCheckApp::~CVersionCheckApp() {
    Stop();
}

bool CVersionCheckApp::Load() {
    loaded_ = InitInstance();
    return loaded_;
}

bool CVersionCheckApp::InitInstance() {
    settings_ = ReadVersionCheckSettings();
    // Set before the tests, so that TestEncryption runs on a cipher that already has this phrase.
    encryption_.SetDefaultPassPhrase(settings_.defaultPassPhrase);
    return RunStartupTests();
}

bool CVersionCheckApp::RunStartupTests() {
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    const bool registryWorks = registry.TestRegistry();
    // Closed before the result is looked at, so both outcomes release the key.
    registry.CloseRegistryKey();
    if (!registryWorks) {
        SetErrorMsg(kErrorRegistry);
        return false;
    }
    if (!encryption_.TestEncryption()) {
        SetErrorMsg(kErrorEncryption);
        return false;
    }
    if (!GetInstallationId()) {
        SetErrorMsg(kErrorNoInstallationId);
        return false;
    }
    return true;
}

bool CVersionCheckApp::GetInstallationId() {
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    registry.ReadRegistryText(kInstallationKey, kInstallationIdValue, installationId_);
    // A new identifier is made only when none is stored. It is read back after writing, so success
    // means the store really returns it and later loads can find the same one.
    if (installationId_.empty() &&
        registry.WriteRegistryText(kInstallationKey, kInstallationIdValue, NewInstallationId()))
        registry.ReadRegistryText(kInstallationKey, kInstallationIdValue, installationId_);
    return !installationId_.empty();
}

bool CVersionCheckApp::Init(void* host, const char* access) {
    // Cleared first, so a failed Init also withdraws an earlier successful one.
    initialized_ = false;
    // A failed load or a null host stops here with the error text unchanged; InitInstance records
    // its own.
    if (!loaded_ || !host || !InitInstance())
        return false;
    // Tested before the comparison, since a caller's empty text would otherwise match a setting
    // that is absent.
    if (settings_.accessText.empty()) {
        SetErrorMsg(kErrorNotConfigured);
        return false;
    }
    // The null test must come first: a std::string cannot be compared with a null pointer.
    if (!access || settings_.accessText != access) {
        SetErrorMsg(kErrorAccessText);
        return false;
    }
    initialized_ = true;
    return true;
}

void CVersionCheckApp::Exit() {
    Stop();
    initialized_ = false;
}

bool CVersionCheckApp::GetErrorMsg(BSTR* text) const {
    if (!text || errorText_.empty())
        return false;
    // Copied to a local first, so that a failed allocation leaves `*text` untouched.
    BSTR copy = SysAllocStringFromUtf8(errorText_);
    if (!copy)
        return false;
    *text = copy;
    return true;
}

void CVersionCheckApp::SetErrorText(std::string_view text) {
    // A two-byte character that starts at the last of the 511 bytes is dropped whole, leaving 510.
    errorText_ = CutToFit(text, kErrorTextSize);
}

void CVersionCheckApp::SetErrorMsg(int id) {
    SetErrorText(VersionCheckTextOf(id));
}

void CVersionCheckApp::OnMessageBox(const MessageBoxRequest& request) {
    // Only the text is kept, not the caption or the type, and the next error set replaces it.
    SetErrorText(request.text);
}

std::string CVersionCheckApp::GetInstalledVersion() {
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    std::string version;
    registry.ReadRegistryText(kInstallationKey, kInstalledVersionValue, version);
    return version.empty() ? std::string(VersionCheckTextOf(kInstalledVersionUnknown)) : version;
}
