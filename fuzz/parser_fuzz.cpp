// Feeds arbitrary text to a fresh parser: each line is one statement, evaluated in turn on
// the same parser so that definitions meet their calls. Every third line is recorded as an
// equation and, when that worked, replayed; the lines alternate the angle mode, the fraction
// display, flag variables and the negative root, and each line is also searched for a name. The
// shipped function library and a user library of this folder (with functions that call each other)
// are in reach. Any crash, leak, hang or uncaught exception is a finding.
#include "engine/parser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Parser parser(QV_FUZZ_LIBRARY_FOLDER, QV_FUZZ_USER_FOLDER);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int index = 0;
    for (std::size_t start = 0; start <= text.size(); ++index) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        parser.angle_mode = index % 2;
        parser.allow_flag_vars = index % 4 == 3;
        parser.set_neg_sqrt(index % 5 == 4);
        const bool recording = index % 3 == 2;
        if (recording) {
            parser.equation = parser.equations.add();
            parser.ClearLastError();
            parser.mapping = true;
        }
        Complex value;
        parser.eval_exp(line, value, true, true, index % 2 == 1);
        if (recording && !parser.IsAnError()) {
            parser.solve_equation(parser.equations.count(), false, true, false);
        }
        parser.GetLastError();
        parser.find_token(line, "x");
    }
    return 0;
}
