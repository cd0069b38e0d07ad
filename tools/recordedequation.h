// An expression that a tool page records once in the document's parser as an instruction
// list and replays for every point of its computation; deleted again at the end.
#pragma once

#include <string>

class Parser;

namespace qv::tools {

class RecordedEquation {
public:
    RecordedEquation() = default;
    RecordedEquation(const RecordedEquation&) = delete;
    RecordedEquation& operator=(const RecordedEquation&) = delete;
    ~RecordedEquation() { Delete(); }

    // Records `expression` (a document function `functionIndex` first gets back its stored
    // body). False, with the parser's error kept and nothing recorded, when it fails.
    bool Record(Parser& parser, const std::string& expression, int functionIndex);
    // The equation's number in the parser's list (from 1); 0 when none is recorded.
    int Index() const { return index; }
    // Whether the recording took the square root of a real number.
    bool TookRealRoot() const { return realRoot; }
    void Delete();

private:
    Parser* parser = nullptr;
    int index = 0;
    bool realRoot = false;
};

} // namespace qv::tools
