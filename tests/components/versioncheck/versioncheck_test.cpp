/*
 * Runs whole version checks through the library, mostly against a scripted server on the loopback
 * address. A test gives VersionPeer its steps, hands the peer's port to Install, calls RunCheck
 * and compares the result, the texts and the error. Result 0 goes with a latest version above the
 * installed one, 1 with an equal or older one or with none received. The peer must exist before
 * Install, which needs its port, and Log or Received belong after the check, because both wait for
 * the peer's thread to end.
 */
#include "components/versioncheck/errortexts.h"
#include "tests/components/versioncheck/ftppeer.h"
#include "tests/components/versioncheck/loopback.h"
#include "tests/components/versioncheck/relquerylibrary.h"
#include "tests/components/versioncheck/versionpeer.h"

#include <algorithm>
#include <regex>

namespace {

using Step = VersionPeer::Step;

const std::string kNoResponse(VersionCheckTextOf(kErrorNoResponse));
const std::string kInfo = "Version 2.0 brings faster graphs.";
const std::string kUrl = "https://example.org/download/quarvel-setup";

// The bytes go out encrypted, while the log gets a readable label: kind V with payload 2.0 appears
// as "sent V 2.0". A different pass phrase makes a reply the client cannot read with its own.
Step reply(char kind, const std::string& payload, const std::string& passPhrase = kPassPhrase) {
    return VersionPeer::Send(EncryptedReply(kind, payload, passPhrase),
                             std::string(1, kind) + " " + payload);
}

// The server's usual answer: "DONE" for the request, then the three replies.
std::vector<Step> answer(const std::string& latest, const std::string& order = "V1D") {
    // Waiting for one message keeps DONE from going out before the request has arrived.
    std::vector<Step> script = {VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE")};
    // The letters of the order are sent from left to right: V carries the latest version, 1 the
    // information and D the address.
    for (char kind : order)
        script.push_back(reply(kind, kind == 'V' ? latest : kind == '1' ? kInfo : kUrl));
    return script;
}

// Gives the first position of the event, or the log's size when it is absent, so a test must check
// the bound before it compares positions.
std::size_t indexIn(const std::vector<std::string>& log, const std::string& event) {
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), event) - log.begin());
}

// One row of the comparison table: the two versions, the order in which the three replies are
// sent, and the result the check must return.
struct ComparisonCase {
    const char* installed; // empty: not recorded
    const char* latest;
    const char* order;
    int result;
};

TEST_F(RelqueryTest, RepliesInAnyOrderGiveTheComparisonWithTheInstalledVersion) {
    const std::vector<ComparisonCase> cases = {
        {"1.9.9.9", "2.0", "1DV", 0},
        {"1.2", "1.2.0.0", "VD1", 1},
        {"1.5.0.3", "1.5.0.3", "D1V", 1},
        {"1.5.0.3", "1.5.0.2", "V1D", 1},
        {"", "0.1", "DV1", 0},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " against " + c.latest + ", order " + c.order);
        // The error text lasts for a whole load, so without a fresh load one row's error could
        // show up in the next.
        reload();
        SetInstalledVersion(c.installed);
        VersionPeer peer(answer(c.latest, c.order));
        Install({.port = peer.port()});

        const CheckOutcome outcome = RunCheck();
        EXPECT_EQ(outcome.init, 0);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.latest, c.latest);
        EXPECT_EQ(outcome.info, kInfo);
        EXPECT_EQ(outcome.url, kUrl);
        EXPECT_EQ(outcome.error, "(none)");

        // The request names the installation, the product and the installed version.
        const std::vector<std::string>& received = peer.Received();
        ASSERT_FALSE(received.empty());
        std::string id;
        CRegistryEdit registry;
        registry.root = HKEY_CURRENT_USER;
        registry.ReadRegistryText("Software\\Quarvel\\Quarvel", "InstallationId", id);
        // The identifier is an upper-case UUID in braces. The fixed 4 and the digit 8, 9, A or B
        // are the version and variant marks of a random UUID.
        EXPECT_TRUE(std::regex_match(
            id, std::regex(
                    R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})")))
            << id;
        const std::string installed = *c.installed ? c.installed : "UNKNOWN";
        const std::string payload = id + "\nQuarvel\n" + installed + "\n";
        // The length line counts the payload with its line ends. For an unrecorded version that is
        // 38 for the identifier in braces, 7 for Quarvel, 7 for UNKNOWN and 3 line ends, 55 in
        // all.
        EXPECT_EQ(CQvdEncryption().Decrypt(received.front(), kPassPhrase),
                  "QV_VK_03(" + std::to_string(payload.size()) + "\n" + payload + ")");
        EXPECT_EQ(received.back(), "STOPCONNECTION");
    }
}

