/*
 * Asks a library loaded at run time whether a newer version exists, and prepares the server's
 * answer for display. A check goes through file test, load, binding of four entry points, init,
 * query and exit, and the library is freed only after its error text and buffers have been copied
 * into the result. The access text for the query and the host that limits download addresses both
 * come from the installation's registry key under HKEY_LOCAL_MACHINE.
 */
#include "shell/versioncheck.h"

#include "platform/com/systemstring.h"
#include "platform/win/profile/dynamiclibrary.h"
#include "platform/win/profile/winerror.h"
#include "qvcommon/commontools.h"
#include "qvcommon/registryeditor.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QUrl>

#include <array>

namespace {

// Where the installation keeps the access text it shares with the library.
constexpr const char* settingsKey = "Software\\Quarvel\\Quarvel\\VersionCheck";
constexpr const char* accessTextValue = "AccessText";
constexpr const char* downloadHostValue = "DownloadHost";

// The buffers' sizes, terminating zero included, as the library fills them.
constexpr std::size_t latestSize = 32;
constexpr std::size_t infoSize = 1024;
constexpr std::size_t urlSize = 128;

using InitFunction = int (*)(void*, const char*);
using ExitFunction = int (*)();
using ErrorFunction = int (*)(BSTR*);
using CheckFunction = int (*)(char*, char*, char*);

// Stores the address even when it is null, so `entry` may be called only after a true return.
template <class Function> bool Bind(HMODULE module, const char* name, Function& entry) {
    FARPROC address = GetProcAddress(module, name);
    entry = reinterpret_cast<Function>(address);
    return address != nullptr;
}

std::string installationSetting(const char* value) {
    CRegistryEdit registry;
    registry.root = HKEY_LOCAL_MACHINE;
    std::string text;
    registry.ReadRegistryText(settingsKey, value, text);
    return text;
}

// The library's error text; empty when it has none. The string it hands out is freed here.
std::string libraryError(ErrorFunction getErrorMsg) {
    BSTR text = nullptr;
    if (getErrorMsg(&text) != 0 || text == nullptr)
        return {};
    std::string error = Utf8FromSysString(text);
    SysFreeString(text);
    // The text is cut by bytes, so an error of 600 bytes keeps its first 511.
    if (error.size() > 511)
        error.resize(511);
    return error;
}

// Leaves `Outcome` at its default, Failed, so that only the text has to be filled in.
TVersionCheckResult failure(std::string error) {
    TVersionCheckResult result;
    result.Error = std::move(error);
    return result;
}

// Must be called right after the failed LoadLibrary, because a later system call may replace the
// value GetLastError returns.
std::string loadFailure(const std::string& path) {
    return "The version check library \"" + path +
           "\" could not be loaded: " + qv::win::systemMessageText(GetLastError());
}

} // namespace

TVersionCheckResult CheckVersion(const std::string& binFolder) {
    const std::string path = binFolder + VersionCheckLibraryName;
    if (!DoesFileExist(path)) {
        const char* missing = qv::res::LoadString(qv::str::RelqueryDllCouldNot);
        return failure(missing ? missing : path);
    }
    HMODULE module = LoadLibrary(path.c_str());
    if (module == nullptr)
        return failure(loadFailure(path));
    InitFunction init = nullptr;
    ExitFunction exit = nullptr;
    ErrorFunction getErrorMsg = nullptr;
    CheckFunction check = nullptr;
    // In the lines that follow, Bind stands to the left of `&&`, so every entry point is looked up
    // even after an earlier one was not found, and one missing name is enough to make `bound`
    // false.
    bool bound = Bind(module, "QNVCInit", init);
    bound = Bind(module, "QNVCVersionCheck", check) && bound;
    bound = Bind(module, "QNVCGetErrorMsg", getErrorMsg) && bound;
    bound = Bind(module, "QNVCExit", exit) && bound;
    if (!bound) {
        FreeLibrary(module);
        return failure("The version check library \"" + path + "\" lacks its entry points.");
    }

    // Each buffer starts as "/" followed by zeros, so one that the library leaves untouched reads
    // as "/" and not as an empty string.
    std::array<char, latestSize> latest{'/'};
    std::array<char, infoSize> info{'/'};
    std::array<char, urlSize> url{'/'};
    TVersionCheckResult result;
    int answer = 1;
    // Any non-null handle stands for the calling module.
    static int moduleInstance;
    // Exit is called only after an init that returned 0; a failed init skips both the query and
    // the exit.
    bool started = init(&moduleInstance, installationSetting(accessTextValue).c_str()) == 0;
    if (started) {
        answer = check(latest.data(), info.data(), url.data());
        exit();
    }
    // The last byte is forced to zero so that the copies into strings below stop inside the
    // buffers, even if the library filled one to its end.
    latest.back() = info.back() = url.back() = '\0';
    if (started && answer == 0) {
        result.Outcome = TVersionCheckResult::Newer;
    } else {
        // An answer other than 0 is ambiguous, and the error text decides it: started with no text
        // means there is no newer version, while any text means failure. If init failed without a
        // text, a fixed one is put in, so a failed check always carries a reason.
        result.Error = libraryError(getErrorMsg);
        if (started && result.Error.empty())
            result.Outcome = TVersionCheckResult::NotNewer;
        else if (result.Error.empty())
            result.Error = "The version check could not be started.";
    }
    result.LatestVersion = latest.data();
    result.VersionInfo = info.data();
    result.DownloadUrl = url.data();
    FreeLibrary(module);
    return result;
}

std::string PlainVersionInfo(const std::string& text) {
    std::string plain;
    for (char c : text) {
        // Without the cast, a signed char would make the bytes of non-ASCII UTF-8 letters negative
        // and drop them. Tabs and carriage returns do go: "a\tb\r\n" becomes "ab\n".
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n' || (byte >= 0x20 && byte != 0x7F))
            plain += c;
    }
    return plain;
}

bool IsTrustedDownloadAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
        return false;
    // With no host configured, any http or https address that has a host passes. Otherwise the
    // whole host must be equal apart from case, so a subdomain of the configured host is refused.
    const std::string host = installationSetting(downloadHostValue);
    return host.empty() ||
           url.host().compare(QString::fromStdString(host), Qt::CaseInsensitive) == 0;
}
