// What a built shared object exports and which libraries it needs, as the system's binary
// tools list them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The lines a command prints, each split into its words.
inline std::vector<std::vector<std::string>> commandOutput(const std::string& command) {
    std::vector<std::vector<std::string>> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::istringstream line(buffer);
        std::vector<std::string> words;
        for (std::string word; line >> word;)
            words.push_back(word);
        lines.push_back(words);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return lines;
}

// The names of the functions and objects the shared object defines for others to bind.
inline std::set<std::string> exportedNames(const std::string& path) {
    std::set<std::string> names;
    for (const auto& words : commandOutput("nm -D --defined-only " + path))
        if (!words.empty())
            names.insert(words.back());
    return names;
}

// The libraries the shared object needs, as recorded in it.
inline std::vector<std::string> neededLibraries(const std::string& path) {
    std::vector<std::string> libraries;
    for (const auto& words : commandOutput("readelf -d " + path))
        if (words.size() > 1 && words[1] == "(NEEDED)")
            libraries.push_back(words.back());
    return libraries;
}
