/*
 * Collects the settings of a version check from the registry into one struct and judges whether
 * they suffice to start a check. Hosts are filtered and numbers brought into range while reading,
 * so CanCheck has only to test for empty texts. The pass phrases, access text and fallback address
 * are taken over as read.
 */
#include "components/versioncheck/checksettings.h"

#include "qvcommon/registryeditor.h"

#include <algorithm>
#include <cctype>

namespace {

// Indexed in step with addressServers, so both arrays must keep the same length and order.
const std::array<const char*, 2> kDefaultAccounts = {"qvserver777", "vortlen61"};

// A host name or dotted address, with an optional port; nothing that could change the
// meaning of the address it is put into.
bool isHostText(const std::string& host) {
    // Without a colon this is npos, and substr then takes the whole text as the name. A second
    // colon lands in the port part and fails the digit test there.
    const std::size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    const auto nameCharacter = [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-';
    };
    if (name.empty() || !std::all_of(name.begin(), name.end(), nameCharacter))
        return false;
    if (colon == std::string::npos)
        return true;
    const std::string port = host.substr(colon + 1);
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string readText(CRegistryEdit& registry, const std::string& name) {
    std::string text;
    registry.ReadRegistryText(kVersionCheckSettingsKey, name, text);
    return text;
}

} // namespace

bool VersionCheckSettings::CanCheck() const {
    const bool serverKnown = !addressServers[0].host.empty() || !addressServers[1].host.empty() ||
                             !fallbackAddress.empty();
    return serverKnown && !messagePassPhrase.empty();
}

VersionCheckSettings ReadVersionCheckSettings() {
    CRegistryEdit registry;
    registry.root = HKEY_LOCAL_MACHINE;
    VersionCheckSettings settings;
    settings.accessText = readText(registry, kAccessTextValue);
    settings.messagePassPhrase = readText(registry, kMessagePassPhraseValue);
    settings.defaultPassPhrase = readText(registry, kDefaultPassPhraseValue);
    settings.fallbackAddress = readText(registry, kFallbackAddressValue);
    for (std::size_t i = 0; i < settings.addressServers.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        AddressServer& server = settings.addressServers[i];
        server.host = readText(registry, kAddressHostValue + number);
        // An unusable host becomes empty, which CanCheck counts as not set.
        if (!isHostText(server.host))
            server.host.clear();
        server.user = readText(registry, kAddressUserValue + number);
        if (server.user.empty())
            server.user = kDefaultAccounts[i];
        server.password = readText(registry, kAddressPasswordValue + number);
    }

    const DWORD port =
        registry.ReadRegistryInt(kVersionCheckSettingsKey, kServerPortValue, kDefaultServerPort);
    // Port 0 or one above 65535 gives way to the default: 70000 becomes 5601.
    settings.port = port > 0 && port <= 0xFFFF ? port : kDefaultServerPort;
    const DWORD timeout =
        registry.ReadRegistryInt(kVersionCheckSettingsKey, kTimeoutValue, kLongestCheckMs);
    // Clamped while still unsigned, so the cast to int cannot overflow: 50 becomes 100 and 60000
    // becomes 30000.
    settings.timeoutMs = static_cast<int>(
        std::clamp<DWORD>(timeout, kShortestCheckMs, static_cast<DWORD>(kLongestCheckMs)));
    registry.CloseRegistryKey();
    return settings;
}
