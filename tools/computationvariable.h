// The variable that a tool page's computation steps: found in the document's parser, or
// declared there for the run (value 0) when the document lacks it. Restore gives it back
// as it was: a declared variable is removed again (unless the user declared it meanwhile:
// it is marked temporary until then); an existing one gets back its range, number of
// points and value. While taken, an existing variable keeps what it was as its declaration
// (Variable::declared), which a document saved meanwhile holds. The lock while it is
// stepped is the computation's (engine/computationlock.h).
#pragma once

#include "numerics/complex.h"

#include <string>

class Parser;
class Variable;

namespace qv::tools {

class ComputationVariable {
public:
    ComputationVariable() = default;
    ComputationVariable(const ComputationVariable&) = delete;
    ComputationVariable& operator=(const ComputationVariable&) = delete;

    // Finds or declares `name`; false when the parser refuses a new variable.
    bool Take(Parser& parser, const std::string& name);
    bool IsTaken() const { return parser != nullptr; }
    bool IsDeclared() const { return declared; }
    const std::string& Name() const { return name; }
    // The parser's variable while taken, else null.
    Variable* Get() const;
    // Gives the variable back (nothing when it is not taken); false when a declared
    // variable could not be removed.
    bool Restore();

private:
    Parser* parser = nullptr;
    std::string name;
    bool declared = false;
    bool kept = false; // this run kept the existing variable's declaration
    Complex value;
    bool ranged = false;
    Complex low, high;
    long points = 0;
};

} // namespace qv::tools
