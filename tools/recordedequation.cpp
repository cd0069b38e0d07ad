#include "tools/recordedequation.h"

#include "engine/parser.h"

namespace qv::tools {

bool RecordedEquation::Record(Parser& document, const std::string& expression, int functionIndex) {
    Delete();
    if (functionIndex >= 0)
        document.reset_func_modvalue(functionIndex);
    index = document.record_equation(expression, true, false);
    if (index == 0)
        return false; // refused: the parser is busy, nothing was recorded
    parser = &document;
    realRoot = document.real_root_taken;
    if (!document.IsAnError())
        return true;
    Delete(); // the error stays for the caller to show
    return false;
}

void RecordedEquation::Delete() {
    if (!parser || index == 0)
        return;
    if (index <= parser->equations.count())
        parser->delete_equation(index);
    parser = nullptr;
    index = 0;
}

} // namespace qv::tools
