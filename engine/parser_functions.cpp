// The parser's user functions: operations by name and position (-1: the current one) and
// the declaration of a function by a statement such as f(x, y) = x^2 + y.
#include "engine/parser.h"

#include "engine/computationlock.h"
#include "engine/messagetext.h"
#include "engine/tokencharacters.h"
#include "engine/tokenjoiner.h"

#include <string>

namespace {

// Looks up, reads, edits and removes the parser's user functions, and turns a declaration
// statement into a stored one. Operations by name use find_function and those by position use
// is_function; on success both leave functions.cursor on the function, and current() fetches it
// from there, so such a lookup must come first. is_function_declaration recognises the form of a
// declaration. declare_function then reads the statement again from its start, checks the names in
// the body and creates or changes the function. Texts mostly come back as pointers to strings the
// parser keeps, null when there is no such function.
std::string withRoundBrackets(std::string text) {
    Parser::replace_brackets(text, 0);
    return text;
}

} // namespace

void Parser::add_new_function(std::string_view fullName, std::string_view value) {
    function_index.add(functions, new Function(fullName, value));
}

// Accepts a short name, a full name or a whole definition, but no other text after the name or
// bracket. For "f[x] = 2" the short name ends at 1, the bracket closes at 3 and the next character
// after blanks is '=', so f is looked up; "f[x]+1" meets '+' and gives -1. Success moves the
// cursor to the function, failure leaves it where it was.
int Parser::find_function(std::string_view name) {
    std::size_t shortEnd = name.find_first_of("[( \t=");
    std::string_view shortName = name.substr(0, shortEnd);
    // For a bare name both searches give npos, and npos < npos is false, so the name passes.
    if (shortName.empty() || name.find_first_of("])") < shortEnd) {
        return -1;
    }
    std::size_t rest = shortEnd;
    if (shortEnd != std::string_view::npos && (name[shortEnd] == '[' || name[shortEnd] == '(')) {
        std::size_t close = name.find(name[shortEnd] == '[' ? ']' : ')', shortEnd);
        if (close == std::string_view::npos) {
            return -1;
        }
        rest = close + 1;
    }
    if (rest != std::string_view::npos) {
        std::size_t next = name.find_first_not_of(" \t", rest);
        if (next != std::string_view::npos && name[next] != '=') {
            return -1;
        }
    }
    const int k = function_index.find(functions, shortName);
    if (k >= 0) {
        functions.cursor = k;
    }
    return k;
}

// Unlike find_function this takes the short name as it is and leaves the cursor alone, so another
// function can be looked at without changing the current one.
Function* Parser::function_named(std::string_view shortName) {
    const int k = shortName.empty() ? -1 : function_index.find(functions, shortName);
    return k >= 0 ? functions.items[static_cast<std::size_t>(k)] : nullptr;
}

bool Parser::is_function(std::string_view name) {
    return find_function(name) >= 0;
}

// Checks a position and selects it. -1 stands for the cursor; a position outside the capacity or
// an empty slot gives false and does not move the cursor. The operations below rely on the
// selection when they call current() next.
bool Parser::is_function(int k) {
    if (k == -1) {
        k = functions.cursor;
    }
    if (k < 0 || k >= functions.capacity ||
        functions.items[static_cast<std::size_t>(k)] == nullptr) {
        return false;
    }
    functions.cursor = k;
    return true;
}

namespace {

Function* current(Parser& parser) {
    return parser.functions.items[static_cast<std::size_t>(parser.functions.cursor)];
}

} // namespace

int Parser::get_num_func_vars(int k) {
    return is_function(k) ? current(*this)->parameter_count : 0;
}

const std::string* Parser::get_func_name(int k) {
    return is_function(k) ? &current(*this)->full_name : nullptr;
}

void Parser::set_func_name(std::string_view fullName, int k) {
    if (is_function(k)) {
        current(*this)->SetFuncFullName(fullName);
    }
}

const std::string* Parser::get_func_short_name(int k) {
    return is_function(k) ? &current(*this)->short_name : nullptr;
}

