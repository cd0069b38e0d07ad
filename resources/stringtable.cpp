/*
 * Joins the string tables of the program's parts into one vector ordered by id and answers lookups
 * from it by binary search. The first LoadString call builds the vector, and later calls share it
 * unchanged. FillTexts puts texts into the "%s" places of a format, and FormatText chains the two
 * for a single text. A number without a string travels through them as a null format and ends as
 * an empty text.
 */
#include "resources/stringtable.h"

#include <algorithm>
#include <vector>

namespace qv::res {

namespace {

// All tables merged and sorted by id once, on first use.
const std::vector<StringEntry>& table() {
    // Initialising a local static is thread-safe in C++, so two first callers at once still get
    // one complete table. Building it on demand also keeps it independent of the order in which
    // the files' globals are initialised.
    static const std::vector<StringEntry> merged = [] {
        std::vector<StringEntry> all;
        // The order of this list decides which text wins when two tables use the same id: the
        // earlier one.
        for (auto part : {shellStrings(), worksheetStrings(), calculusStrings(), dataToolsStrings(),
                          graphsStrings(), graphSetupStrings(), shellPageStrings(),
                          companionsStrings(), quickStrings()})
            all.insert(all.end(), part.begin(), part.end());
        // The sort must be stable: rows with equal ids keep the order of the list above, and the
        // lower_bound in LoadString then lands on the first of them.
        std::stable_sort(all.begin(), all.end(),
                         [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
        return all;
    }();
    return merged;
}

} // namespace

const char* LoadString(int id) {
    const auto& all = table();
    // Finds the first row whose id is not below the wanted one. That may be a larger id or the
    // end, so both are checked before the text is returned.
    auto it = std::lower_bound(all.begin(), all.end(), id,
                               [](const StringEntry& e, int key) { return e.id < key; });
    return it != all.end() && it->id == id ? it->text : nullptr;
}

// The texts must not point into `out`, because `out` is overwritten before they are read. On
// false, `out` still holds the format with the places filled so far.
bool FillTexts(const char* format, std::initializer_list<const char*> texts, std::string& out) {
    out = format ? format : "";
    std::size_t from = 0;
    for (const char* text : texts) {
        std::size_t at = out.find("%s", from);
        if (at == std::string::npos)
            return false;
        std::string insert = text ? text : "";
        out.replace(at, 2, insert);
        // The search goes on behind the inserted text, so a "%s" inside a text is kept as it is.
        // With "%s and %s", "a%s" and "b" give "a%s and b".
        from = at + insert.size();
    }
    return true;
}

// The result of FillTexts is ignored: a string without a "%s" comes back unchanged, and an unknown
// id gives an empty string. The text is passed as a C string, so it ends at its first null
// character.
std::string FormatText(int id, const std::string& text) {
    std::string out;
    FillTexts(LoadString(id), {text.c_str()}, out);
    return out;
}

} // namespace qv::res
