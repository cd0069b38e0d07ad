// The addresses the program's links lead to: the maker's web pages and support address.
#pragma once

namespace qv {

inline constexpr const char* SupportMailLink = "mailto:support@quarvel.example";
inline constexpr const char* ContactPageLink = "https://www.quarvel.example/contact";
inline constexpr const char* DownloadPageLink = "https://www.quarvel.example/download";
inline constexpr const char* WebSiteLink = "https://www.quarvel.example/";
inline constexpr const char* TutorialsPageLink = "https://www.quarvel.example/download/tutorials";
// The page that lists why the version server may be unreachable.
inline constexpr const char* VersionServerHelpLink =
    "https://www.quarvel.example/support/version-check";

} // namespace qv
