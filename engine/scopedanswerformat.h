// Shows a parser's answers in another format for a while: a computation that needs more or
// fewer digits, or small values kept instead of shown as 0, sets the format it needs and gets
// the document's own back when the scope ends, also when the computation throws.
#pragma once

#include "engine/parser.h"
#include "engine/precisionformat.h"

class ScopedAnswerFormat {
public:
    ScopedAnswerFormat(Parser& parser, const PrecformType& format)
        : parser_(parser), saved_(parser.answer_format()) {
        parser_.set_answer_format(format);
    }
    ~ScopedAnswerFormat() { parser_.set_answer_format(saved_); }
    ScopedAnswerFormat(const ScopedAnswerFormat&) = delete;
    ScopedAnswerFormat& operator=(const ScopedAnswerFormat&) = delete;

    // The document's format with another number of significant digits.
    static PrecformType WithPrecision(const Parser& parser, int precision) {
        PrecformType format = parser.answer_format();
        format.Precision = precision;
        return format;
    }
    // The document's format without its threshold: no small part is shown as 0.
    static PrecformType KeepingSmallValues(const Parser& parser) {
        PrecformType format = parser.answer_format();
        format.ZeroPrecision = 0;
        return format;
    }

private:
    Parser& parser_;
    PrecformType saved_;
};
