// Data lists in braces, the arguments of the list built-ins: an inline list of real
// expressions, or the name of a data file.
#include "engine/parser.h"

#include "numerics/recovery.h"

namespace {

// A braced text names a data file when it holds a drive or folder mark, or a dot but no
// comma and starts with a name or a folder separator (an inline list starts with a number
// or an expression and lists two or more values).
bool namesFile(const std::string& text, bool startsWithName) {
    if (text.find_first_of(":\\") != std::string::npos) {
        return true;
    }
    return text.find('.') != std::string::npos && text.find(',') == std::string::npos &&
           (startsWithName || text.front() == '/');
}

} // namespace

void Parser::get_data(AnswerStream& out, DataList& list, int f) {
    if (!token_is("{")) {
        mathlib_exception(12, f);
        return;
    }
    std::size_t close = work_text.find('}', prog + 1);
    if (close == std::string::npos) {
        mathlib_exception(12, f);
        return;
    }
    if (close + 1 >= work_text.size() ||
        (work_text[close + 1] != ']' && work_text[close + 1] != ',')) {
        mathlib_exception(11, f);
        return;
    }
    const std::string text = work_text.substr(prog, close - prog);
    get_token();
    if (namesFile(text, token_type == Name)) {
        // The reader reports why it failed (a report may already end the no-jump mode);
        // then the statement is left as every error leaves it.
        const bool noJump = solving_map;
        if (!get_file_data(list, text, f)) {
            if (noJump) {
                SetSolvingMap(false);
            } else {
                mapm_values.release();
                throw qv::RecoveryJump{1};
            }
            return;
        }
        prog = close + 1;
    } else {
        get_comline_data(out, list, f);
    }
    get_token();
}

void Parser::get_comline_data(AnswerStream& out, DataList& list, int f) {
    while (!token_is("}")) {
        if (token_is("]") || at_end()) {
            mathlib_exception(11, f);
            return;
        }
        Complex value;
        eval_exp1(out, value);
        if (value.im != 0) {
            mathlib_exception(14, f);
            return;
        }
        // The list fills from slot 0 without gaps: storing behind the last value is what
        // add does, without searching the slots for the first empty one.
        list.replace(new long double(value.re), list.filled);
        if (list.filled == 1 && token_is("}")) {
            mathlib_exception(10, f);
            return;
        }
        if (token_is("]")) {
            mathlib_exception(11, f);
            return;
        }
        if (!token_is("}")) {
            if (at_end()) {
                mathlib_exception(0, f);
                return;
            }
            if (!token_is(",")) {
                mathlib_exception(1, f);
                return;
            }
            get_token();
            if (token_is(",") || token_is("}")) {
                mathlib_exception(9, f);
                return;
            }
        }
        record(AppendToList);
    }
}