// The pointer leads to ex_text, which get_func_value_ex fills too, so the next successful call of
// either replaces the text. Copy it when both are needed.
const std::string* Parser::get_func_name_ex(int k) {
    if (!is_function(k)) {
        return nullptr;
    }
    ex_text = withRoundBrackets(current(*this)->full_name);
    return &ex_text;
}

const std::string* Parser::get_func_value_ex(std::string_view name) {
    int k = find_function(name);
    return k >= 0 ? get_func_value_ex(k) : nullptr;
}

const std::string* Parser::get_func_value_ex(int k) {
    if (!is_function(k)) {
        return nullptr;
    }
    ex_text = withRoundBrackets(current(*this)->value);
    return &ex_text;
}

const std::string* Parser::get_func_value(std::string_view name) {
    int k = find_function(name);
    return k >= 0 ? get_func_value(k) : nullptr;
}

const std::string* Parser::get_func_value(int k) {
    return is_function(k) ? &current(*this)->value : nullptr;
}

const std::string* Parser::get_func_modvalue(int k) {
    return is_function(k) ? &current(*this)->working_value : nullptr;
}

int Parser::get_func_value_len(std::string_view name) {
    int k = find_function(name);
    return k >= 0 ? get_func_value_len(k) : 0;
}

// One more than the number of characters, except that an empty value gives 0: "x^2" gives 4.
int Parser::get_func_value_len(int k) {
    if (!is_function(k) || current(*this)->value.empty()) {
        return 0;
    }
    return static_cast<int>(current(*this)->value.size()) + 1;
}

// A null name means the current function. Any other name is looked up and, when found, stays the
// current function afterwards.
void Parser::set_func_value(std::string_view value, const char* name) {
    if (name == nullptr ? is_function(-1) : is_function(name)) {
        current(*this)->SetFuncValue(value);
    }
}

void Parser::set_func_variables(std::string_view fullName, const char* name) {
    if (name == nullptr ? is_function(-1) : is_function(name)) {
        current(*this)->SetFuncVariables(fullName);
    }
}

std::optional<std::string> Parser::get_func_variable(std::string_view name, bool restart) {
    int k = find_function(name);
    if (k < 0) {
        return std::nullopt;
    }
    return get_func_variable(k, restart);
}

std::optional<std::string> Parser::get_func_variable(int k, bool restart) {
    if (!is_function(k)) {
        return std::nullopt;
    }
    return current(*this)->GetFuncVariable(restart);
}

bool Parser::modify_func_value(int i, std::string_view argument, int k) {
    return is_function(k) && current(*this)->ModFuncValue(i, argument);
}

void Parser::reset_func_modvalue(int k) {
    if (is_function(k)) {
        current(*this)->ResetModFuncValue();
    }
}

const std::string* Parser::get_func_name_value(int k) {
    return is_function(k) ? &current(*this)->GetFuncFullNameAndValue() : nullptr;
}

// The line is built in func_text and not in ex_text, so it outlasts the _ex calls but not the next
// successful call of this method.
const std::string* Parser::get_func_str(int k) {
    if (!is_function(k)) {
        return nullptr;
    }
    AnswerStream out;
    init_function_stream(out);
    out << current(*this)->full_name << " = " << current(*this)->value;
    func_text = out.str();
    return &func_text;
}

bool Parser::is_func_locked(std::string_view name) {
    const int k = find_function(name);
    return k >= 0 && functions.items[k]->locked;
}

// is_function must come first: it resolves -1 and puts the cursor on the slot, which is why the
// later tests use the cursor and not k. funcs_saved is cleared only after an actual removal.
bool Parser::delete_function(int k) {
    if (!is_function(k) || functions.items[functions.cursor]->locked ||
        functions.remove(functions.cursor) == 0) {
        return false;
    }
    funcs_saved = false;
    return true;
}

// Locked functions stay, so the list need not be empty afterwards.
void Parser::delete_all_funcs() {
    for (int slot = functions.maxfullindex(); slot >= 0; --slot) {
        if (functions.items[slot] != nullptr && !functions.items[slot]->locked &&
            functions.remove(slot) != 0) {
            funcs_saved = false;
        }
    }
}

