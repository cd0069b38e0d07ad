// The calculator keys of the math editor: built-in calls around the selection, operators
// applied to the argument (the selection, or the rest of the caret's line), caret and
// deleting keys, the angle unit and the one-entry memory. Positions are those of the edit
// adapter (a line break counts two), and "the line end" is taken before a key changes the
// text.
#include "engine/parser.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/matheditor.h"

#include <cstring>

namespace {

// Turns calculator key presses into edits of the editor's text, and into an evaluation where a
// built-in call is complete. The keys that wrap an argument first record the caret's line, its end
// and the selection, then insert around the argument and place the caret by counting back from the
// line's new end. That record has to come first, because the inserts shift the positions behind
// them. The memory keys share two strings, the whole stored text and the piece saved last.
// Recalling the last answer depends on an evaluation having stored one.
constexpr unsigned exclamation = MB_ICONEXCLAMATION;
constexpr unsigned information = MB_ICONINFORMATION;

} // namespace

// The callers unpack the result by position, so the order in which the fields of TKeyPlace are
// declared matters to them.
TZentorMathEditorWindow::TKeyPlace TZentorMathEditorWindow::TakeKeyPlace(bool closeNotice) {
    if (closeNotice && App)
        App->CloseErrorDialog();
    TKeyPlace place;
    place.Line = CaretLine();
    place.LineEnd = LineEnd(place.Line);
    GetSelection(place.Start, place.End);
    return place;
}

// Type 1 closes the bracket, type 2 adds a comma for a further argument before closing it, and any
// other type leaves it open for typing. Evaluation happens for type 1 only.
void TZentorMathEditorWindow::ExecuteFunction(const char* name, int type, bool listArgs,
                                              bool evaluate) {
    const auto [line, lineEnd, start, end] = TakeKeyPlace(true);
    const bool selection = start < end;
    // Copied before the first Insert, which replaces the selection with the name.
    const std::string selected = selection ? TextBetween(start, end) : std::string();
    if (!name)
        return;

    Insert(name);
    Insert(listArgs ? "[{" : "[");
    if (selection)
        Insert(selected.c_str());
    // Without a selection the rest of the line is the argument.
    if (selection)
        SetCaret(LineEnd(line) - (lineEnd - end));
    else
        SetCursorAtLineEnd(line, 0);

    if (type == 1)
        Insert(listArgs ? "}]" : "]");
    else if (type == 2)
        Insert(listArgs ? ",}]" : ",]");

    // Nothing stood after the caret, so the call has no argument yet. For type 2 the caret then
    // goes before the comma, to type the first argument; after an argument taken from the line it
    // goes behind the comma, for the second.
    const bool atLineEnd = !selection && start == lineEnd;
    int back = 0;
    if (type == 2)
        back = atLineEnd ? (listArgs ? 3 : 2) : (listArgs ? 2 : 1);
    else if (type == 1)
        back = atLineEnd ? 1 : 0;
    SetCursorAtLineEnd(line, back);
    if (type == 1 && evaluate)
        ProcessComLine(true, false, false);
}

// Returns whether the argument reached the line end, which tells the caller where the closing text
// now stands. Without a selection the argument is never moved: it is read for the operator test,
// and the texts go in on either side of it.
bool TZentorMathEditorWindow::WrapArgument(const char* before, const char* after,
                                           bool parenthesize) {
    const auto [line, lineEnd, start, end] = TakeKeyPlace(true);
    const bool selection = start < end;
    std::string argument;
    if (selection) {
        argument = TextBetween(start, end);
        DeleteSubText(start, end);
    } else if (start < lineEnd) {
        argument = TextBetween(start, lineEnd);
    }
    // Keeps the new operator acting on the whole argument: "2+3" with "1/" becomes "1/(2+3)",
    // while "5" becomes "1/5". A leading minus counts as an operator too, so squaring "-5" gives
    // "(-5)^2".
    const bool parentheses =
        parenthesize && !argument.empty() && IsAnOperatorOnLine(argument.c_str());

    SetCaret(start);
    Insert(before);
    if (parentheses)
        Insert("(");
    if (selection)
        Insert(argument.c_str());
    else
        SetCursorAtLineEnd(line, 0);
    if (parentheses)
        Insert(")");
    Insert(after);
    return !selection || end == lineEnd;
}

