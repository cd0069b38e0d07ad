/*
 * Checks a COM class's registration three ways: the list of registry entries computed for it, a
 * write and removal of that list, and a registration whose writes fail half-way. The same sample
 * description and module path feed all the tests, so the computed list also serves as the expected
 * content when the registry is read back. Tests that write make a scratch folder the home first
 * and only then touch the registry, and a recording sink collects the messages that failures
 * raise.
 */
#include "platform/com/comregistration.h"
#include "qvcommon/registryeditor.h"
#include "tests/support/recordingsink.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// Stands outside the unnamed namespace so that GoogleTest can find it by argument-dependent lookup
// when it prints entries that differ. A root other than HKEY_CLASSES_ROOT prints as HKLM, which is
// enough for the two roots used here.
std::ostream& operator<<(std::ostream& out, const ComRegistryEntry& e) {
    return out << (e.root == HKEY_CLASSES_ROOT ? "HKCR " : "HKLM ") << e.key << " [" << e.name
               << "] = " << e.value;
}

namespace {

// The three GUIDs are, in order, the ids of the class, the interface and the type library. Their
// differing digits make a swapped id visible in the expected keys.
const ComClassDescription kSample = {
    "Quarvel.Sample",
    "Sample Class",
    "Sample 1.0 Type Library",
    "ISample",
    {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
    {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}},
    {0xAAAAAAAA, 0xBBBB, 0xCCCC, {0xDD, 0xDD, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}}};
// The folder part, with its closing slash, is what the HELPDIR entry must hold.
const std::string kModule = "/opt/quarvel/Bin/libSample.so";

// Opens a fresh editor for each read and answers "(missing)" when the read fails, so an absent
// value can be told from an empty one.
std::string readValue(const ComRegistryEntry& entry) {
    CRegistryEdit editor;
    editor.root = entry.root;
    std::string text = "(missing)";
    if (!editor.ReadRegistryText(entry.key, entry.name, text))
        return "(missing)";
    return text;
}

// Compares whole vectors, so a missing, extra or reordered entry fails. The nine HKCR entries come
// before the eleven HKLM ones, and the failed-write test below depends on that order.
TEST(ComRegistration, ListsTheClassEntriesInTheOrderTheyAreWritten) {
    HKEY const cr = HKEY_CLASSES_ROOT;
    HKEY const lm = HKEY_LOCAL_MACHINE;
    const std::string clsid = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
    const std::string libid = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";
    const std::string typeLib = "TypeLib\\" + libid + "\\1.0";
    const std::string iface =
        "Software\\Classes\\Interface\\{11111111-2222-3333-4444-555555555555}";
    const std::string cls = "Software\\Classes\\CLSID\\" + clsid;
    // Expected under both proxy keys, though no field of the sample supplies it.
    const std::string proxy = "{00020424-0000-0000-C000-000000000046}";
    const std::vector<ComRegistryEntry> expected = {
        {cr, "Quarvel.Sample", "", "Sample Class"},
        {cr, "Quarvel.Sample\\CLSID", "", clsid},
        {cr, "Quarvel.Sample\\CurVer", "", "Quarvel.Sample.1"},
        {cr, "Quarvel.Sample.1", "", "Sample Class"},
        {cr, "Quarvel.Sample.1\\CLSID", "", clsid},
        {cr, typeLib, "", "Sample 1.0 Type Library"},
        {cr, typeLib + "\\0\\Win32", "", kModule},
        {cr, typeLib + "\\FLAGS", "", "0"},
        {cr, typeLib + "\\HELPDIR", "", "/opt/quarvel/Bin/"},
        {lm, iface, "", "ISample"},
        {lm, iface + "\\ProxyStubClsid", "", proxy},
        {lm, iface + "\\ProxyStubClsid32", "", proxy},
        {lm, iface + "\\TypeLib", "", libid},
        {lm, iface + "\\TypeLib", "Version", "1.0"},
        {lm, cls, "", "Sample Class"},
        {lm, cls + "\\InprocServer32", "", kModule},
        {lm, cls + "\\InprocServer32", "ThreadingModel", "Both"},
        {lm, cls + "\\ProgID", "", "Quarvel.Sample.1"},
        {lm, cls + "\\TypeLib", "", libid},
        {lm, cls + "\\VersionIndependentProgID", "", "Quarvel.Sample"},
    };
    EXPECT_EQ(ComRegistryEntries(kSample, kModule), expected);
}

TEST(ComRegistration, WritesTheEntriesAndRemovesThemQuietlyAsOftenAsAsked) {
    ScratchFolder home;
    home.becomeHome();
    RecordingSink sink;
    const std::vector<ComRegistryEntry> entries = ComRegistryEntries(kSample, kModule);

    CRegistryEdit editor;
    editor.root = HKEY_CLASSES_ROOT;
    // A neighbour with the same "Quarvel." beginning, which the removal must leave alone.
    ASSERT_TRUE(editor.WriteRegistryText("Quarvel.Other", "", "kept"));
    editor.CloseRegistryKey();

    ASSERT_EQ(RegisterComClass(kSample, kModule), S_OK);
    for (const ComRegistryEntry& entry : entries)
        EXPECT_EQ(readValue(entry), entry.value) << entry;

    // Whatever else lies below the class's keys goes with them.
    editor.root = HKEY_CLASSES_ROOT;
    // Three levels below the program id and not in the entry list, so removing only the listed
    // entries would leave it behind.
    ASSERT_TRUE(editor.WriteRegistryText("Quarvel.Sample\\a\\b\\c", "deep", "x"));
    editor.CloseRegistryKey();

    EXPECT_EQ(UnregisterComClass(kSample), S_OK);
    // The second call finds nothing left to remove and must still report success.
    EXPECT_EQ(UnregisterComClass(kSample), S_OK);
    for (const ComRegistryEntry& entry : entries)
        EXPECT_EQ(readValue(entry), "(missing)") << entry;
    EXPECT_EQ(readValue({HKEY_CLASSES_ROOT, "Quarvel.Sample\\a\\b\\c", "deep", ""}), "(missing)");
    EXPECT_EQ(readValue({HKEY_CLASSES_ROOT, "Quarvel.Other", "", ""}), "kept");
    // Neither the repeated removal nor the reads of missing values above may raise a message.
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ComRegistration, StopsAtTheFirstWriteThatFailsAndKeepsTheEarlierEntries) {
    ScratchFolder home;
    home.becomeHome();
    RecordingSink sink;
    // A folder where the local-machine store should be makes every write there fail.
    std::filesystem::create_directories(qv::win::registryFileOf(HKEY_LOCAL_MACHINE));

    // The HKCR entries come first and succeed; the first HKLM entry, the interface name, is where
    // the writing ends.
    EXPECT_EQ(RegisterComClass(kSample, kModule), E_FAIL);
    for (const ComRegistryEntry& entry : ComRegistryEntries(kSample, kModule)) {
        if (entry.root == HKEY_CLASSES_ROOT) {
            EXPECT_EQ(readValue(entry), entry.value) << entry;
        }
    }
    // One failed write, reported in the editor's two boxes.
    ASSERT_EQ(sink.messages.size(), 2u);
    // Had the registration carried on, the other HKLM entries would have failed too and added more
    // messages.
    for (const RecordedMessage& message : sink.messages)
        EXPECT_EQ(message.caption, "Registry OpenWriteKey");
}

} // namespace
