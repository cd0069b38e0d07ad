// Calls of functions as text: the brackets of calls, the lookup of library functions, and
// the expansion of user and library function calls into their bodies before a statement
// is evaluated.
#include "engine/parser.h"

#include "engine/messagetext.h"
#include "engine/tokencharacters.h"
#include "engine/tokenjoiner.h"

using qv::tokens::isLetter;
using qv::tokens::isWhiteSpace;

namespace {

// Prepares a statement by replacing function calls in its text with their bodies. insert_brackets
// gives calls square brackets, the form the expansion demands. insert_functions scans work_text
// and hands user functions to eval_function and library functions to eval_lib_function; both read
// the arguments, substitute them and let insert_function replace the call. That sets prog back to
// the start of the body, so calls inside it are expanded in turn. The steps share work_text, prog,
// the current token and the stack expansion_ends. Library lookups go through two caches and leave
// the function found in found_lib_function.
std::size_t skipWhiteSpace(const std::string& text, std::size_t p) {
    while (p < text.size() && isWhiteSpace(text[p])) {
        ++p;
    }
    return p;
}

// The closing bracket that belongs to the one at `open`, counting both kinds; npos when
// there is none.
std::size_t closingBracket(const std::string& text, std::size_t open) {
    // The bracket at `open` raises the depth to 1, so its partner is the one that brings it back
    // to 0: in "f(a[1], b)" from 1 the result is 9, not 5.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (c == '(' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == ']') && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

} // namespace

// Works on the characters alone, without get_token, so prog and the current token stay untouched.
// "f(x) = x" qualifies and so does "f(x) =" with nothing behind it, while "f(x) == 3" does not.
bool Parser::looks_like_declaration(const std::string& text) {
    std::size_t p = skipWhiteSpace(text, 0);
    if (p >= text.size() || !(isLetter(text[p]) || text[p] == '_')) {
        return false;
    }
    std::size_t end = p;
    while (end < text.size() && !qv::tokens::isDelimiter(text[end]) && !isWhiteSpace(text[end])) {
        ++end;
    }
    std::string_view name = std::string_view(text).substr(p, end - p);
    if (name == "i" || is_internal_function(name)) {
        return false;
    }
    p = skipWhiteSpace(text, end);
    if (p >= text.size() || (text[p] != '(' && text[p] != '[')) {
        return false;
    }
    std::size_t close = closingBracket(text, p);
    if (close == std::string::npos) {
        return false;
    }
    p = skipWhiteSpace(text, close + 1);
    return p < text.size() && text[p] == '=' && (p + 1 >= text.size() || text[p + 1] != '=');
}

// Mode 1 turns the round brackets of calls square, mode 0 turns them back. get_token reads from
// work_text, so any other string is moved in there for the scan, and work_text and prog are put
// back at the end. When the text is work_text itself, prog is left at 0.
void Parser::insert_brackets(std::string& text, int mode) {
    const bool own = &text == &work_text;
    std::string outer;
    std::size_t outerProg = prog;
    if (!own) {
        outer = std::move(work_text);
        work_text = text;
    }
    const char open = mode == 1 ? '(' : '[';
    // In a declaration the new name is not yet known to any lookup, so its brackets can be
    // recognised only by the form of the statement.
    const bool declaration = mode == 1 && looks_like_declaration(work_text);
    prog = 0;
    for (get_token(); !at_end(); get_token()) {
        // After get_token prog stands just behind the name, so the bracket must follow without a
        // blank.
        if (token_type != Name || prog >= work_text.size() || work_text[prog] != open) {
            continue;
        }
        // In a declaration any name directly before a bracket is treated as a call; elsewhere it
        // must be a known function, and other brackets stay as they are.
        if (!declaration && find_function(token) < 0 && !is_internal_function(token) &&
            !is_library_function(token)) {
            continue;
        }
        work_text[prog] = mode == 1 ? '[' : '(';
        // Depth 0 is the inside of this call, so the first closing bracket met there is its
        // partner. Calls nested in the arguments get their turn as the outer scan goes on: with f
        // and g known, f(g(x)) becomes f[g(x)] and then f[g[x]].
        int depth = 0;
        for (std::size_t i = prog + 1; i < work_text.size(); ++i) {
            char c = work_text[i];
            if (c == '(' || c == '[') {
                ++depth;
            } else if (c == ')' || c == ']') {
                if (depth-- == 0) {
                    if (mode == 1 && c == ')') {
                        work_text[i] = ']';
                    } else if (mode == 0 && c == ']') {
                        work_text[i] = ')';
                    }
                    break;
                }
            }
        }
    }
    prog = 0;
    if (!own) {
        text = std::move(work_text);
        work_text = std::move(outer);
        prog = outerProg;
    }
}

std::unique_ptr<Function> Parser::read_library_function(VarFunIniFile& file,
                                                        std::string_view name) {
    std::string fullName;
    if (!file.IsFunction(name) || !file.GetFuncFullName(name, fullName)) {
        return nullptr;
    }
    std::string body;
    file.GetFunctionValue(fullName, body);
    return std::make_unique<Function>(fullName, body);
}

std::unique_ptr<Function> Parser::get_lib_function(std::string_view name) {
    return lib_file ? read_library_function(*lib_file, name) : nullptr;
}

std::unique_ptr<Function> Parser::get_user_function(std::string_view name) {
    return user_lib_file ? read_library_function(*user_lib_file, name) : nullptr;
}

const LibraryFileCache& Parser::library_functions(bool user) {
    LibraryFileCache& cache = user ? user_library_cache : library_cache;
    bool& checked = user ? user_library_checked : library_checked;
    // Within one evaluation a file is looked at once; every other lookup looks again, and
    // the file is read again when it changed.
    if (!checked || !evaluating) {
        cache.refresh(user ? user_lib_file.get() : lib_file.get());
        // Set only during an evaluation; a lookup outside one puts it back to false.
        checked = evaluating;
    }
    return cache;
}

const VarFunIniFile::LibraryContents& Parser::library_contents(bool user) {
    return library_functions(user).contents();
}

// Never refreshes the cache, so it gives the contents as the last lookup left them.
const VarFunIniFile::LibraryContents& Parser::kept_library_contents(bool user) const {
    return (user ? user_library_cache : library_cache).contents();
}

bool Parser::is_library_function(std::string_view name) {
    // Cleared first, so a false result leaves no function behind. After a true result the caller
    // must use or take it before the next lookup replaces it.
    found_lib_function.reset();
    name = name.substr(0, name.find_first_of("[(")); // a full name is looked up by its name
    if (name.empty()) {
        return false;
    }
    // The shipped library first, category by category: it hides a function of the same
    // name in the user's library.
    for (bool user : {false, true}) {
        if (const VarFunIniFile::LibraryFunction* function = library_functions(user).find(name)) {
            found_lib_function = std::make_unique<Function>(function->fullName, function->body);
            return true;
        }
    }
    return false;
}

void Parser::insert_functions() {
    expansion_ends.clear();
    expansion_count = 0;
    typed_text = work_text;
    expanded_calls.clear();
    // An outermost body is complete once the scan has left it; nothing behind it is
    // expanded yet.
    auto outermost_done = [this] {
        // The growth is the total since the start of the statement, not that of this call. Where
        // bodies are shorter than their calls the unsigned difference wraps around, and the
        // subtraction in typed_position undoes that.
        expanded_calls.emplace_back(expansion_ends.front(), work_text.size() - typed_text.size());
    };
    prog = 0;
    for (get_token(); !at_end(); get_token()) {
        std::size_t start = prog - token.size();
        // Drops the bodies the scan has left, innermost first. The outermost must be noted before
        // its pop, because outermost_done reads its end from the stack.
        while (!expansion_ends.empty() && expansion_ends.back() <= start) {
            if (expansion_ends.size() == 1) {
                outermost_done();
            }
            expansion_ends.pop_back();
        }
        if (token_type != Name) {
            continue;
        }
        // User functions are tried first, so they hide library functions of the same name.
        int k = find_function(token);
        if (k >= 0) {
            reset_func_modvalue(k);
            eval_function(k, start);
        } else if (is_library_function(token)) {
            eval_lib_function(start);
        }
    }
    // A body at the very end of the text has no token behind it to make the loop close it.
    if (!expansion_ends.empty()) {
        outermost_done();
    }
    expansion_ends.clear();
}

// Entries lie in the order of the text and hold totals, so the last one at or before the position
// replaces the earlier ones. If "f[2]+y" has become "((2)^2)+y", the body ends at 7 with a growth
// of 3, and y at 8 maps to 5.
std::size_t Parser::typed_position(std::size_t position) const {
    std::size_t growth = 0;
    for (const auto& [end, grown] : expanded_calls) {
        if (end <= position) {
            growth = grown;
        }
    }
    return position - growth;
}

// The two kinds are totalled separately. An uneven body would otherwise pair its brackets with
// those of the statement around it.
void Parser::check_bracket_balance(const std::string& text) {
    long parentheses = 0;
    long brackets = 0;
    for (char c : text) {
        parentheses += c == '(' ? 1 : (c == ')' ? -1 : 0);
        brackets += c == '[' ? 1 : (c == ']' ? -1 : 0);
    }
    if (parentheses != 0) {
        parser_exception(2);
    }
    if (brackets != 0) {
        parser_exception(30);
    }
}

// On return the current token is the closing ']' and prog stands just behind it, which the callers
// take as the end of the call.
std::vector<std::string> Parser::read_call_arguments(const std::string& name, bool skipEmpty) {
    // The current token is the '[' of the call; each argument is rebuilt from its tokens
    // and put in parentheses, so it keeps its meaning inside the body.
    std::vector<std::string> arguments;
    get_token();
    if (token_is("]")) {
        return arguments;
    }
    for (;;) {
        if (token_is(",") || token_is("]")) {
            if (!skipEmpty) {
                error_text = qv::formatMessage(mathlib_message(9), {name});
                special_exception();
            }
        } else {
            qv::tokens::TokenJoiner argument;
            int depth = 0;
            // A comma inside nested brackets belongs to the argument: f[g[1,2],3] has the two
            // arguments g[1,2] and 3.
            while (depth > 0 || !(token_is(",") || token_is("]"))) {
                // No further token could end this loop once the text is used up, so a call without
                // its ']' has to be caught here.
                if (at_end()) {
                    parser_exception(3);
                }
                if (token_is("[") || token_is("(")) {
                    ++depth;
                } else if (token_is("]") || token_is(")")) {
                    --depth;
                }
                argument.add(token, token_type);
                get_token();
            }
            arguments.push_back("(" + argument.text() + ")");
        }
        if (token_is("]")) {
            return arguments;
        }
        get_token();
        if (at_end()) {
            parser_exception(3);
        }
    }
}

void Parser::eval_function(int k, std::size_t start) {
    Function* function = functions.items[static_cast<std::size_t>(k)];
    get_token();
    if (!token_is("[")) {
        parser_exception(3);
    }
    std::vector<std::string> arguments = read_call_arguments(function->short_name, false);
    std::size_t end = prog;
    int used = static_cast<int>(arguments.size());
    if (used != function->parameter_count) {
        argument_count_error(function->full_name, function->parameter_count, used);
    }
    // The result appears in working_value, so it must be copied before ResetModFuncValue.
    function->SubstituteParameters(arguments);
    std::string body = function->working_value;
    function->ResetModFuncValue();
    if (mapping && equation != nullptr) {
        equation->functions.push_back(function->short_name);
    }
    check_bracket_balance(body);
    insert_function(body, start, end);
}

void Parser::eval_lib_function(std::size_t start) {
    // Taken over from the is_library_function call in insert_functions, because a later lookup
    // would discard it.
    std::unique_ptr<Function> function = std::move(found_lib_function);
    const std::string callName = token;
    // Catches only a body that names its own function; longer circles run into the limits in
    // insert_function.
    if (scan_for_name(function->value, callName, true)) {
        error_text =
            qv::formatMessage("The library function ' %s ' can not be a function of itself!",
                              {function->full_name + " = " + function->value});
        special_exception();
    }
    if (parser_error) {
        special_exception(); // the body could not be read
    }
    std::size_t open = skipWhiteSpace(work_text, prog);
    if (open >= work_text.size() || work_text[open] != '[' ||
        closingBracket(work_text, open) == std::string::npos) {
        parser_exception(3);
    }
    // Makes the '[' the current token, as read_call_arguments expects, even if blanks separate it
    // from the name.
    prog = open;
    get_token();
    // Empty arguments are dropped here and show up as a wrong count below: g[1,] for two
    // parameters counts as 1 used.
    std::vector<std::string> arguments = read_call_arguments(function->short_name, true);
    std::size_t end = prog;
    std::vector<bool> replaced = function->SubstituteParameters(arguments);
    // Stops at the shorter of the two lists, since the counts are compared only afterwards.
    for (std::size_t i = 0; i < arguments.size() && i < replaced.size(); ++i) {
        if (!replaced[i]) {
            error_text =
                qv::formatMessage("Invalid library function, ' %s ' is not a function of ' %s ' !",
                                  {function->short_name, function->parameters[i]});
            special_exception();
        }
    }
    int used = static_cast<int>(arguments.size());
    if (used != function->parameter_count) {
        argument_count_error(function->short_name, function->parameter_count, used);
    }
    std::string body = function->working_value;
    check_bracket_balance(body);
    insert_function(body, start, end);
}

void Parser::insert_function(const std::string& body, std::size_t start, std::size_t end) {
    // Functions that call each other in a circle would expand without end. One limit bounds the
    // expansions of a statement, the other how deeply bodies lie inside one another.
    if (++expansion_count > kMaxExpansions ||
        expansion_ends.size() >= static_cast<std::size_t>(kMaxExpansionDepth)) {
        special_exception("The function calls of this statement are nested too deeply to be "
                          "expanded! A function may call itself through other functions.",
                          "");
    }
    std::string inserted = "(" + body + ")";
    // The new length is worked out before the replacement, so an oversized text is never built.
    if (work_text.size() - (end - start) + inserted.size() > kMaxStatementLength) {
        parser_exception(0);
    }
    work_text.replace(start, end - start, inserted);
    const std::size_t oldLength = end - start;
    // The bodies still on the stack enclose this call, so their ends move with the change in
    // length. For f[2] in "1+f[2]*3", start is 2 and end 6; with "((2)^2)" inserted, the new body
    // ends at 9.
    for (std::size_t& enclosing : expansion_ends) {
        enclosing = enclosing + inserted.size() - oldLength;
    }
    expansion_ends.push_back(start + inserted.size());
    // Scanning resumes at the opening parenthesis of the body, so calls in it and in the
    // substituted arguments are found next.
    prog = start;
}
