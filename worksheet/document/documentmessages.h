// The messages of the document file, shown through the message sink with their string
// numbers' texts; "%s" and "%d" take the texts given, in order.
#pragma once

#include "platform/win/profile/textdecoding.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace docmsg {

struct Message {
    int id;
    const char* text;
};

inline constexpr Message SaveFile{21804, "Save File"};
inline constexpr Message NotSaved{21805, "File was not saved!"};
inline constexpr Message ReadOnly{21816, "The file %s is read only and can not be saved."};
inline constexpr Message TooLarge{
    21843, "File was not saved: it would be larger than %s MB, the largest file Quarvel opens. "
           "The file %s stays as it was and the text stays in the editor; remove some of it "
           "and save again."};
// Follows the file and the reason that the file system refused it (qv::win::notWrittenText).
inline constexpr Message NotWritten{
    21850, "%s Nothing was written there, and the text stays in the editor."};
inline constexpr Message FileOpen{21814, "File Open"};
inline constexpr Message Repaired{
    21830, "File data of \"%s\" could not be completely loaded and was repaired, your file may "
           "be corrupt! Nothing is written back to it until the document is saved.\n\n%s"};
// For a file of which the reading left out or replaced bytes: no plain save writes over it.
inline constexpr Message RepairedNotWrittenBack{
    21847, "File data of \"%s\" could not be completely loaded and was repaired, your file may "
           "be corrupt! Nothing is written back to it: Save asks for a name, as Save As does."
           "\n\n%s"};
// Follows the lines of what was left out (ListedLines).
inline constexpr Message NothingRead{
    21846, "File \"%s\" could not be read as a Quarvel document: it holds no section of one, "
           "and most of its data was left out. It may be another kind of file, or be corrupt! "
           "Nothing is written back to it: Save asks for a name, as Save As does.\n\n%s"};
inline constexpr Message ReadInWestern{
    21845, "The file \"%s\" was read as Western (Windows-1252) encoding, every letter as it "
           "was written. It is saved in UTF-8, as every file Quarvel writes; nothing is written "
           "back to it until the document is saved."};
inline constexpr Message GraphRepaired{
    21844, "File data of the graph \"%s\" could not be completely loaded and was repaired, "
           "your file may be corrupt!\n\n%s"};

// The title of the file dialog of a plain Save after a reading that the program may not
// write over (qv::win::readingDoubt): it names the file `path` and says why the dialog asks
// for a name, the one place that says so where the opening showed no notice (UTF-16 found
// by a guess). "Save As" for none.
std::string SaveAsTitle(qv::win::ReadingDoubt doubt, std::string_view path);

// Shows `message` with its placeholders filled under `caption`, exclamation icon,
// task-modal.
void Show(const Message& message, const Message& caption,
          std::initializer_list<std::string_view> texts = {});

// The same as information: what happened, no fault of the file.
void Inform(const Message& message, const Message& caption,
            std::initializer_list<std::string_view> texts = {});

// The lines of a notice about what a file lost, one per item: the first `shown` of them,
// each cut to a few hundred bytes, then "and N more". However many items a file names,
// the notice stays a few lines long and is built in time linear in their number.
std::string ListedLines(const std::vector<std::string>& lines, std::size_t shown = 20);

} // namespace docmsg
