/*
 * Drives CRegistryEdit through path parsing, reading and writing of values, failing opens and
 * deletion of whole key trees. SetUp makes a scratch folder the home and starts the editor at
 * HKEY_CURRENT_USER, while the sink records the message boxes so that tests can compare them in
 * order. The editor carries its root, path and open key from one call to the next: a root name in
 * a path changes the root for later calls too, so tests set it back before they use a path without
 * one. Failures are injected into the file writing beneath the registry, and TearDown switches
 * them off.
 */
#include "qvcommon/registryeditor.h"

#include "platform/win/profile/filestore.h"

#include "tests/support/recordingsink.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned warning = qv::MB_TASKMODAL | qv::MB_ICONEXCLAMATION;

// The members are destroyed in reverse order, so the editor goes first, while the sink and the
// scratch folder still exist.
class RegistryEdit : public testing::Test {
protected:
    ScratchFolder folder;
    RecordingSink sink;
    CRegistryEdit editor;

    void SetUp() override {
        folder.becomeHome();
        editor.root = HKEY_CURRENT_USER;
    }
    // The injected failure is set through a free function and not kept in the fixture, so it would
    // outlast a test that an ASSERT ends early.
    void TearDown() override { qv::win::failFileWritesAt(qv::win::FileWriteStep::none); }

    // Asks the registry directly and not through the editor, so the check neither changes the
    // editor's root or open key nor adds a box to the sink. Any error counts as a missing key.
    static bool keyExists(HKEY root, const char* path) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
};

TEST_F(RegistryEdit, TakesARootNameOffTheFrontOfAPath) {
    struct Case {
        const char* path;
        HKEY root;
        const char* current;
    };
    // In the third case the leading slash and the doubled one are both dropped, and either kind of
    // slash separates. HKEY_CURRENT_USERS begins with a root's name, but an S follows where a
    // separator must, so the whole text stays a path and the root stays as it was.
    const Case cases[] = {
        {"HKEY_CLASSES_ROOT\\.qvd", HKEY_CLASSES_ROOT, ".qvd"},
        {"\\Software\\Quarvel", HKEY_CURRENT_USER, "Software\\Quarvel"},
        {"/HKEY_LOCAL_MACHINE//Software", HKEY_LOCAL_MACHINE, "Software"},
        {"HKEY_CURRENT_USERS\\Software", HKEY_CURRENT_USER, "HKEY_CURRENT_USERS\\Software"},
        {"HKEY_USERS", HKEY_CURRENT_USER, "HKEY_USERS"}, // a root name needs a separator
    };
    for (const Case& c : cases) {
        CRegistryEdit local;
        local.root = HKEY_CURRENT_USER;
        EXPECT_TRUE(local.SetCurrentKey(c.path)) << c.path;
        EXPECT_EQ(local.root, c.root) << c.path;
        // SetCurrentKey answers whether the path changed. The root is put back first, so in the
        // .qvd case it differs from the one just parsed, and the answer is still false: the path
        // alone decides.
        local.root = HKEY_CURRENT_USER;
        EXPECT_FALSE(local.SetCurrentKey(c.current)) << c.path; // the same path again
    }
    const std::string longPath(300, 'k');
    EXPECT_TRUE(editor.SetCurrentKey(longPath));
    // Characters after the 256th play no part: 300 and 256 letters count as the same path.
    EXPECT_FALSE(editor.SetCurrentKey(longPath.substr(0, 256)));
}

