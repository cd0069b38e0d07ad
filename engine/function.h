// A user-defined or library function: its full name with the parameter list in square
// brackets (f[x,y]), its body, and a working copy of the body into which the arguments of
// a call are put.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Function {
public:
    int line_width = 1;
    int color = 0; // black
    bool color_set = false;
    std::string full_name;  // f[x,y]
    std::string short_name; // f
    std::vector<std::string> parameters;
    std::size_t parameter_cursor = 0;
    std::string value;         // the body; empty when there is none
    std::string working_value; // the body with a call's arguments put in
    std::string name_value_text;
    std::string label;
    int parameter_count = 0;
    // A running graph or tool replays an expression built from this function: it may not
    // be redefined or deleted meanwhile.
    bool locked = false;

    Function(std::string_view fullName, std::string_view body);

    // Full name, short name and parameters, in that order.
    void SetFuncName(std::string_view fullName);
    void SetFuncFullName(std::string_view text);
    // The part of the text before '[' (the whole text without one).
    void SetFuncShortName(std::string_view text);
    // The names between '[' and ']' of a full name, split at ',' and ']'.
    void SetFuncVariables(std::string_view fullName);

    // With restart the first parameter name, else the next; empty after the last.
    std::string GetFuncVariable(bool restart);
    // Parameter k counted from 1; the last one for k outside 1..parameter_count.
    std::string GetFuncVariable(int k) const;
    bool IsFuncVariable(std::string_view name) const;

    // Replaces the body and its working copy.
    void SetFuncValue(std::string_view text);
    // Puts `argument` for the uses of parameter k (from 1) in the working copy; true when
    // one was replaced or the argument is the parameter's own name; false for k < 0.
    bool ModFuncValue(int k, std::string_view argument);
    // Puts arguments[j] for every use of parameter j + 1 in one pass over the working
    // copy, so that an argument is never searched again for a later parameter. Empty
    // arguments and those beyond the parameters are not put in. Answers for each
    // parameter whether a use of it was replaced.
    std::vector<bool> SubstituteParameters(const std::vector<std::string>& arguments);
    void ResetModFuncValue();
    void SetFuncLabel(std::string_view text);
    // "full name = body"; empty when either is missing.
    const std::string& GetFuncFullNameAndValue();

    // True when the parameter `name` is used at `pos` of `text`: the name stands there as
    // a whole name (what follows up to the next delimiter is exactly the name) and what
    // comes before it, after a run of digits and points, is a delimiter, a digit or the
    // start. So in 2x, (x and x+1 the x is used; in ax, x2 and a2x it is not.
    static bool IsParameterUse(std::string_view text, std::size_t pos, std::string_view name);
};
