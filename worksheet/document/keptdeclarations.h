// Declarations of a document file that could not be loaded: a function without a body, a
// variable whose value does not evaluate. The parser cannot hold them, so the document
// keeps them as the file wrote them, and the next save writes them back behind the
// parser's own declarations: opening and saving a document loses none of its entries.
// A name that the parser declares by then is written from the parser only.
#pragma once

#include "platform/win/profile/inidocument.h"

#include <vector>

struct KeptDeclarations {
    std::vector<qv::win::IniEntry> Variables;
    std::vector<qv::win::IniEntry> Functions;
};