TEST_F(RegistryEdit, WritesAndReadsTextsAndNumbers) {
    EXPECT_TRUE(editor.TestRegistry());
    // The default is 0, so the 1 can only come from the value that TestRegistry left behind.
    EXPECT_EQ(editor.ReadRegistryInt("Software\\Quarvel", "RegTest", 0), 1u);

    const std::string key = "Software\\Quarvel\\Quarvel";
    EXPECT_TRUE(editor.WriteRegistryText(key, "InstallDir", "/opt/quarvel/"));
    EXPECT_TRUE(editor.WriteRegistryText(key, "Version", "1.5.0.3"));
    EXPECT_TRUE(editor.WriteRegistryText("HKEY_CLASSES_ROOT\\.qvd", "", "Quarvel.Document.1"));
    EXPECT_EQ(editor.root, HKEY_CLASSES_ROOT);
    editor.root = HKEY_CURRENT_USER;

    std::string text = "old";
    EXPECT_TRUE(editor.ReadRegistryText(key, "Version", text));
    EXPECT_EQ(text, "1.5.0.3");
    EXPECT_TRUE(editor.ReadRegistryText("HKEY_CLASSES_ROOT\\.qvd", "", text));
    EXPECT_EQ(text, "Quarvel.Document.1");

    // Missing keys and values are no error: the default, an empty text, no box.
    editor.root = HKEY_CURRENT_USER;
    // The text still holds "Quarvel.Document.1" here; a failed read empties it, so a caller never
    // goes on with the previous value.
    EXPECT_FALSE(editor.ReadRegistryText("Software\\Nobody", "Version", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(editor.OpenReadKey("Software\\Nobody"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(editor.ReadRegistryInt("Software\\Nobody", "RegTest", 7), 7u);
    EXPECT_EQ(editor.ReadRegistryInt(key, "Missing", 7), 7u);
    EXPECT_EQ(editor.ReadRegistryInt(key, "Version", 7), 7u); // a text is no number
    EXPECT_TRUE(sink.messages.empty());

    // Values need the key open the right way.
    ASSERT_EQ(editor.OpenWriteKey(key), ERROR_SUCCESS);
    EXPECT_FALSE(editor.ReadText("Version", text));
    // Without an argument the editor opens its current path again, now for reading, and the write
    // that follows is refused.
    ASSERT_EQ(editor.OpenReadKey(), ERROR_SUCCESS);
    EXPECT_FALSE(editor.WriteText("Version", "2"));
    editor.CloseRegistryKey();
    EXPECT_FALSE(editor.ReadText("Version", text));
}

// Only the root changes between the two writes. As SetCurrentKey answers false for an unchanged
// path, an editor that relied on that answer alone would write "machine" over the user's value.
TEST_F(RegistryEdit, TheSamePathUnderAnotherRootIsAnotherKey) {
    EXPECT_TRUE(editor.WriteRegistryText("Software\\Quarvel", "Where", "user"));
    editor.root = HKEY_LOCAL_MACHINE;
    EXPECT_TRUE(editor.WriteRegistryText("Software\\Quarvel", "Where", "machine"));

    std::string text;
    CRegistryEdit reader;
    reader.root = HKEY_CURRENT_USER;
    EXPECT_TRUE(reader.ReadRegistryText("Software\\Quarvel", "Where", text));
    EXPECT_EQ(text, "user");
    reader.root = HKEY_LOCAL_MACHINE;
    EXPECT_TRUE(reader.ReadRegistryText("Software\\Quarvel", "Where", text));
    EXPECT_EQ(text, "machine");
}

// Each failed open raises two boxes, first the system's text for the error and then the editor's
// explanation, so three failures give six messages. The explanation has words of its own for a
// denied access and gives the number for other errors, such as 29 for the write fault and 6 for
// the invalid handle.
TEST_F(RegistryEdit, ReportsAKeyThatCannotBeOpenedTwice) {
    qv::win::failFileWritesAt(qv::win::FileWriteStep::create);
    EXPECT_FALSE(editor.WriteRegistryText("Software\\Quarvel", "Version", "1"));
    qv::win::failFileWritesAt(qv::win::FileWriteStep::rename);
    EXPECT_EQ(editor.OpenWriteKey("Software\\Other"), ERROR_WRITE_FAULT);
    // Switched off before the next step, so that its error comes from the null root alone.
    qv::win::failFileWritesAt(qv::win::FileWriteStep::none);

    editor.root = nullptr; // not a key: every open fails
    EXPECT_EQ(editor.OpenReadKey("Software"), ERROR_INVALID_HANDLE);

    const std::string writeTail = ". You or this program may not have privilages to write to the "
                                  "registry, please check your administrative privilages";
    const std::string readTail = ". You or this program may not have privilages to access the "
                                 "registry, please check your administrative privilages";
    EXPECT_EQ(sink.messages,
              (std::vector<RecordedMessage>{
                  {"Access is denied.", "Registry OpenWriteKey", warning},
                  {"<RegOpenKeyEx> Failed to open registry key... access is denied" + writeTail,
                   "Registry OpenWriteKey", warning},
                  {qv::win::systemMessageText(ERROR_WRITE_FAULT), "Registry OpenWriteKey", warning},
                  {"<RegOpenKeyEx> Failed to open registry key... error code = 29" + writeTail,
                   "Registry OpenWriteKey", warning},
                  {"The handle is invalid.", "Registry OpenReadKey", warning},
                  {"<RegOpenKeyEx> Failed to open registry key... error code = 6" + readTail,
                   "Registry OpenReadKey", warning},
              }));
}

TEST_F(RegistryEdit, DeletesAKeyWithAllItsSubkeys) {
    editor.root = HKEY_CLASSES_ROOT;
    for (const char* key : {"Quarvel.DeridUzi\\CLSID", "Quarvel.DeridUzi\\CurVer",
                            "Quarvel.DeridUzi\\Deep\\Deeper\\Deepest", "Quarvel.Document.1"})
        ASSERT_TRUE(editor.WriteRegistryText(key, "", "value"));

    EXPECT_EQ(editor.DeleteKeyComplete("Quarvel.DeridUzi"), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, "Quarvel.DeridUzi"));
    // The sibling shares the beginning "Quarvel." but lies outside the deleted tree.
    EXPECT_TRUE(keyExists(HKEY_CLASSES_ROOT, "Quarvel.Document.1"));

    EXPECT_EQ(editor.DeleteKeyComplete("Quarvel.DeridUzi"), ERROR_FILE_NOT_FOUND);
    // To the registry functions an empty path means the root itself, so it is refused before
    // anything below the root could go.
    EXPECT_EQ(editor.DeleteKeyComplete(""), ERROR_BADKEY);
    EXPECT_TRUE(sink.messages.empty());

    editor.root = nullptr;
    EXPECT_EQ(editor.DeleteKeyComplete("Quarvel.Document.1"), ERROR_INVALID_HANDLE);
    // Unlike a failed OpenReadKey, this raises a single box, without the explanation.
    EXPECT_EQ(sink.messages, (std::vector<RecordedMessage>{
                                 {"The handle is invalid.", "Open Registry Key", warning}}));
}

} // namespace