// Mode 1 makes round brackets square, any other mode does the reverse. Characters are swapped one
// for one, so the length and all positions in the text stay valid.
void Parser::replace_brackets(std::string& text, int mode) {
    for (char& c : text) {
        if (mode == 1) {
            c = c == '(' ? '[' : (c == ')' ? ']' : c);
        } else {
            c = c == '[' ? '(' : (c == ']' ? ')' : c);
        }
    }
}

// The wording turns on the count used: 0 and 1 take "was", 2 and more take "were".
void Parser::argument_count_error(const std::string& name, int required, int used) {
    error_text = qv::formatMessage(
        used > 1 ? "Function ' %s ' requires ' %d ' dependent variables, ' %d ' were used! "
                   "Commas may only be used to separate function parameters or define an "
                   "incremental variable!"
                 : "Function ' %s ' requires ' %d ' dependent variables, ' %d ' was used! "
                   "Commas may only be used to separate function parameters or define an "
                   "incremental variable!",
        {name, std::to_string(required), std::to_string(used)});
    special_exception();
}

// Expects the name to have been read already, since the first token fetched here must be the
// opening bracket. For f(x, y) = x^2 + y it reads names and commas in turn, then the closing
// bracket, '=' and x, and returns true. An empty parameter list gives false, as a closing bracket
// is not a name. The tokens read are not given back, so declare_function starts again at 0.
bool Parser::is_function_declaration() {
    // Besides saving work, this keeps a plain call such as g(i) away from the errors about
    // reserved names below.
    if (work_text.find('=') == std::string::npos) {
        return false;
    }
    get_token();
    if (!token_is("[") && !token_is("(")) {
        return false;
    }
    for (;;) {
        get_token();
        if (token_type == Number && token == "i") {
            special_exception("The character ' %s ' is reserved for the use of complex numbers, "
                              "please use another variable name in your function definition!",
                              token);
        }
        if (token_type != Name) {
            return false;
        }
        if (is_internal_function(token)) {
            special_exception("The variable ' %s ' is currently defined as an internal function, "
                              "please use another variable name in your function definition!",
                              token);
        }
        if (is_constant(token)) {
            special_exception("The variable ' %s ' is currently defined as an internal constant, "
                              "please use another variable name in your function definition!",
                              token);
        }
        get_token();
        if (token_is(",")) {
            continue;
        }
        if (token_is("]") || token_is(")")) {
            get_token();
            if (!token_is("=")) {
                return false;
            }
            // A second '=' makes the statement a comparison: f(x) == 3 is not a declaration.
            get_token();
            return !token_is("=");
        }
        return false;
    }
}

