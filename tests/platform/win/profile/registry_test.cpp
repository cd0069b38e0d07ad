/*
 * Tests a registry that keeps its keys and values in text files, going through the Windows calls
 * and, where it matters, through the file itself. A fixture points the home at a scratch folder
 * before each test, so the tests share no keys, and it closes the collected handles afterwards.
 * Most tests write through one handle and read through another path: a second handle, the raw file
 * or a second process. The last group makes file writes fail at a chosen step and compares the
 * file with what it held before.
 */
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/registry.h"

#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class Registry : public testing::Test {
protected:
    // As a member it outlives TearDown, so the folder object still exists while the keys are being
    // closed.
    ScratchFolder folder;
    // Handles that TearDown closes. A test that closes a key itself must not put it here, or it
    // would be closed twice.
    std::vector<HKEY> opened;

    void SetUp() override { folder.becomeHome(); }
    void TearDown() override {
        for (HKEY key : opened)
            RegCloseKey(key);
        // The chosen failure stays in force until it is reset, so it is switched off here too, for
        // a test that ends early.
        qv::win::failFileWritesAt(qv::win::FileWriteStep::none);
    }

    // For keys that must come into being: a failure is reported with its path, but the test goes
    // on.
    HKEY create(HKEY root, const char* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                 nullptr, &key, disposition),
                  ERROR_SUCCESS)
            << path;
        opened.push_back(key);
        return key;
    }

    // Hands the code back without judging it, so that tests can also expect a failure; only a key
    // that did open is kept for closing.
    LONG open(HKEY root, const char* path, REGSAM access, HKEY& key) {
        key = nullptr;
        LONG code = RegOpenKeyEx(root, path, 0, access, &key);
        if (code == ERROR_SUCCESS)
            opened.push_back(key);
        return code;
    }

    static LONG setText(HKEY key, const char* name, const std::string& text) {
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    }
    static LONG setNumber(HKEY key, const char* name, DWORD number) {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    }
    // Reads a text of at most 255 characters and its null. An error comes back as text, such as
    // "<error 2>" for a missing value, so a failed comparison shows the code.
    static std::string text(HKEY key, const char* name) {
        char buffer[256] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        LONG code =
            RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        if (code != ERROR_SUCCESS)
            return "<error " + std::to_string(code) + ">";
        EXPECT_EQ(type, REG_SZ);
        // Holds only if the null is counted in the size and no null stands within the text.
        EXPECT_EQ(size, std::strlen(buffer) + 1);
        return buffer;
    }

    // The names an enumeration call gives for index 0, 1, ... until it reports the end.
    template <class Enumerate> static std::vector<std::string> enumerate(Enumerate call) {
        std::vector<std::string> names;
        for (DWORD index = 0;; ++index) {
            char name[256];
            // The call replaces the size with the length of the name, so the full capacity has to
            // be set again for every index.
            DWORD size = sizeof name;
            LONG code = call(index, name, &size);
            if (code != ERROR_SUCCESS) {
                // Any other error fails the test but still ends the loop, which has no bound of
                // its own.
                EXPECT_EQ(code, ERROR_NO_MORE_ITEMS);
                return names;
            }
            names.emplace_back(name, size);
        }
    }
    static std::vector<std::string> subkeys(HKEY key) {
        return enumerate([key](DWORD index, char* name, DWORD* size) {
            return RegEnumKeyEx(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }
    static std::vector<std::string> valueNames(HKEY key) {
        return enumerate([key](DWORD index, char* name, DWORD* size) {
            return RegEnumValue(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }
};

TEST_F(Registry, KeepsTextAndNumberValuesAcrossOpenings) {
    HKEY written = create(HKEY_CURRENT_USER, "Software\\Quarvel\\Quarvel");
    // The file is text, so these names and values hold what could be mistaken for its syntax:
    // quotes, equals signs, percent signs, and a line break followed by what looks like a section
    // heading.
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"InstallDir", "/opt/quarvel/"},
        {"", "the default value"},
        {"Tricky=\"name\" %41", "100% \"quoted\" = value"},
        {"Lines", "first\r\nsecond\n[Injected]"},
        {"Edges", "  blanks at both ends  "},
        {"Empty", ""},
        {"Unicode", "Grüße, π ≈ 3.14"},
    };
    for (const auto& [name, value] : texts)
        ASSERT_EQ(setText(written, name, value), ERROR_SUCCESS) << name;
    ASSERT_EQ(setNumber(written, "RegTest", 1), ERROR_SUCCESS);
    // Needs all 32 bits: a reading as a signed number would not hold it.
    ASSERT_EQ(setNumber(written, "Big", 0xFFFFFFFEu), ERROR_SUCCESS);
    // A second write under the same name replaces the text but keeps the value's first place in
    // the order checked at the end.
    ASSERT_EQ(setText(written, "InstallDir", "/usr/local/quarvel/"), ERROR_SUCCESS);

    HKEY read = nullptr;
    // Different capitals from those at creation, because key paths are matched without regard to
    // case.
    ASSERT_EQ(open(HKEY_CURRENT_USER, "software\\QUARVEL\\quarvel", KEY_READ, read), ERROR_SUCCESS);
    for (const auto& [name, value] : texts) {
        if (std::string(name) != "InstallDir") {
            EXPECT_EQ(text(read, name), value) << name;
        }
    }
    // A null name and an empty one both mean the key's default value.
    EXPECT_EQ(text(read, nullptr), "the default value");
    EXPECT_EQ(text(read, "installdir"), "/usr/local/quarvel/");

    for (auto [name, expected] : {std::pair{"RegTest", 1u}, std::pair{"Big", 0xFFFFFFFEu}}) {
        DWORD number = 0, size = sizeof number, type = 0;
        ASSERT_EQ(
            RegQueryValueEx(read, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
            ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(number, expected);
    }

    // Values in the order they were first set; the end of the list is 259.
    EXPECT_EQ(valueNames(read),
              (std::vector<std::string>{"InstallDir", "", "Tricky=\"name\" %41", "Lines", "Edges",
                                        "Empty", "Unicode", "RegTest", "Big"}));
}

TEST_F(Registry, ANumberOfTheFileThatIsNoHexadecimalWordIsNotRead) {
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Quarvel");
    ASSERT_EQ(setNumber(key, "Count", 5), ERROR_SUCCESS);
    const std::string file = "config/Quarvel/Registry/HKEY_CURRENT_USER.reg";
    const std::string written = folder.read(file);
    // Count is the only number written, so the first match is its entry; what stands between the
    // prefix and the line's end is swapped below.
    const std::size_t at = written.find("dword:");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = written.find_first_of("\r\n", at);
    // The good word is hexadecimal, so 0000000a reads as 10. The others have a sign, a blank, nine
    // digits (more than 32 bits) or a letter behind the digits, some of which strtoul would let
    // pass.
    const std::pair<const char*, bool> cases[] = {
        {"0000000a", true}, {"-1", false}, {" 5", false}, {"1FFFFFFFF", false}, {"5x", false}};
    for (const auto& [digits, read] : cases) {
        // Built from the first content each time, so no case carries over into the next. The key
        // stays open meanwhile, so the query must notice that the file has changed.
        folder.write(file, written.substr(0, at) + "dword:" + digits + written.substr(end));
        DWORD number = 0, size = sizeof number, type = 0;
        const LONG code =
            RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
        EXPECT_EQ(code == ERROR_SUCCESS, read) << digits;
        if (read) {
            EXPECT_EQ(number, 10u) << digits;
        }
    }
}

TEST_F(Registry, ReportsSizesAndMissingThings) {
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Quarvel");
    ASSERT_EQ(setText(key, "Version", "1.5.0.3"), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    // Without a buffer the query only reports the size: 7 characters and the null make 8.
    EXPECT_EQ(RegQueryValueEx(key, "Version", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    char small[4];
    // Offers 4 bytes where 8 are needed; the call must refuse and put the needed size in place of
    // the offered one.
    size = sizeof small;
    EXPECT_EQ(
        RegQueryValueEx(key, "Version", nullptr, &type, reinterpret_cast<BYTE*>(small), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, nullptr, &size),
              ERROR_FILE_NOT_FOUND);

    HKEY missing = nullptr;
    EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\Nobody", KEY_READ, missing), ERROR_FILE_NOT_FOUND);
    // The code is also left as the last error, which is read before another registry call can
    // replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Roots are separate: the key lives only under the user's root.
    EXPECT_EQ(open(HKEY_LOCAL_MACHINE, "Software\\Quarvel", KEY_READ, missing),
              ERROR_FILE_NOT_FOUND);

    // A key opened for reading refuses writes; a closed key is no longer a key.
    HKEY readOnly = nullptr;
    // Opened without the helper, because the test closes this key itself.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quarvel", 0, KEY_READ, &readOnly),
              ERROR_SUCCESS);
    EXPECT_EQ(setText(readOnly, "Version", "2"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, CreatesParentsEnumeratesSubkeysAndDeletesTrees) {
    DWORD disposition = 0;
    // The parent does not exist yet and is created along the way.
    create(HKEY_CLASSES_ROOT, "Quarvel.Document.1\\DefaultIcon", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    create(HKEY_CLASSES_ROOT, "Quarvel.Document.1\\DefaultIcon", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    HKEY qvd = create(HKEY_CLASSES_ROOT, ".qvd");
    ASSERT_EQ(setText(qvd, "", "Quarvel.Document.1"), ERROR_SUCCESS);
    create(HKEY_CLASSES_ROOT, "Quarvel.Document.1\\shell\\open\\command");
    create(HKEY_CLASSES_ROOT, "quarvel.application");

    // Sorted without regard to case, not in order of creation: by bytes, "Quarvel.Document.1"
    // would come before "quarvel.application".
    EXPECT_EQ(subkeys(HKEY_CLASSES_ROOT),
              (std::vector<std::string>{".qvd", "quarvel.application", "Quarvel.Document.1"}));
    HKEY document = nullptr;
    // This handle is kept past the deletion of its key, for the check on a deleted key below.
    ASSERT_EQ(open(HKEY_CLASSES_ROOT, "Quarvel.Document.1", KEY_READ, document), ERROR_SUCCESS);
    // Only direct children are listed: "open" and "command" lie deeper, under "shell".
    EXPECT_EQ(subkeys(document), (std::vector<std::string>{"DefaultIcon", "shell"}));

    // A key with subkeys is not deleted on its own; a tree is.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Quarvel.Document.1"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Quarvel.Document.1\\DefaultIcon"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Quarvel.Document.1\\DefaultIcon"),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "Quarvel.Document.1"), ERROR_SUCCESS);
    EXPECT_EQ(subkeys(HKEY_CLASSES_ROOT),
              (std::vector<std::string>{".qvd", "quarvel.application"}));
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "Quarvel.Document.1"), ERROR_FILE_NOT_FOUND);

    // A handle on a deleted key answers that its key is gone.
    char name[64];
    DWORD size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(document, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);

    // With no subkey, a tree deletion empties the key and keeps it.
    HKEY extension = create(HKEY_CLASSES_ROOT, ".qvd\\ShellNew");
    (void)extension;
    EXPECT_EQ(RegDeleteTree(qvd, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(subkeys(qvd).empty());
    // Error 2 is ERROR_FILE_NOT_FOUND: the default value went along with the subkeys.
    EXPECT_EQ(text(qvd, ""), "<error 2>");
    HKEY still = nullptr;
    EXPECT_EQ(open(HKEY_CLASSES_ROOT, ".qvd", KEY_READ, still), ERROR_SUCCESS);
}

TEST_F(Registry, AProcessSeesWhatAnotherOneWrote) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HKEY key = nullptr;
        // A failed gtest check in the child would stay in the child's memory, so the result is
        // gathered in a bool and travels as the exit status.
        bool ok = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quarvel", 0, nullptr, 0, KEY_WRITE,
                                 nullptr, &key, nullptr) == ERROR_SUCCESS &&
                  setText(key, "FromChild", "yes") == ERROR_SUCCESS;
        RegCloseKey(key);
        // Leaves without running destructors, TearDown or exit handlers, so that cleaning up the
        // fixture is left to the parent.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waiting first makes sure that the child's write is over before the parent reads.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    HKEY key = nullptr;
    ASSERT_EQ(open(HKEY_CURRENT_USER, "Software\\Quarvel", KEY_READ, key), ERROR_SUCCESS);
    EXPECT_EQ(text(key, "FromChild"), "yes");
    EXPECT_EQ(qv::win::registryFileOf(HKEY_CURRENT_USER),
              folder.path("config") + "/Quarvel/Registry/HKEY_CURRENT_USER.reg");
}

// Adds the failing step as a parameter to the fixture above, whose helpers and cleanup it keeps.
class InterruptedRegistryWrite : public testing::WithParamInterface<qv::win::FileWriteStep>,
                                 public Registry {};

TEST_P(InterruptedRegistryWrite, LeavesTheOldContent) {
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Quarvel");
    ASSERT_EQ(setText(key, "Version", "1.5.0.3"), ERROR_SUCCESS);
    const std::string file = "config/Quarvel/Registry/HKEY_CURRENT_USER.reg";
    const std::string before = folder.read(file);

    // From here on changing a value, deleting a tree and creating a key must each report an error;
    // which one is left open.
    qv::win::failFileWritesAt(GetParam());
    EXPECT_NE(setText(key, "Version", "9.9.9.9"), ERROR_SUCCESS);
    EXPECT_NE(RegDeleteTree(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
    HKEY created = nullptr;
    // Called directly, since the helper would count the failure as a test error.
    EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Other", 0, nullptr, 0, KEY_WRITE,
                             nullptr, &created, nullptr),
              ERROR_SUCCESS);
    qv::win::failFileWritesAt(qv::win::FileWriteStep::none);

    EXPECT_EQ(folder.read(file), before);
    // Only the registry file itself may be there: an interrupted write leaves no partial file
    // beside it.
    EXPECT_EQ(folder.entryCount("config/Quarvel/Registry"), 1u);
    // Asked through the handle that tried the change, so the refused value must not linger in
    // memory either.
    EXPECT_EQ(text(key, "Version"), "1.5.0.3");
}

// Runs the test once for each step listed; a step added to the enumeration is covered only if it
// is added here as well.
INSTANTIATE_TEST_SUITE_P(AtEveryStep, InterruptedRegistryWrite,
                         testing::Values(qv::win::FileWriteStep::create,
                                         qv::win::FileWriteStep::write,
                                         qv::win::FileWriteStep::sync,
                                         qv::win::FileWriteStep::rename));

} // namespace
