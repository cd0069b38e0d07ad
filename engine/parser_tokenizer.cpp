// The tokenizer: relational operators, one-character delimiters, names and numbers.
#include "engine/parser.h"

#include "engine/tokencharacters.h"
#include "numerics/recovery.h"

using qv::tokens::isDelimiter;
using qv::tokens::isDigit;
using qv::tokens::isLetter;
using qv::tokens::isWhiteSpace;

namespace {

// The relational operator at the start of `text` and its length; NoRelation when none.
std::pair<int, std::size_t> relationAt(std::string_view text) {
    // The text must not be empty; get_token returns at the end of the text before it gets here. A
    // single = or ! yields NoRelation and is left to the later branches of get_token.
    char c = text[0];
    char next = text.size() > 1 ? text[1] : '\0';
    switch (c) {
    case '<':
        return next == '=' ? std::pair{Parser::LessEqual, 2} : std::pair{Parser::Less, 1};
    case '>':
        return next == '=' ? std::pair{Parser::GreaterEqual, 2} : std::pair{Parser::Greater, 1};
    case '=':
        return next == '=' ? std::pair{Parser::Equal, 2} : std::pair{Parser::NoRelation, 0};
    case '!':
        return next == '=' ? std::pair{Parser::NotEqual, 2} : std::pair{Parser::NoRelation, 0};
    default:
        return {Parser::NoRelation, 0};
    }
}

// A name ends at a delimiter or at white space.
bool endsName(char c) {
    return isDelimiter(c) || isWhiteSpace(c);
}

// A number ends at a delimiter of the number tests, white space, or a letter (so the e of
// an exponent and the i of an imaginary number stand apart).
bool endsNumber(char c) {
    return Mathematics::is_delim(c) || isWhiteSpace(c) || isLetter(c);
}

} // namespace

// Leaves prog just behind the token, with any white space after it still unread; putback relies on
// this. At the end of the text the token stays empty with type Delimiter.
void Parser::get_token() {
    token.clear();
    token_type = Delimiter;
    token_relation = NoRelation;
    const std::string& text = work_text;
    while (prog < text.size() && isWhiteSpace(text[prog])) {
        ++prog;
    }
    if (prog >= text.size()) {
        return;
    }
    std::string_view rest = std::string_view(text).substr(prog);
    char c = rest[0];
    char next = rest.size() > 1 ? rest[1] : '\0';

    // Relations are tried before single delimiters so that <= comes out as one token of length 2
    // instead of two tokens.
    if (auto [relation, length] = relationAt(rest); relation != NoRelation) {
        token.assign(rest.substr(0, length));
        token_relation = relation;
        prog += length;
        return;
    }
    if (qv::tokens::isUnusedDelimiter(c)) {
        illegal_character(prog);
        return;
    }
    if (isDelimiter(c)) {
        token = c;
        ++prog;
        return;
    }
    if (isLetter(c) || c == '_') {
        // An i that is not followed by a letter is the imaginary unit and counts as a number, so
        // i2 splits into i and 2, while a word like in becomes a name.
        if (c == 'i' && !isLetter(next)) {
            token = "i";
            token_type = Number;
            ++prog;
            return;
        }
        std::size_t end = 1;
        while (end < rest.size() && !endsName(rest[end])) {
            ++end;
        }
        token.assign(rest.substr(0, end));
        token_type = Name;
        prog += end;
        return;
    }
    if (isDigit(c) || c == '.') {
        // A point needs a digit beside it: .5 passes, but a point followed by a delimiter or a
        // letter is an error.
        if (c == '.' && !isDigit(next) && (Mathematics::is_delim(next) || isLetter(next))) {
            parser_exception(19);
        }
        std::size_t end = 0;
        int points = 0;
        // In 2.5e3 the scan stops at the e and the token is 2.5. In 1.2.3 the second point raises
        // the error, and comparing with exactly 2 keeps a third point from raising it again.
        while (end < rest.size() && !endsNumber(rest[end])) {
            if (rest[end] == '.' && ++points == 2) {
                parser_exception(18);
            }
            if (!isDigit(rest[end]) && rest[end] != '.') {
                illegal_character(prog + end);
                return;
            }
            ++end;
        }
        token.assign(rest.substr(0, end));
        token_type = Number;
        prog += end;
        return;
    }
    // A NUL ends the text; any other character has no meaning in an expression.
    if (c != '\0') {
        illegal_character(prog);
    }
}

