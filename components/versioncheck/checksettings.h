// The settings of an installation that the version check needs: where the version server
// is found, the pass phrases it shares with the server and the access text it shares with
// the program. None is built into the library; the installation keeps them in the registry
// store under HKEY_LOCAL_MACHINE, key kVersionCheckSettingsKey, with the value names below.
// They are never logged or shown.
#pragma once

#include <array>
#include <string>

inline constexpr const char* kVersionCheckSettingsKey = "Software\\Quarvel\\Quarvel\\VersionCheck";

// Texts.
inline constexpr const char* kAccessTextValue = "AccessText";
inline constexpr const char* kMessagePassPhraseValue = "MessagePassPhrase";
inline constexpr const char* kDefaultPassPhraseValue = "DefaultPassPhrase";
inline constexpr const char* kFallbackAddressValue = "FallbackAddress";
// "AddressHost1", "AddressUser1", "AddressPassword1", and the same with 2: the FTP servers
// that hold the server address file, in the order they are asked. A host is a name or
// dotted address, optionally followed by ":" and a port (21 when none is given).
inline constexpr const char* kAddressHostValue = "AddressHost";
inline constexpr const char* kAddressUserValue = "AddressUser";
inline constexpr const char* kAddressPasswordValue = "AddressPassword";
// Numbers: the version server's port and the time a check may take, in milliseconds.
inline constexpr const char* kServerPortValue = "ServerPort";
inline constexpr const char* kTimeoutValue = "TimeoutMilliseconds";

inline constexpr unsigned kDefaultServerPort = 5601;
inline constexpr int kLongestCheckMs = 30'000;
inline constexpr int kShortestCheckMs = 100;

struct AddressServer {
    std::string host; // empty when not set or not a host name
    std::string user;
    std::string password;
};

struct VersionCheckSettings {
    std::string accessText;
    std::string messagePassPhrase;
    std::string defaultPassPhrase;
    std::array<AddressServer, 2> addressServers;
    std::string fallbackAddress;
    unsigned port = kDefaultServerPort;
    int timeoutMs = kLongestCheckMs;

    // A check can be made: the message pass phrase is set and the server can be found.
    bool CanCheck() const;
};

// The settings as the registry store holds them now. A missing account takes the one the
// FTP server is known by; a missing or unusable number takes its default.
VersionCheckSettings ReadVersionCheckSettings();
