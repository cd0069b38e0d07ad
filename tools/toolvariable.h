// The variable that a tool computation steps through the document's parser: an existing
// variable is saved as it was and gets its value, range, assignment and lock back at the
// end; a variable the document lacks is declared for the run and removed again, so that a
// computation leaves the document's variables as it found them, also after an error.
#pragma once

#include "variable.h"

#include <optional>
#include <string>

class Parser;

class TToolVariable {
public:
    TToolVariable(Parser& parser, std::string name) : Doc(parser), Name(std::move(name)) {}
    ~TToolVariable() { Restore(); }
    TToolVariable(const TToolVariable&) = delete;
    TToolVariable& operator=(const TToolVariable&) = delete;

    // Finds or declares the variable; null when the parser's list refuses a new one.
    Variable* Prepare();
    // The variable while prepared (looked up again, since a computation may pump messages
    // in which the document changes its variables).
    Variable* Get() const;
    bool IsDeclared() const { return !Saved.has_value() && Prepared; }
    // Gives the variable back as it was, or removes a declared one; false when a declared
    // variable could not be removed. Does nothing the second time.
    bool Restore();

private:
    Parser& Doc;
    std::string Name;
    std::optional<Variable> Saved;
    bool Prepared = false;
};
