// Declarations of a document file that could not be loaded: a function without a body, a
// variable whose value does not evaluate. The parser cannot hold them, so the document
// keeps them as the file wrote them, and the next save writes them back in their place
// among the parser's own declarations: opening and saving a document loses none of its
// entries and moves none. An entry goes once the user declares or deletes its name in the
// open document; a kept variable that evaluates after the user declared what it needs is
// declared then.
#pragma once

#include "platform/win/profile/inidocument.h"

#include <optional>
#include <string>
#include <vector>

class Parser;

struct KeptEntry {
    qv::win::IniEntry entry;
    // The name of the declaration that loaded last above it in the file, empty when none
    // did: the writer puts the entry back right behind that one.
    std::string after;
    // What the parser held under its name when the entry was last looked at (no value: no
    // such declaration); when that changes, the user declared or deleted the name.
    std::optional<std::string> found;
};

class KeptDeclarations {
public:
    std::vector<KeptEntry> Variables;
    std::vector<KeptEntry> Functions;

    void KeepVariable(const qv::win::IniEntry& entry, std::string after);
    void KeepFunction(const qv::win::IniEntry& entry, std::string after);
    // Notes what each entry's name stands for now; called once the file is read.
    void Settle(Parser& parser);
    // Drops the entries whose name the parser declares or deletes since they were settled.
    void DropRedeclared(Parser& parser);
    // After a statement of the user: drops what DropRedeclared drops, declares the kept
    // variables that evaluate now (in file order), and settles the rest. True when a kept
    // variable was declared.
    bool UserChanged(Parser& parser);
};

// Declares a variable entry of a document file, "name=value" or "name=value (low,high,
// points,increment)", silently. When it does not evaluate the parser's variables are as
// they were before: a variable it had is not left half changed, a new one not left behind.
bool DeclareVariableEntry(Parser& parser, const qv::win::IniEntry& entry);