void Parser::declare_function() {
    prog = 0;
    get_token();
    const std::string shortName = token;
    // A running graph or tool replays an expression built from a locked function.
    if (int k = find_function(shortName); k >= 0 && functions.items[k]->locked) {
        special_exception(qv::engine::FunctionLockedError, shortName);
    }
    std::string fullName = token;
    std::vector<std::string> parameters;
    // Brackets are stored square and tokens are joined without blanks, so f(x, y) becomes f[x,y]
    // with the parameters x and y. The loop stops on '=', and the next get_token moves past it
    // into the body.
    for (get_token(); !at_end() && !token_is("="); get_token()) {
        if (token_is("(") || token_is("[")) {
            fullName += '[';
        } else if (token_is(")") || token_is("]")) {
            fullName += ']';
        } else {
            fullName += token;
            if (!token_is(",")) {
                parameters.push_back(token);
            }
        }
    }

    // The body is kept as tokens because the checks below look ahead and go over it more than
    // once.
    std::vector<SavedToken> body;
    for (get_token(); !at_end(); get_token()) {
        body.push_back(copy_token());
    }
    // Only a square bracket counts as a call here, the form that insert_brackets gives to calls in
    // mode 1.
    auto followedByBracket = [&body](std::size_t i) {
        return i + 1 < body.size() && body[i + 1].type == Delimiter && body[i + 1].text == "[";
    };
    auto isName = [&body](std::size_t i, std::string_view name) {
        return body[i].type == Name && body[i].text == name;
    };

    // A parameter must occur in the body as a name: f(x, y) = x^2 is refused because y is not
    // used.
    for (const std::string& parameter : parameters) {
        bool used = false;
        for (std::size_t i = 0; i < body.size() && !used; ++i) {
            used = isName(i, parameter);
        }
        if (!used) {
            error_text = qv::formatMessage(
                "Invalid function declaration, ' %s ' is not a function of ' %s '!",
                {fullName, parameter});
            special_exception();
        }
    }

    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i].type != Name) {
            continue;
        }
        const std::string& name = body[i].text;
        bool isParameter = false;
        for (const std::string& parameter : parameters) {
            isParameter = isParameter || parameter == name;
        }
        // Tested first, because when an existing f is declared again f would pass below as a known
        // function. A call that leads back to f through another function is not seen here; the
        // limits in insert_function stop it.
        if (name == shortName && followedByBracket(i)) {
            special_exception("Function ' %s ' can not be a function of itself!", fullName);
        }
        // A true result also leaves the function in found_lib_function, which supplies the
        // parameter count compared below.
        if (is_library_function(name)) {
            if (!followedByBracket(i)) {
                special_exception("Bracket of type ' [ ' expected for call to function ' %s ' !",
                                  name);
            }
            // Commas count at depth 1 only, the level of the call itself. In g[a, h[b, c]] the
            // second comma lies at depth 2, so one comma is counted and the call has 2 arguments.
            int depth = 0;
            int arguments = 0;
            bool empty = true;
            for (std::size_t j = i + 1; j < body.size(); ++j) {
                const SavedToken& t = body[j];
                bool opens = t.type == Delimiter && (t.text == "[" || t.text == "(");
                bool closes = t.type == Delimiter && (t.text == "]" || t.text == ")");
                if (opens && depth++ == 0) {
                    continue;
                }
                if (closes && --depth == 0) {
                    break;
                }
                if (depth == 1 && t.type == Delimiter && t.text == ",") {
                    ++arguments;
                } else {
                    empty = false;
                }
            }
            // There is one more argument than there are commas, except that g[] has none.
            arguments += empty && arguments == 0 ? 0 : 1;
            if (arguments != found_lib_function->parameter_count) {
                argument_count_error(found_lib_function->short_name,
                                     found_lib_function->parameter_count, arguments);
            }
            continue;
        }
        if (is_function(name) || is_internal_function(name) || is_constant(name) ||
            is_variable(name) || isParameter) {
            continue;
        }
        if (followedByBracket(i)) {
            special_exception("' %s ' is not currently defined as a function!", name);
        }
        // An unknown plain name is an error only when the function has parameters; without them it
        // is left in the body.
        if (!parameters.empty()) {
            special_exception("Variable ' %s ' Has Not Yet Been Defined!", name);
        }
    }

    qv::tokens::TokenJoiner joiner;
    for (const SavedToken& t : body) {
        joiner.add(t.text, t.type);
    }
    const std::string& value = joiner.text();

    // The checks above call is_function, which may have moved the cursor to a function named in
    // the body. This lookup brings it back, and current() and the calls with nullptr below depend
    // on that.
    int k = find_function(shortName);
    if (k < 0) {
        // Created with an empty value, which set_func_value fills below just as for an existing
        // function. The second lookup sets both k and the cursor.
        add_new_function(fullName, "");
        record(DeclareFunction, {}, fullName);
        k = find_function(shortName);
    }
    // An existing function gets here when its parameters change, as when f[x] is declared again as
    // f[x,y]. The name and the parameter list are separate settings, so both are updated.
    if (current(*this)->full_name != fullName) {
        set_func_name(fullName, k);
        set_func_variables(fullName, nullptr);
    }
    record(SelectFunction, {}, fullName);
    set_func_value(value, nullptr);
    record(SetFunctionBody, {}, value);
    var_changed = true;
    func_changed = true;
}
