// A note placed on a graph, or a label attached to one point of a function or data set.
// A note's text keeps its line breaks as CR LF; in settings-style files they are written
// as "||". A label's text "(x , y)" or "(x , y , z)" also gives its coordinate texts.
#pragma once

#include <optional>
#include <string>

class GraphNote {
public:
    std::optional<std::string> text;
    std::optional<std::string> initext; // the text as GetIniNote last wrote it
    std::optional<std::string> xtext;
    std::optional<std::string> ytext;
    std::optional<std::string> ztext;
    int YPoint = 0; // a note: its vertical position; a label: its point within the label set
    int XPoint = 0; // a note: its horizontal position; a label: its label set
    int index = -1; // running number of the entry within its graph
    bool NoteIsNote = false;
    GraphNote* next = nullptr;
    GraphNote* prev = nullptr;

    // Replaces the text (null leaves none), turning every "||" into a line break; a label
    // then takes its coordinates from the new text.
    void SetNote(const char* newText);
    // The text with every line break written as "||"; null without a text.
    const std::string* GetIniNote();
    // The coordinate texts of a label text "(x , y)" or "(x , y , z)"; none for a note, a
    // null text or a text of another form.
    void SetValues(const char* labelText);
    void SetIsNote(bool isNote) { NoteIsNote = isNote; }
};
