// Line evaluation: the keys that evaluate, the caret's line split at ";" into statements,
// each statement without its earlier answer and its trailing comment handed to the parser,
// and the answer of the line's last statement written after it.
#include "engine/parser.h"
#include "platform/owl/plaintextcontrol.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/matheditor.h"

#include <QGuiApplication>
#include <QScrollBar>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr std::size_t lineBufferSize = 512; // the tests of a line read it into this much
constexpr const char* whiteSpace = " \t";

// The 31 characters that cannot be part of a name.
bool isDelimiter(char c) {
    return c != '\0' && std::strchr("!+-<>*/%^=()[]{},;:#$@&?~`'\"|\\ ", c) != nullptr;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

// The modifier keys held at the time of the key being handled.
bool held(Qt::KeyboardModifier modifier) {
    return QGuiApplication::keyboardModifiers() & modifier;
}

} // namespace

void TZentorMathEditorWindow::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    SwallowChar = false;
    if (App)
        App->CloseErrorDialog();
    const int method = App ? App->GetCalculationMethod() : 1;
    const bool control = held(Qt::ControlModifier);
    if (key == VK_F4) {
        ProcessComLine(true, false, true);
        return;
    }
    if (key == VK_RETURN && (method != 0 || held(Qt::ShiftModifier))) {
        // The line break of the character that follows comes after the answer.
        ProcessComLine(false, false, false);
        return;
    }
    if ((control && (key == 'F' || key == 'R' || key == VK_DELETE)) || key == VK_F3) {
        SwallowChar = true;
        if (key == 'F')
            CmEditFind();
        else if (key == 'R')
            CmEditReplace();
        else if (key == VK_DELETE)
            CmEditClear();
        else
            CmEditFindNext();
        return;
    }
    TEditFile::EvKeyDown(key, repeatCount, flags);
}

void TZentorMathEditorWindow::EvChar(unsigned key, unsigned repeatCount, unsigned flags) {
    if (SwallowChar) {
        SwallowChar = false;
        return;
    }
    // Shift+Enter never breaks the line.
    if (key == '\r' && held(Qt::ShiftModifier))
        return;
    TEditFile::EvChar(key, repeatCount, flags);
}

void TZentorMathEditorWindow::ProcessComLine(bool newLine, bool reportEmpty, bool inPlace) {
    const int line = CaretLine();
    const std::string text = GetLine(line);
    if (text.find_first_not_of(whiteSpace) == std::string::npos) {
        if (reportEmpty)
            Exception(qv::str::ThereNoExpressionCompute);
        return;
    }
    if (text.starts_with("//"))
        return;
    SetCursorAtLineEnd(line, 0);

    bool error = false;
    RemovedFromLine = 0;
    std::size_t at = 0;
    for (;;) {
        at = std::min(text.find_first_not_of(whiteSpace, at), text.size());
        std::size_t semicolon = text.find(';', at);
        LastStatement = semicolon == std::string::npos;
        std::string statement = text.substr(at, (LastStatement ? text.size() : semicolon) - at);
        StatementOffset = static_cast<int>(at);
        error = Calculate(statement);
        if (error || LastStatement)
            break;
        at = semicolon + 1;
        // Nothing (or only blanks) after a ";": the line is done, without an answer.
        if (text.find_first_not_of(whiteSpace, at) == std::string::npos)
            break;
    }

    const int method = App ? App->GetCalculationMethod() : 1;
    if (!inPlace && newLine) {
        if (!error) {
            SetCursorAtLineEnd(CaretLine(), 0);
            Insert("\r\n");
        } else if (CaretLine() == GetNumLines() - 1) {
            Insert("\r\n");
            SetCursorAtLineEnd(CaretLine() - 1, 0);
        }
    } else if (!inPlace && !newLine && method != 0) {
        SetCursorAtLineEnd(CaretLine(), 0);
    }
}

bool TZentorMathEditorWindow::Calculate(std::string& statement) {
    Parser& parser = *DocumentParser;
    const int line = CaretLine();
    // Where the statement stands in the text now: its place in the line, less what the
    // line's earlier statements removed.
    const int start = GetLineIndex(line) + StatementOffset - RemovedFromLine;
    const int length = static_cast<int>(statement.size());

    if (App && App->GetCalculationMethod() == 2)
        if (std::size_t assign = statement.find(":="); assign != std::string::npos)
            statement[assign] = ' ';

    // A trailing comment stays in the text and out of the evaluation.
    std::size_t comment = statement.find("//", 1);
    if (comment != std::string::npos)
        while (comment > 0 && statement[comment - 1] == ' ')
            --comment;
    const std::string code = statement.substr(0, comment);

    if (IsRecalculating(code)) {
        // The earlier answer goes, from the blanks before its "=" to the comment.
        std::size_t equals = code.rfind('=');
        while (equals > 0 && code[equals - 1] == ' ')
            --equals;
        int from = start + static_cast<int>(equals);
        int to = start + (comment != std::string::npos ? static_cast<int>(comment) : length);
        DeleteSubText(from, to);
        SetCaret(from);
        RemovedFromLine += to - from;
        statement.resize(equals);
    } else if (comment != std::string::npos) {
        SetCaret(start + static_cast<int>(comment));
        statement.resize(comment);
    } else {
        SetCaret(start + length);
    }

    std::string answer = parser.eval_exp(statement, true, true, FractionDisplay);
    bool variablesChanged = parser.var_changed;
    bool functionsChanged = parser.func_changed;
    if (variablesChanged || functionsChanged)
        variablesChanged = DeclarationsChanged() || variablesChanged;
    if (!answer.empty() && parser.real_root_taken) {
        // The other root of a real number as well.
        std::string first = answer;
        parser.set_neg_sqrt(true);
        std::string second = parser.eval_exp(statement, true, false, FractionDisplay);
        parser.set_neg_sqrt(false);
        answer = first + " : " + second;
    }

    if (LastStatement && !answer.empty() && !parser.IsAnError()) {
        if (CaretLine() == line + 1)
            ExecuteBACK();
        Insert(answer.c_str());
        if (std::size_t value = answer.find("= "); value != std::string::npos)
            LastAnswer = answer.substr(value + 2);
    }
    if (parser.IsAnError()) {
        std::string error = parser.GetLastError();
        if (!error.empty() && App)
            App->OpenErrorDialog(error.c_str());
        parser.ClearLastError();
        return true;
    }
    if (Hub) {
        if (variablesChanged)
            Hub->UpdateVarListWindow();
        if (functionsChanged) {
            Hub->UpdateFunListWindow();
            Hub->ReloadFunctionLists();
        }
    }
    Play(variablesChanged || functionsChanged ? "Add.wav" : "Command.wav");
    return false;
}

