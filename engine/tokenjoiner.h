// Rebuilds a text from its tokens without the blanks between them, as function bodies and
// call arguments are stored. A blank stays only where two tokens would otherwise read as
// one (a b, 2 3, x 2, 2 e), so the rebuilt text means what the typed one meant.
#pragma once

#include <string>

namespace qv::tokens {

class TokenJoiner {
public:
    // `type` is the parser's token type: 0 delimiter, 1 name, 2 number.
    void add(const std::string& token, unsigned char type) {
        if (needsBlank(token, type)) {
            text_ += ' ';
        }
        text_ += token;
        lastType_ = type;
        lastWasImaginaryUnit_ = type == 2 && token == "i";
    }
    const std::string& text() const { return text_; }

private:
    bool needsBlank(const std::string& token, unsigned char type) const {
        if (text_.empty() || lastType_ == 0 || type == 0) {
            return false;
        }
        if (lastType_ == 2 && !lastWasImaginaryUnit_) {
            // 2x and 2i read the same without the blank; 2e would start an exponent and
            // 2_a would read as one number.
            if (type == 1) {
                return token[0] == 'e' || token[0] == 'E' || token[0] == '_';
            }
            return token != "i";
        }
        return true;
    }

    std::string text_;
    unsigned char lastType_ = 0;
    bool lastWasImaginaryUnit_ = false;
};

} // namespace qv::tokens
