// The messages of the document file, shown through the message sink with their string
// numbers' texts; "%s" and "%d" take the texts given, in order.
#pragma once

#include <initializer_list>
#include <string_view>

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
inline constexpr Message FileOpen{21814, "File Open"};
inline constexpr Message AxisVariables{
    21808, "File data for the variables in graph \"%s\" could not be completely loaded, your "
           "file may be corrupt!"};
inline constexpr Message Repaired{
    21830, "File data of \"%s\" could not be completely loaded and was repaired, your file may "
           "be corrupt! Nothing is written back to it until the document is saved.\n\n%s"};
inline constexpr Message GraphRepaired{
    21844, "File data of the graph \"%s\" could not be completely loaded and was repaired, "
           "your file may be corrupt!\n\n%s"};
inline constexpr Message FunctionManager{30500, "Function Manager"};
inline constexpr Message FunctionNotLoaded{30547, "Function '%s' could not be loaded!"};

// Shows `message` with its placeholders filled under `caption`, exclamation icon,
// task-modal.
void Show(const Message& message, const Message& caption,
          std::initializer_list<std::string_view> texts = {});

} // namespace docmsg
