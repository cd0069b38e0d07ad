// A document file whose declarations and graphs cannot be loaded: variables whose value
// does not evaluate, functions without a body and graphs whose axis variable does not
// evaluate. A reader must keep each one as written, name them all in one notice and save
// them back.
#pragma once

#include <string>
#include <string_view>

struct BadEntries {
    int variables = 0;
    int functions = 0;
    int graphs = 0;
    std::string_view variableValue = "1+"; // what each variable is set to
};

inline std::string badEntriesDocument(std::string_view text, const BadEntries& bad) {
    std::string file = std::string(text) + "\r\n[DECLARED VARIABLES]\r\n";
    for (int i = 0; i < bad.variables; ++i)
        file += "v" + std::to_string(i) + "=" + std::string(bad.variableValue) + "\r\n";
    file += "[DECLARED FUNCTIONS]\r\n";
    for (int i = 0; i < bad.functions; ++i)
        file += "f" + std::to_string(i) + "[x]=\r\n";
    file += "[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\n";
    for (int i = 1; i <= bad.graphs; ++i)
        file += "Graph" + std::to_string(i) + "=G" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= bad.graphs; ++i)
        file +=
            "[Graph" + std::to_string(i) + "]\r\nFunction1=k[x]=x\r\nXAxisVariable=x(0,q+,5)\r\n";
    return file;
}