bool TZentorMathEditorWindow::IsRecalculating(const std::string& statement) {
    // From the right to the first "=": only the characters of a number may stand there.
    bool marked = false;
    std::size_t equals = std::string::npos;
    const std::size_t size = statement.size();
    for (std::size_t i = size; i-- > 0;) {
        char c = statement[i];
        if (c == '=') {
            equals = i;
            break;
        }
        if (isDigit(c) || std::strchr(" .+-eEi:", c))
            continue;
        bool comment = c == '/' && ((i > 0 && statement[i - 1] == '/') ||
                                    (i + 1 < size && statement[i + 1] == '/'));
        bool fraction = c == '/' && FractionDisplay && i > 0 && i + 1 < size &&
                        isDigit(statement[i - 1]) && isDigit(statement[i + 1]);
        marked = !(comment || fraction);
    }
    if (equals == std::string::npos || marked || equals == 0 ||
        std::strchr("=!<>", statement[equals - 1]))
        return false;
    // "==", "!=", "<=" and ">=" are relations; an assignment has a name on its left.
    std::string left = trimmed(statement.substr(0, equals));
    if (left.empty() || DocumentParser->is_variable(left))
        return false;
    if (isDigit(left[0]) || left[0] == '.' || isDelimiter(left[0]))
        return true;
    for (char c : left)
        if (isDelimiter(c))
            return true;
    return false;
}

int TZentorMathEditorWindow::CaretLine() const {
    return GetLineFromPos(-1);
}

unsigned TZentorMathEditorWindow::GetCharLength(int line) const {
    int index = GetLineIndex(line);
    if (index < 0)
        return static_cast<unsigned>(GetTextLen() + 2);
    return static_cast<unsigned>(index + GetLineLength(line) + 2);
}

void TZentorMathEditorWindow::SetCursorAtLineStart(int line) {
    SetCaret(std::max(GetLineIndex(line), 0));
}

void TZentorMathEditorWindow::SetCursorAtLineEnd(int line, int back) {
    SetCaret(static_cast<int>(GetCharLength(line)) - back - 2);
}

void TZentorMathEditorWindow::SaveCursorPos() {
    TPlainTextControl* edit = IsWindow() ? TextEdit() : nullptr;
    if (!edit)
        return;
    // The anchor first and the caret second, so that a selection made upwards comes back
    // with its caret at its top.
    const QTextCursor cursor = edit->textCursor();
    SavedSelStart = edit->CrLfFromQt(cursor.anchor());
    SavedSelEnd = edit->CrLfFromQt(cursor.position());
    SavedScrollX = edit->horizontalScrollBar()->value();
    SavedScrollY = edit->verticalScrollBar()->value();
}

void TZentorMathEditorWindow::ResetCursorPos() {
    SetSelection(SavedSelStart, SavedSelEnd);
    // The lines in view as they were: the caret was among them.
    if (TPlainTextControl* edit = TextEdit()) {
        edit->horizontalScrollBar()->setValue(SavedScrollX);
        edit->verticalScrollBar()->setValue(SavedScrollY);
    }
}

bool TZentorMathEditorWindow::IsCharBeforeCursor(char c, int line) const {
    if (line < 0)
        line = CaretLine();
    std::string text = GetLine(line);
    if (text.size() + 1 > lineBufferSize || text.empty())
        return false;
    int start = 0, end = 0;
    GetSelection(start, end);
    int column = start - GetLineIndex(line);
    return column >= 1 && column <= static_cast<int>(text.size()) && text[column - 1] == c;
}

bool TZentorMathEditorWindow::IsAnOperatorOnLine(int line) const {
    std::string text = GetLine(line);
    return text.size() + 1 <= lineBufferSize && IsAnOperatorOnLine(text.c_str());
}

bool TZentorMathEditorWindow::IsAnOperatorOnLine(const char* text) {
    return text && std::strpbrk(text, "+-*/") != nullptr;
}

std::string TZentorMathEditorWindow::TextBetween(int start, int end) const {
    std::string text = GetWindowText();
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, start, static_cast<int>(text.size()));
    return text.substr(start, end - start);
}
