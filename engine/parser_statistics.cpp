// The statistical built-ins: descriptive statistics of a data list.
#include "parser.h"

Complex Parser::call_mean(AnswerStream& out, int f) {
    return one_list_call(out, f, [this](DataList& list) { return mean(list); });
}
