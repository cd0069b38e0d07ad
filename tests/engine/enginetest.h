// A parser for tests: its library folder is a scratch folder holding the library files the
// test writes (none unless it writes them), message boxes are recorded instead of shown,
// and each line's outcome reads as its answer text or, after an error, "! " and the error.
#pragma once

#include "engine/parser.h"
#include "tests/support/recordingsink.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One line and what it must give.
struct LineCase {
    std::string line;
    std::string expected;
};

inline std::ostream& operator<<(std::ostream& out, const LineCase& c) {
    return out << '"' << c.line << "\" -> \"" << c.expected << '"';
}

class EngineTest : public ::testing::Test {
protected:
    // Without library files the parser reports both missing; tests start with no box.
    EngineTest() { sink.messages.clear(); }

    // The shipped function library, for tests of its functions.
    static std::string shippedLibraryFolder() {
        return std::string(QV_SOURCE_DIR) + "/data/Library/";
    }

    // Writes the two library files into the scratch folder and builds the parser on them.
    void useLibraries(const std::string& shipped, const std::string& user) {
        folder.write("lib/Quarvel.lib", shipped);
        folder.write("user/QuarvelUser.lib", user);
        parser = std::make_unique<Parser>(folder.path("lib") + "/", folder.path("user") + "/");
    }

    // The answer of a line (with the " = " prefix), or "! " and the error text.
    std::string run(const std::string& line, bool fraction = false) {
        std::string answer = parser->eval_exp(line, true, true, fraction);
        return parser->IsAnError() ? "! " + parser->GetLastError() : answer;
    }

    // Records `line` as the graphs and tools do and answers its number.
    int record(const std::string& line) {
        parser->equation = parser->equations.add();
        parser->ClearLastError();
        parser->mapping = true;
        parser->eval_exp(line, true, true, false);
        EXPECT_FALSE(parser->IsAnError()) << line << ": " << parser->GetLastError();
        return parser->equations.count();
    }

    // Runs each line on the same parser and compares its outcome.
    void expectLines(const std::vector<LineCase>& cases, bool fraction = false) {
        for (const LineCase& c : cases) {
            EXPECT_EQ(run(c.line, fraction), c.expected) << "line: " << c.line;
        }
    }

    RecordingSink sink;
    ScratchFolder folder;
    std::unique_ptr<Parser> parser =
        std::make_unique<Parser>(folder.path() + "/", folder.path() + "/");
};
