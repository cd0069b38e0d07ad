/*
 * Checks how the version check finds its server addresses: it reads a small text file from a first
 * FTP server, then from a second, and otherwise uses a fallback address. Each lookup runs against
 * real FtpPeer servers on the loopback interface, and the logins they recorded show which of them
 * was asked. The splitting of the file text into fields and the limit on its length are tested
 * separately.
 */
#include "components/versioncheck/addresslookup.h"
#include "tests/components/versioncheck/ftppeer.h"
#include "tests/components/versioncheck/loopback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(AddressLookup, TakesFieldsAsTheyStand) {
    struct Case {
        std::string text;
        int n;
        std::string field;
    };
    // Fields count from 1 and keep their blanks. Number 0, a number past the last field and an
    // empty field all give an empty string.
    const std::vector<Case> cases = {
        {"10.0.0.1;10.0.0.2", 1, "10.0.0.1"},
        {"10.0.0.1;10.0.0.2", 2, "10.0.0.2"},
        {"10.0.0.1;10.0.0.2", 3, ""},
        {"10.0.0.1;10.0.0.2;x", 3, "x"},
        {";10.0.0.2", 1, ""},
        {"a ; b", 2, " b"},
        {"10.0.0.1", 0, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDelimitedField(c.text, c.n), c.field) << c.text << " " << c.n;
}

// What one FTP server of a lookup does: it is not there, has no address file, or serves one.
struct ServerPlan {
    bool running = false;
    std::optional<std::string> file;
};
const ServerPlan kNoServer{false, std::nullopt};
const ServerPlan kFileMissing{true, std::nullopt};
ServerPlan serving(const std::string& file) {
    return {true, file};
}

std::unique_ptr<FtpPeer> start(const ServerPlan& plan) {
    // A null pointer stands for a server that is not there; the caller then uses a closed port.
    return plan.running ? std::make_unique<FtpPeer>(plan.file) : nullptr;
}

const std::string kFallback = "192.0.2.7";

// The flag secondAsked is compared only when the second server runs, since a server that is not
// there records no logins.
struct LookupCase {
    const char* what;
    ServerPlan first;
    ServerPlan second;
    ServerAddresses expected;
    bool secondAsked;
};

TEST(AddressLookup, AsksTheSecondServerOnlyWhenTheFirstFailsThenTheFallback) {
    // A file that could be read settles the lookup, even a blank one: the second server is not
    // asked and the fallback fills both addresses. White space around the whole text is dropped,
    // but a blank before a semicolon spoils that field, which comes back empty while the other one
    // is kept.
    const std::vector<LookupCase> cases = {
        {"both addresses",
         serving("10.0.0.1;10.0.0.2\r\n"),
         serving("10.9.9.9"),
         {"10.0.0.1", "10.0.0.2"},
         false},
        {"one address", serving("  10.0.0.1\n"), kNoServer, {"10.0.0.1", ""}, false},
        {"an empty file", serving(" \r\n"), serving("10.9.9.9"), {kFallback, kFallback}, false},
        {"first unreachable",
         kNoServer,
         serving("10.0.0.3;10.0.0.4"),
         {"10.0.0.3", "10.0.0.4"},
         true},
        {"file missing on the first", kFileMissing, serving("10.0.0.3"), {"10.0.0.3", ""}, true},
        {"both failing", kFileMissing, kNoServer, {kFallback, kFallback}, true},
        {"fields that are no addresses",
         serving("server.example;10.0.0.2;x"),
         kNoServer,
         {"", "10.0.0.2"},
         false},
        {"a blank inside a field",
         serving("10.0.0.1 ;10.0.0.2"),
         kNoServer,
         {"", "10.0.0.2"},
         false},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<FtpPeer> first = start(c.first);
        const std::unique_ptr<FtpPeer> second = start(c.second);
        VersionCheckSettings settings;
        // Nothing listens on this port, so a missing server has a host setting but cannot be
        // reached. An empty host is a different case, tested below.
        const std::string closed = "127.0.0.1:" + std::to_string(UnusedLoopbackPort());
        settings.addressServers[0] = {first ? first->host() : closed, "qvserver777", "pw-one"};
        settings.addressServers[1] = {second ? second->host() : closed, "vortlen61", "pw-two"};
        settings.fallbackAddress = kFallback;

        EXPECT_EQ(LookUpServerAddresses(settings, Deadline(std::chrono::seconds(10))), c.expected);
        if (first) {
            // Comparing the whole list also proves that the server was asked just once.
            EXPECT_EQ(first->Logins(), std::vector<std::string>{"qvserver777:pw-one"});
        }
        if (second) {
            EXPECT_EQ(second->Logins(), c.secondAsked ? std::vector<std::string>{"vortlen61:pw-two"}
                                                      : std::vector<std::string>{});
        }
    }
}

TEST(AddressLookup, ServersWithoutHostAreNotAsked) {
    VersionCheckSettings settings;
    // The fallback is checked like any other address, so this text yields two empty ones.
    settings.fallbackAddress = "not an address";
    EXPECT_EQ(LookUpServerAddresses(settings, Deadline(std::chrono::seconds(10))),
              (ServerAddresses{"", ""}));

    FtpPeer second("10.0.0.5");
    // The first entry still has no host, and the lookup must pass over it to reach this one.
    settings.addressServers[1] = {second.host(), "vortlen61", "pw"};
    EXPECT_EQ(LookUpServerAddresses(settings, Deadline(std::chrono::seconds(10))),
              (ServerAddresses{"10.0.0.5", ""}));
}

TEST(AddressLookup, ReadsAtMostAFewKilobytesOfTheFile) {
    // Both addresses lie in the first 18 bytes, so they survive the cut at 4096 bytes. Cutting the
    // text short is no error.
    FtpPeer server("10.0.0.1;10.0.0.2;" + std::string(100'000, 'x'));
    long error = 0;
    const std::string text =
        FtpReadTextFile({server.host(), "u", "p"}, kAddressFolder, kAddressFile, error, 5000);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(text.size(), 4096u);
    EXPECT_EQ(GetDelimitedField(text, 2), "10.0.0.2");
}

} // namespace
