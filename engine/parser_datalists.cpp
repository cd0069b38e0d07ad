// Data lists in braces, the arguments of the list built-ins: an inline list of real
// expressions, or the name of a data file.
#include "parser.h"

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
    bool namesFile = text.find_first_of(":\\") != std::string::npos ||
                     (text.find('.') != std::string::npos && text.find(',') == std::string::npos &&
                      token_type == Name);
    if (namesFile) {
        special_exception("Reading the data file ' %s ' is not available yet!", text);
        return;
    }
    get_comline_data(out, list, f);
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
        list.add(new long double(value.re));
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