void TZentorMathEditorWindow::ExecuteFunctionEx(const char* text, bool prefix) {
    WrapArgument(prefix ? text : "", prefix ? "" : text, true);
    SetCursorAtLineEnd(CaretLine(), 0);
}

void TZentorMathEditorWindow::ExecuteRECIP() {
    ExecuteFunctionEx("1/", true);
}

void TZentorMathEditorWindow::Execute10X() {
    ExecuteFunctionEx("10^", true);
}

void TZentorMathEditorWindow::ExecuteSQR() {
    ExecuteFunctionEx("^2", false);
}

void TZentorMathEditorWindow::ExecuteCUBE() {
    ExecuteFunctionEx("^3", false);
}

void TZentorMathEditorWindow::ExecuteINVPOW() {
    ExecuteFunctionEx("^(1/)", false);
    // One back from the line end is between "/" and ")" when the argument ran to the line end: "8"
    // becomes "8^(1/)", and typing 3 there completes "8^(1/3)".
    SetCursorAtLineEnd(CaretLine(), 1);
}

void TZentorMathEditorWindow::ExecuteFACT() {
    ExecuteFunctionEx("!", false);
}

// Toggles a leading minus: "2+3" becomes "-(2+3)", and "-5" becomes "5". Only the path that adds a
// minus closes the error notice, through WrapArgument.
void TZentorMathEditorWindow::ExecuteSIGN() {
    const auto [line, lineEnd, start, end] = TakeKeyPlace(false);
    if (GetLineLength(line) == 0)
        return;
    const bool selection = start < end;
    std::string argument = TextBetween(start, selection ? end : lineEnd);
    if (argument.starts_with("-")) {
        // Takes the minus away.
        if (!selection)
            SetSelection(start, lineEnd);
        Insert(argument.substr(1).c_str());
        if (!selection)
            SetCaret(start);
        return;
    }
    ExecuteFunctionEx("-", true);
    SetCaret(start + 1);
}

void TZentorMathEditorWindow::ExecutePAREN() {
    // Before the ")" when the argument ran to the line's end.
    bool toLineEnd = WrapArgument("(", ")", false);
    SetCursorAtLineEnd(CaretLine(), toLineEnd ? 1 : 0);
}

void TZentorMathEditorWindow::ExecuteSPACERT() {
    int start = 0, end = 0;
    GetSelection(start, end);
    // At the line end the step is 2, to pass both positions of the line break. Both ends move by
    // it, so a selection slides along until the text's end stops it.
    int step = end < LineEnd(CaretLine()) ? 1 : 2;
    int length = GetTextLen();
    SetSelection(std::min(start + step, length), std::min(end + step, length));
}

void TZentorMathEditorWindow::ExecuteSPACELT() {
    int start = 0, end = 0;
    GetSelection(start, end);
    if (start == 0)
        return;
    const int lineEnd = LineEnd(CaretLine());
    // A selection reaching past the caret's line is first pulled back to end at the line end,
    // keeping its width. With 4 to 12 and a line end of 10 it becomes 2 to 10, and the step left
    // makes it 1 to 9.
    if (end > lineEnd) {
        start = std::max(0, lineEnd - (end - start));
        end = lineEnd;
    }
    SetSelection(std::max(0, start - 1), std::max(0, end - 1));
}

void TZentorMathEditorWindow::ExecuteBACK() {
    int start = 0, end = 0;
    GetSelection(start, end);
    if (start == 0)
        return;
    // Over a line break to the character before it: both go.
    const std::string text = GetWindowText();
    int from = start - 1;
    // Passes any run of line breaks: in "ab\r\ncd" with the caret at 4, this goes from 3 to 1, and
    // deleting 1 to 4 leaves "acd".
    while (from > 0 && (text[from] == '\r' || text[from] == '\n'))
        --from;
    DeleteSubText(from, end);
    SetCaret(from);
}

void TZentorMathEditorWindow::ExecuteDELETE() {
    const int line = CaretLine();
    if (GetLineLength(line) == 0)
        return;
    int start = 0, end = 0;
    GetSelection(start, end);
    if (start < end) {
        DeleteSubText(start, end);
        return;
    }
    // At the line's end the next character is its line break.
    int next = start == LineEnd(line) ? start + 2 : start + 1;
    // The limit matters at the end of the last line, where no line break follows and nothing is
    // deleted.
    DeleteSubText(start, std::min(next, GetTextLen()));
}

