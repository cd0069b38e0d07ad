// The built version-check library loaded by its path, as the program loads it, with the
// registry store of the test in a folder of its own, and the installation settings that a
// test gives it.
#pragma once

#include "components/versioncheck/checksettings.h"
#include "components/versioncheck/encryption.h"
#include "components/versioncheck/framing.h"
#include "components/versioncheck/relquery.h"
#include "platform/com/dllentry.h"
#include "qvcommon/registryeditor.h"
#include "tests/support/libraryerrortext.h"
#include "tests/support/loadedlibrary.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RelqueryLibrary : public LoadedLibrary {
public:
    RelqueryLibrary() : LoadedLibrary(QV_RELQUERY_PATH) {}

    QV_BIND_EXPORT(QNVCInit);
    QV_BIND_EXPORT(QNVCExit);
    QV_BIND_EXPORT(QNVCGetErrorMsg);
    QV_BIND_EXPORT(QNVCVersionCheck);
    QV_BIND_EXPORT(DllGetClassObject);
    QV_BIND_EXPORT(DllCanUnloadNow);
    QV_BIND_EXPORT(DllRegisterServer);
    QV_BIND_EXPORT(DllUnregisterServer);
};

inline const std::string kAccessText = "5D3C8A10-7E44-4C1B-9A0F-2B6D7E8F9011";
inline const std::string kPassPhrase = "C0FFEE00-1234-4ABC-8DEF-0123456789AB";

// What a test's installation holds; a field left empty is not written.
struct InstallationSettings {
    std::string accessText = kAccessText;
    std::string messagePassPhrase = kPassPhrase;
    std::string fallbackAddress = "127.0.0.1";
    std::string host1 = {};
    std::string user1 = {};
    std::string password1 = {};
    std::string host2 = {};
    std::string user2 = {};
    std::string password2 = {};
    unsigned port = 0;
    int timeoutMs = 3000;
};

// An encrypted reply frame of the given kind, as the version server sends it.
inline std::string EncryptedReply(char kind, const std::string& payload,
                                  const std::string& passPhrase = kPassPhrase) {
    return CQvdEncryption().Encrypt(BuildMessage(payload, std::string("QV_") + kind + "_RPL"),
                                    passPhrase);
}

// One check's results, buffers as the program gives them.
struct CheckOutcome {
    int init = -1;
    int result = -1;
    std::string latest;
    std::string info;
    std::string url;
    std::string error;
};

class RelqueryTest : public testing::Test {
protected:
    void SetUp() override {
        home_.becomeHome();
        SetInstalledVersion("1.5.0.3");
    }
    void TearDown() override { library_.reset(); }

    // The library, loaded at first use.
    RelqueryLibrary& lib() {
        if (!library_)
            library_ = std::make_unique<RelqueryLibrary>();
        return *library_;
    }
    // Unloads the library; the next use loads it afresh, as every check of the program does.
    void reload() { library_.reset(); }
    const ScratchFolder& home() const { return home_; }
    // Any non-null handle stands for the caller's module instance.
    void* host() { return this; }

    static void SetInstalledVersion(const std::string& version) {
        CRegistryEdit registry;
        registry.root = HKEY_CURRENT_USER;
        registry.WriteRegistryText("Software\\Quarvel\\Quarvel", "Version", version);
    }

    // Replaces the installation's settings by `s`.
    static void Install(const InstallationSettings& s) {
        CRegistryEdit registry;
        registry.root = HKEY_LOCAL_MACHINE;
        registry.DeleteKeyComplete(kVersionCheckSettingsKey);
        const auto text = [&](const char* name, const std::string& value) {
            if (!value.empty())
                registry.WriteRegistryText(kVersionCheckSettingsKey, name, value);
        };
        text(kAccessTextValue, s.accessText);
        text(kMessagePassPhraseValue, s.messagePassPhrase);
        text(kFallbackAddressValue, s.fallbackAddress);
        text("AddressHost1", s.host1);
        text("AddressUser1", s.user1);
        text("AddressPassword1", s.password1);
        text("AddressHost2", s.host2);
        text("AddressUser2", s.user2);
        text("AddressPassword2", s.password2);
        if (s.port != 0)
            registry.WriteRegistryInt(kVersionCheckSettingsKey, kServerPortValue, s.port);
        registry.WriteRegistryInt(kVersionCheckSettingsKey, kTimeoutValue, s.timeoutMs);
    }

    // The error text the library hands out; "(none)" when it leaves the variable alone.
    std::string errorText(int* result = nullptr) {
        return LibraryErrorText(lib().QNVCGetErrorMsg, result);
    }

    // One check as the program runs it: QNVCInit, QNVCVersionCheck, QNVCExit, and the error
    // text. The buffers have the program's sizes; nothing may be written beyond them.
    CheckOutcome RunCheck(const std::string& access = kAccessText) {
        CheckOutcome outcome;
        std::vector<char> latest(kLatestVersionBufferSize + kGuard, '#');
        std::vector<char> info(kVersionInfoBufferSize + kGuard, '#');
        std::vector<char> url(kDownloadUrlBufferSize + kGuard, '#');
        latest[0] = info[0] = url[0] = '/';
        latest[1] = info[1] = url[1] = '\0';
        outcome.init = lib().QNVCInit(host(), access.c_str());
        if (outcome.init == 0)
            outcome.result = lib().QNVCVersionCheck(latest.data(), info.data(), url.data());
        EXPECT_EQ(lib().QNVCExit(), 0);
        for (const auto* buffer : {&latest, &info, &url}) {
            const std::string guard(buffer->end() - kGuard, buffer->end());
            EXPECT_EQ(guard, std::string(kGuard, '#'));
        }
        outcome.latest = latest.data();
        outcome.info = info.data();
        outcome.url = url.data();
        outcome.error = errorText();
        return outcome;
    }

private:
    static constexpr std::size_t kGuard = 16;

    ScratchFolder home_;
    std::unique_ptr<RelqueryLibrary> library_;
};
