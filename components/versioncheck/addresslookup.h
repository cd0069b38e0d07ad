// Where the version server is: the server address file on an FTP server names its primary
// and secondary IPv4 addresses, separated by ";". The first FTP server is asked, the second
// only when the first fails; when neither delivers the file, the fallback address serves as
// both.
#pragma once

#include "components/versioncheck/checksettings.h"
#include "components/versioncheck/deadline.h"

#include <string>
#include <string_view>

inline constexpr const char* kAddressFolder = "qvdocs";
inline constexpr const char* kAddressFile = "qvaddress.txt";

struct ServerAddresses {
    std::string primary;
    std::string secondary;
    bool operator==(const ServerAddresses&) const = default;
};

// The n-th field (counted from 1) of a ";"-separated text, as it stands; empty for n below
// 1 and when the text has fewer fields.
std::string GetDelimitedField(std::string_view text, int n);

// The content of folder/file on an FTP server, read in passive mode within `timeoutMs` (at
// most a few kilobytes), with blanks and line breaks around it removed. On failure `error`
// is set to a code other than 0 (a server without host counts as failing) and the result is
// empty; on success `error` is left alone.
std::string FtpReadTextFile(const AddressServer& server, const std::string& folder,
                            const std::string& file, long& error, int timeoutMs);

// The version server's addresses. A field that is not a dotted IPv4 address is ignored and
// leaves its address empty.
ServerAddresses LookUpServerAddresses(const VersionCheckSettings& settings,
                                      const Deadline& deadline);