TEST_F(RelqueryTest, TheInstallationKeepsItsIdentifierFromLoadToLoad) {
    const auto identifier = [] {
        CRegistryEdit registry;
        registry.root = HKEY_CURRENT_USER;
        std::string id;
        registry.ReadRegistryText("Software\\Quarvel\\Quarvel", "InstallationId", id);
        return id;
    };
    Install({});
    EXPECT_EQ(lib().QNVCInit(host(), kAccessText.c_str()), 0);
    const std::string first = identifier();
    // Without this, two failed reads would give two empty texts and pass as the same identifier.
    EXPECT_FALSE(first.empty());
    reload();
    EXPECT_EQ(lib().QNVCInit(host(), kAccessText.c_str()), 0);
    EXPECT_EQ(identifier(), first);
}

TEST_F(RelqueryTest, TwoKindsOfReplyOnlyEndTheCheckByItsTimeOut) {
    VersionPeer peer({VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE"), reply('V', "2.0"),
                      reply('1', kInfo)});
    // The address reply never comes, so the check runs for its full time-out; a short one keeps
    // the test quick.
    Install({.port = peer.port(), .timeoutMs = 800});

    const CheckOutcome outcome = RunCheck();
    // What arrived still counts: the latest version is compared.
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.latest, "2.0");
    EXPECT_EQ(outcome.info, kInfo);
    EXPECT_EQ(outcome.url, "");
    EXPECT_EQ(outcome.error, kNoResponse);
    // The client says goodbye even when its time has run out.
    EXPECT_EQ(peer.Log().back(), "got STOPCONNECTION");
}

TEST_F(RelqueryTest, APingBeforeDoneIsAnsweredOnlyAfterDone) {
    // The peer goes on reading during the pause, so a PING2 sent too early would be logged ahead
    // of "sent DONE". The later wait for two messages counts the request and PING2 together, since
    // the count covers the whole connection.
    std::vector<Step> script = {VersionPeer::AwaitMessages(1), VersionPeer::Send("PING1"),
                                VersionPeer::Pause(700),       VersionPeer::Send("DONE"),
                                VersionPeer::AwaitMessages(2), VersionPeer::Send("DONE")};
    for (char kind : std::string("V1D"))
        script.push_back(reply(kind, kind == 'V' ? "2.0" : kind == '1' ? kInfo : kUrl));
    VersionPeer peer(script);
    Install({.port = peer.port()});

    EXPECT_EQ(RunCheck().result, 0);
    const std::vector<std::string>& log = peer.Log();
    // The log holds two DONE entries, and indexIn finds the first, which is the one PING2 has to
    // follow.
    const std::size_t ping2 = indexIn(log, "got PING2");
    ASSERT_LT(ping2, log.size());
    EXPECT_LT(indexIn(log, "sent DONE"), ping2);
    EXPECT_EQ(log.back(), "got STOPCONNECTION");
    EXPECT_EQ(std::count(log.begin(), log.end(), "got STOPCONNECTION"), 1);
}

TEST_F(RelqueryTest, AFloodOfProbesQueuesABoundedNumberOfAnswers) {
    // Raw bytes get no terminator from the peer, so each probe brings its own and all 5000 go out
    // in one step.
    std::string probes;
    for (int i = 0; i < 5000; ++i)
        probes += "PING1" + std::string(kMessageTerminator);
    std::vector<Step> script = answer("2.0");
    // Position 1 lies after the wait for the request and before DONE, a time when the client may
    // not answer yet and its answers pile up.
    script.insert(script.begin() + 1, VersionPeer::SendRaw(probes, "5000 PING1"));
    VersionPeer peer(script);
    Install({.port = peer.port()});

    EXPECT_EQ(RunCheck().result, 0);
    const std::vector<std::string>& received = peer.Received();
    const auto answers = std::count(received.begin(), received.end(), "PING2");
    EXPECT_GE(answers, 1);
    // One answer for each probe would make 5000. The limit must hold them to 64 and still leave
    // room for the closing message.
    EXPECT_LE(answers, 64);
    EXPECT_EQ(received.back(), "STOPCONNECTION");
}

