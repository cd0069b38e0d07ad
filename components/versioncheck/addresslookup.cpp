/*
 * Finds two server addresses by fetching a short text file over FTP and splitting it at
 * semicolons. The first server is asked, then the second if that failed; the fallback address from
 * the settings stands in when this yields no text. Each address handed out has passed the dotted
 * IPv4 check or is empty.
 */
#include "components/versioncheck/addresslookup.h"

#include "components/versioncheck/rawsocket.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace {

// Far more than two addresses take; a larger file is cut there.
constexpr std::size_t kLargestAddressFile = 4096;
// How long one FTP server may take, within the check's budget.
constexpr int kFtpStepMs = 10'000;
// The error of a server that was not asked, having no host.
constexpr long kNoHost = -1;

// `cut` tells a transfer that was stopped on purpose at the size limit from a real write error.
struct Download {
    std::string text;
    bool cut = false;
};

// libcurl's write callback; answering fewer bytes than came makes the transfer end with
// CURLE_WRITE_ERROR. With 4000 bytes held and 200 arriving, 96 are kept and the rest dropped. The
// text never grows past the limit, so `room` cannot wrap.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    Download& download = *static_cast<Download*>(target);
    const std::size_t bytes = size * count;
    const std::size_t room = kLargestAddressFile - download.text.size();
    if (bytes > room) {
        download.text.append(data, room);
        download.cut = true;
        return 0; // ends the transfer
    }
    download.text.append(data, bytes);
    return bytes;
}

std::string trimmed(const std::string& text) {
    // isspace is undefined for negative values other than EOF, so bytes above 127 must arrive as
    // unsigned char.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t end = text.size();
    while (end > 0 && blank(text[end - 1]))
        --end;
    std::size_t start = 0;
    while (start < end && blank(text[start]))
        ++start;
    return text.substr(start, end - start);
}

std::string ipv4OrEmpty(const std::string& text) {
    return IsDottedIPv4(text) ? text : std::string();
}

} // namespace

// Fields count from 1: in "a;b" field 2 starts at offset 2, and with no further separator substr
// clamps the oversized length, giving "b"; field 3 is empty.
std::string GetDelimitedField(std::string_view text, int n) {
    if (n < 1)
        return {};
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t separator = text.find(';', start);
        if (separator == std::string_view::npos)
            return {};
        start = separator + 1;
    }
    return std::string(text.substr(start, text.find(';', start) - start));
}

std::string FtpReadTextFile(const AddressServer& server, const std::string& folder,
                            const std::string& file, long& error, int timeoutMs) {
    // A time limit of 0 would mean no limit to libcurl, so a used-up budget has to be refused
    // here. `error` is written on failure alone, so callers zero it first.
    if (server.host.empty() || timeoutMs <= 0) {
        error = kNoHost;
        return {};
    }
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!curl) {
        error = CURLE_FAILED_INIT;
        return {};
    }
    std::string url = "ftp://" + server.host + "/" + folder;
    if (!file.empty())
        url += "/" + file;
    Download download;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_USERNAME, server.user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, server.password.c_str());
    // Direct access: no proxy, whatever the environment names.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);
    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && download.cut)) {
        error = code;
        return {};
    }
    return trimmed(download.text);
}

ServerAddresses LookUpServerAddresses(const VersionCheckSettings& settings,
                                      const Deadline& deadline) {
    long error = 0;
    std::string text = FtpReadTextFile(settings.addressServers[0], kAddressFolder, kAddressFile,
                                       error, deadline.LimitMs(kFtpStepMs));
    if (error != 0) {
        // Has to be cleared, since a successful read would leave the first server's error in
        // place.
        error = 0;
        text = FtpReadTextFile(settings.addressServers[1], kAddressFolder, kAddressFile, error,
                               deadline.LimitMs(kFtpStepMs));
    }
    // An empty file from the first server is no error, so it leads straight to the fallback, which
    // serves as both addresses.
    if (error != 0 || text.empty()) {
        const std::string fallback = ipv4OrEmpty(settings.fallbackAddress);
        return {fallback, fallback};
    }
    return {ipv4OrEmpty(GetDelimitedField(text, 1)), ipv4OrEmpty(GetDelimitedField(text, 2))};
}