void TZentorMathEditorWindow::ExecuteMEMCLEAR() {
    if (MemoryString) {
        MemoryString.reset();
        ShowCalculatorMessage(qv::str::MemoryCleared, exclamation);
    }
    LastMemoryEntry.reset();
}

void TZentorMathEditorWindow::ExecuteMEMSAVE(bool append) {
    const int line = CaretLine();
    int start = 0, end = 0;
    GetSelection(start, end);
    const bool selection = start < end;
    if (GetLineLength(line) == 0 && !selection) {
        ShowCalculatorMessage(qv::str::MustSelectTextPlace, exclamation);
        return;
    }
    // With an empty memory, appending is the same as a plain save.
    std::optional<std::string> kept = append ? MemoryString : std::nullopt;
    std::string entry;
    if (selection) {
        entry = TextBetween(start, end);
    } else {
        entry = GetLine(line);
        SetCursorAtLineEnd(line, 0);
    }
    // Only the new piece is kept here, so that ExecuteMEMMINUS can take it off again: saving "12"
    // and adding "+3" gives "12+3" with "+3" as the last entry.
    LastMemoryEntry = entry;
    MemoryString = kept ? *kept + entry : entry;
    ShowCalculatorMessage(qv::str::MathematicalTextStringSaved, information, MemoryString->c_str());
}

void TZentorMathEditorWindow::ExecuteMEMPLUS() {
    ExecuteMEMSAVE(true);
}

void TZentorMathEditorWindow::ExecuteMEMMINUS() {
    if (!MemoryString || !LastMemoryEntry) {
        ShowCalculatorMessage(qv::str::ThereCurrentlyNoItems, exclamation);
        return;
    }
    // The message reads the last entry, so it has to come before the resets below.
    ShowCalculatorMessage(qv::str::MathematicalTextStringRemoved, information,
                          LastMemoryEntry->c_str());
    // When nothing else is stored the memory becomes absent, not an empty string, so a later
    // recall reports it missing.
    if (*MemoryString == *LastMemoryEntry) {
        MemoryString.reset();
        LastMemoryEntry.reset();
    } else if (std::size_t at = MemoryString->rfind(*LastMemoryEntry); at != std::string::npos) {
        // The last entry was appended at the end, so cutting from its last occurrence restores the
        // earlier text. Clearing the entry limits this to one step back; another press before a
        // new save gets the "no items" notice.
        MemoryString->resize(at);
        LastMemoryEntry.reset();
    }
}

void TZentorMathEditorWindow::Recall(const std::optional<std::string>& text, int missingId) {
    if (!text) {
        ShowCalculatorMessage(missingId, information);
        return;
    }
    Insert(text->c_str());
    SetCursorAtLineEnd(CaretLine(), 0);
}

void TZentorMathEditorWindow::ExecuteMEMRECALL() {
    Recall(MemoryString, qv::str::MustFirstSaveText);
}

void TZentorMathEditorWindow::ExecuteMEMLAST() {
    // Calculate stores the text after the answer's first "= ", so the value is inserted without
    // the sign.
    Recall(LastAnswer, qv::str::MustFirstComputeExpression);
}

void TZentorMathEditorWindow::ExecuteRAD() {
    // Changes the parser's mode only; answers already in the text stay as they are.
    DocumentParser->angle_mode = 1;
    ShowCalculatorMessage(qv::str::AnglesNowInRadians, information);
}

void TZentorMathEditorWindow::ExecuteDEG() {
    DocumentParser->angle_mode = 0;
    ShowCalculatorMessage(qv::str::AnglesNowInDegrees, information);
}

void TZentorMathEditorWindow::ExecuteUP() {
    int line = CaretLine();
    if (line >= 1)
        SetCursorAtLineStart(line - 1);
}

void TZentorMathEditorWindow::ExecuteDOWN() {
    int line = CaretLine();
    // On the last line a line break is added first, so that the line moved to exists.
    if (line == GetNumLines() - 1) {
        SetCursorAtLineEnd(line, 0);
        Insert("\r\n");
    }
    SetCursorAtLineStart(line + 1);
}

void TZentorMathEditorWindow::ExecuteBEGIN() {
    SetCursorAtLineStart(CaretLine());
}

void TZentorMathEditorWindow::ExecuteEND() {
    SetCursorAtLineEnd(CaretLine(), 0);
}

void TZentorMathEditorWindow::DeleteCurrentLine() {
    DeleteLine(CaretLine());
}