// A script that must not yield a usable latest version, with a name for the failure trace.
struct BadServerCase {
    const char* what;
    std::vector<Step> script;
};

TEST_F(RelqueryTest, BadRepliesAreDroppedAndTheCheckEndsByItsTimeOut) {
    const std::string otherPhrase = "00000000-0000-4000-8000-000000000000";
    // Twenty single bytes, 60 ms apart, last about 1200 ms. That is longer than the 1000 ms
    // time-out, so data is still arriving when the time runs out and must not prolong the wait.
    std::vector<Step> trickle = {VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE")};
    for (int i = 0; i < 20; ++i) {
        trickle.push_back(VersionPeer::SendRaw("x", "x"));
        trickle.push_back(VersionPeer::Pause(60));
    }
    const CQvdEncryption cipher;
    // Encrypts malformed text under the right pass phrase, so that decryption works and the
    // refusal can come only from the framing.
    const auto frame = [&](const std::string& plain) {
        return VersionPeer::Send(cipher.Encrypt(plain, kPassPhrase), plain);
    };
    // Some rows also deliver a good information text or address, but without an accepted version
    // number the result stays 1. The bad frames have a length that is no number, one of seven
    // digits, a zero, a missing closing bracket and a wrong first letter.
    const std::vector<BadServerCase> cases = {
        {"a wrong key",
         {VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE"), reply('V', "2.0", otherPhrase),
          reply('1', kInfo, otherPhrase), reply('D', kUrl, otherPhrase)}},
        {"bad length lines",
         {VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE"), frame("QV_V_RPL(abc\n2.0)"),
          frame("QV_V_RPL(1234567\n2.0)"), frame("QV_V_RPL(0\n2.0)"), frame("QV_V_RPL(3\n2.0"),
          frame("XV_V_RPL(3\n2.0)"), reply('1', kInfo), reply('D', kUrl)}},
        {"replies that fail their checks",
         {VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE"), reply('V', "2.0 beta"),
          reply('D', "ftp://example.org/setup"), reply('D', "https://example.org/a b"),
          reply('X', "2.0"), reply('1', kInfo)}},
        {"no terminator, ever", trickle},
        {"an early close", {VersionPeer::AwaitMessages(1), VersionPeer::Close()}},
        {"no answer", {}},
    };
    for (const BadServerCase& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        // The peer lives for one row: its destructor joins the thread before the next row starts
        // another.
        VersionPeer peer(c.script);
        Install({.port = peer.port(), .timeoutMs = 1000});

        const CheckOutcome outcome = RunCheck();
        EXPECT_EQ(outcome.init, 0);
        EXPECT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.latest, "");
        EXPECT_EQ(outcome.error, kNoResponse);
    }
}

TEST_F(RelqueryTest, AnOversizedMessageIsSplitAndTheRepliesAfterItStillCount) {
    const CQvdEncryption cipher;
    // The length line claims more than the frame holds: the payload is what is there.
    const std::string overclaiming = cipher.Encrypt("QV_V_RPL(99\n2.0)", kPassPhrase);
    // The 3000 bytes end with a terminator, so the version reply after them starts at a message
    // boundary and must be read whole.
    VersionPeer peer({VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE"),
                      VersionPeer::Send(std::string(3000, 'z'), "3000 bytes"),
                      VersionPeer::Send(overclaiming, "V 2.0 claiming 99 bytes"),
                      reply('1', std::string(1500, 'i')), reply('D', kUrl)});
    Install({.port = peer.port()});

    const CheckOutcome outcome = RunCheck();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.latest, "2.0");
    // The information is cut to the program's buffer.
    EXPECT_EQ(outcome.info, std::string(kVersionInfoBufferSize - 1, 'i'));
    EXPECT_EQ(outcome.url, kUrl);
    EXPECT_EQ(outcome.error, "(none)");
}

