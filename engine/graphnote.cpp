/*
 * Holds the text of a graph entry with CR LF breaks in memory and "||" in files, and cuts a
 * label's text into coordinates. SetNote converts to the memory form and passes a label on to
 * SetValues, so SetIsNote must come before it. GetIniNote converts back on a copy, which leaves
 * the text in memory unchanged.
 */
#include "engine/graphnote.h"

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contained the pattern
    // could not loop for ever.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

void GraphNote::SetNote(const char* newText) {
    text.reset();
    if (newText == nullptr) {
        return;
    }
    text.emplace(newText);
    replaceAll(*text, "||", "\r\n");
    if (!NoteIsNote) {
        SetValues(text->c_str());
    }
}

const std::string* GraphNote::GetIniNote() {
    if (!text) {
        initext.reset();
        return nullptr;
    }
    initext = *text;
    replaceAll(*initext, "\r\n", "||");
    return &*initext;
}

void GraphNote::SetValues(const char* labelText) {
    xtext.reset();
    ytext.reset();
    ztext.reset();
    if (labelText == nullptr || NoteIsNote) {
        return;
    }
    std::string label(labelText);
    label.erase(0, label.find_first_not_of(' ') == std::string::npos
                       ? label.size()
                       : label.find_first_not_of(' '));
    if (!label.empty() && label.back() == ' ') {
        label.pop_back();
    }
    if (label.size() < 2 || label.front() != '(' || label.back() != ')') {
        return;
    }
    const std::string separator = " , ";
    std::size_t first = label.find(separator, 1);
    if (first == std::string::npos) {
        return;
    }
    // For "(1 , 2)" the separator is found at position 2, so x is "1" and y, from position 5, is
    // "2".
    xtext = label.substr(1, first - 1);
    std::size_t yStart = first + separator.size();
    std::size_t second = label.find(separator, yStart);
    if (second != std::string::npos) {
        ytext = label.substr(yStart, second - yStart);
        std::size_t zStart = second + separator.size();
        ztext = label.substr(zStart, label.find(')', zStart) - zStart);
    } else {
        ytext = label.substr(yStart, label.find(')', yStart) - yStart);
    }
}
