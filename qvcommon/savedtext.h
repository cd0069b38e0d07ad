// How a text that a user can type is written into the program's INI-format files so that
// its reader gives it back, in each role it plays there. Documents, graph files and the
// settings file share these rules; texts that need none of them are written as they are,
// so files of other versions read as before.
// - A value: read trimmed, and one pair of quotes around it is taken off. A value with a
//   blank at an end, or in quotes itself, is written in quotes. It is one line: line
//   breaks become blanks, and the characters no saved text holds (storabletext.h) are
//   left out.
// - An item of a list (the x, y and z texts of a point, the items of a data point file's
//   line): an item that holds a separator of its list, starts with a blank or a quote, or
//   would be taken for something else by its reader is written in quotes, a quote within
//   doubled. An item that only starts with a quote and does not end as a quoted item
//   does is read as it stands, as before.
// - A name that becomes part of a key (a data set's name in the keys of its points): a
//   key line that starts with "[" is a section header, one that starts with ";" a
//   comment, a key is read trimmed and ends at its first "=". A name that could be taken
//   so, or that starts with the escape "\", is written as "\" followed by the name with
//   "\" doubled and "=" written "\e"; every other name is written as it is.
// - A name that becomes a section's name (a graph file's attribute section is named by
//   its graph): a header ends at its first "]" and its name is read trimmed. A name that
//   holds "]", has a blank at an end, or starts with the escape "\" is written as "\"
//   followed by the name with each such character written "\" and its two hex digits;
//   every other name is written as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::saved {

// A value as it is written, and the value a written one stands for.
std::string ValueText(std::string_view value);
std::string ValueRead(std::string_view written);

// An item of a list whose items are separated by any of `separators`.
std::string ListItem(std::string_view item, std::string_view separators);
// The item in quotes, a quote within doubled: for an item that its reader would take for
// something else.
std::string QuotedText(std::string_view item);
// The items joined with `separator`, each written as ListItem makes it for a list
// separated by `separators`.
std::string JoinList(const std::vector<std::string>& items, std::string_view separator,
                     std::string_view separators);

// A quoted item at the start of `text`: the item and the number of characters it takes,
// closing quote included; none when `text` does not start with one.
struct QuotedItem {
    std::string item;
    std::size_t length;
};
std::optional<QuotedItem> ReadQuotedItem(std::string_view text);

// The part of a key that stands for `name`.
std::string KeyName(std::string_view name);

// The section name that stands for `name`, and the name a written section name stands for.
std::string SectionName(std::string_view name);
std::string SectionNameRead(std::string_view written);

} // namespace qv::saved