TEST_F(RelqueryTest, TheServersMessageBoxReachesTheProgramAsTheErrorText) {
    std::vector<Step> script = answer("1.5.0.3");
    // Position 2 puts the box after DONE and before the replies. It travels unencrypted, its
    // fields are separated by tabs, and only the first field becomes the error text.
    script.insert(script.begin() + 2,
                  VersionPeer::Send("QV_MSGBX(Maintenance tonight\tNotice\t64)", "box"));
    VersionPeer peer(script);
    Install({.port = peer.port()});

    const CheckOutcome outcome = RunCheck();
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.latest, "1.5.0.3");
    EXPECT_EQ(outcome.error, "Maintenance tonight");
}

TEST_F(RelqueryTest, AnEncryptedReplyThatLooksLikeAMessageBoxIsStillAReply) {
    // A pass phrase under which the latest-version reply's fourth byte is "M".
    std::string phrase;
    // A plain box starts with QV_M, so its fourth byte is M too, and a test of that byte alone
    // would confuse the two. Which pass phrase produces such a reply depends on the cipher, hence
    // the search.
    for (int i = 0; i < 100'000 && phrase.empty(); ++i) {
        const std::string candidate = "phrase-" + std::to_string(i);
        if (EncryptedReply('V', "2.0", candidate)[3] == 'M')
            phrase = candidate;
    }
    ASSERT_FALSE(phrase.empty());
    VersionPeer peer({VersionPeer::AwaitMessages(1), VersionPeer::Send("DONE"),
                      reply('V', "2.0", phrase), reply('1', kInfo, phrase),
                      reply('D', kUrl, phrase)});
    // The client needs the phrase that was found, or it could not decrypt the replies at all.
    Install({.messagePassPhrase = phrase, .port = peer.port()});

    const CheckOutcome outcome = RunCheck();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.latest, "2.0");
    EXPECT_EQ(outcome.error, "(none)");
}

TEST_F(RelqueryTest, ARefusedPrimaryAddressLeavesTheSecondary) {
    // Nothing listens on 127.0.0.2; the version server listens on 127.0.0.1 only.
    FtpPeer ftp("127.0.0.2;127.0.0.1\r\n");
    VersionPeer peer(answer("2.0"));
    // With no fallback address set, the server's addresses have to come from the list the FTP peer
    // serves, tried in its order.
    Install(
        {.fallbackAddress = "", .host1 = ftp.host(), .password1 = "secret-1", .port = peer.port()});

    const CheckOutcome outcome = RunCheck();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.latest, "2.0");
    EXPECT_EQ(outcome.error, "(none)");
    EXPECT_EQ(ftp.Logins(), std::vector<std::string>{"qvserver777:secret-1"});
}

TEST_F(RelqueryTest, AServerThatCannotBeReachedIsAConnectionError) {
    // No peer is started, so connecting itself fails. That has its own text, distinct from the one
    // for a server that accepts and then stays silent.
    Install({.port = UnusedLoopbackPort()});
    const CheckOutcome outcome = RunCheck();
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.latest, "");
    EXPECT_EQ(outcome.error, VersionCheckTextOf(kErrorNoConnection));
}

TEST_F(RelqueryTest, AnInstallationWithoutServerFailsWithAClearText) {
    const std::string notConfigured(VersionCheckTextOf(kErrorNotConfigured));
    // Initialising succeeds without a server address; the check is what reports the missing
    // setting.
    Install({.fallbackAddress = ""});
    CheckOutcome outcome = RunCheck();
    EXPECT_EQ(outcome.init, 0);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.error, notConfigured);

    reload();
    // An address alone is not enough: an empty pass phrase counts as not configured too.
    Install({.messagePassPhrase = "", .fallbackAddress = "127.0.0.1"});
    outcome = RunCheck();
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.error, notConfigured);

    // Without an access text no caller can be told from the program.
    reload();
    Install({.accessText = ""});
    // The caller passes the same empty text that is installed, so a mere comparison would match;
    // initialising must refuse it all the same.
    outcome = RunCheck("");
    EXPECT_EQ(outcome.init, 1);
    EXPECT_EQ(outcome.error, notConfigured);
}

} // namespace