void Parser::illegal_character(std::size_t position) {
    special_exception("' %s ' is not a legitimate mathematical character!",
                      qv::tokens::characterName(std::string_view(work_text).substr(position)));
}

void Parser::putback() {
    // Valid once after each get_token, since the token is kept and a second call would step back
    // by its length again. The minimum keeps the unsigned position from wrapping below 0.
    prog -= std::min(prog, token.size());
}

// The reading position is not part of the saved token; a caller that wants to resume must keep
// prog as well, as the two scans of other texts below do.
Parser::SavedToken Parser::copy_token() const {
    return {token, token_type, token_relation};
}

void Parser::copy_token_back(const SavedToken& saved) {
    token = saved.text;
    token_type = saved.type;
    token_relation = saved.relation;
}

bool Parser::next_char_is(char c) const {
    std::size_t p = prog;
    while (p < work_text.size() && isWhiteSpace(work_text[p])) {
        ++p;
    }
    return p < work_text.size() && work_text[p] == c;
}

// Reads the first token of another text by putting that text in place of work_text for a moment.
// The result is the index behind the token, so "  12+3" gives 12 and position 4. On an error or an
// empty text it returns nothing and leaves out and type untouched.
std::optional<std::size_t> Parser::get_token(std::string_view text, std::string& out, int& type) {
    ClearLastError();
    std::string savedText = std::move(work_text);
    std::size_t savedProg = prog;
    SavedToken savedToken = copy_token();
    bool savedMap = solving_map;
    work_text.assign(text);
    prog = 0;
    SetSolvingMap(true);
    std::optional<std::size_t> position;
    // The jump must be caught here; if it left the function, the outer text, position and token
    // would not be put back.
    try {
        get_token();
        if (!at_end() && !IsAnError()) {
            out = token;
            type = token_type;
            position = prog;
        }
    } catch (const qv::RecoveryJump&) {
    }
    SetSolvingMap(savedMap);
    work_text = std::move(savedText);
    prog = savedProg;
    copy_token_back(savedToken);
    return position;
}

bool Parser::find_token(std::string_view text, std::string_view name, char) {
    ClearLastError();
    return scan_for_name(text, name, false);
}

// Compares whole name tokens, so x is not found inside max. An i standing alone is never found,
// because get_token classes it as a number. An error ends the scan, and the answer is then false.
bool Parser::scan_for_name(std::string_view text, std::string_view name, bool ignoreCase) {
    std::string outerText = std::move(work_text);
    std::size_t outerProg = prog;
    SavedToken outerToken = copy_token();
    bool outerMap = solving_map;
    bool outerSilent = silent_mode;
    work_text.assign(text);
    prog = 0;
    SetSolvingMap(true);
    silent_mode = true;
    bool found = false;
    try {
        for (get_token(); !at_end() && !parser_error; get_token()) {
            if (token_type == Name &&
                (ignoreCase ? qv::tokens::equalNoCase(token, name) : token == name)) {
                found = true;
                break;
            }
        }
    } catch (const qv::RecoveryJump&) {
    }
    // Reached whether the name was found, the text ran out or a jump was caught, so the outer
    // parse goes on from where it stood.
    SetSolvingMap(outerMap);
    silent_mode = outerSilent;
    work_text = std::move(outerText);
    prog = outerProg;
    copy_token_back(outerToken);
    return found;
}
