#include "fitmodlibrary.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace {

// The lines a command prints, each split into its words.
std::vector<std::vector<std::string>> commandOutput(const std::string& command) {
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

TEST(FitmodExports, ExportsExactlyItsFunctionsAndNeedsNoQt) {
    std::set<std::string> exported;
    for (const auto& words : commandOutput(std::string("nm -D --defined-only ") + QV_FITMOD_PATH))
        if (!words.empty())
            exported.insert(words.back());
    const std::set<std::string> expected = {"QNInit",
                                            "QNExit",
                                            "QNSetDataSize",
                                            "QNSetNumCoeff",
                                            "QNSetDataPoint",
                                            "QNGetCoefValue",
                                            "QNGetCorrCoeff",
                                            "QNGetErrorMsg",
                                            "QNCompute",
                                            "DllGetClassObject",
                                            "DllCanUnloadNow",
                                            "DllRegisterServer",
                                            "DllUnregisterServer"};
    EXPECT_EQ(exported, expected);

    for (const auto& words : commandOutput(std::string("readelf -d ") + QV_FITMOD_PATH)) {
        if (words.size() > 1 && words[1] == "(NEEDED)") {
            EXPECT_EQ(words.back().find("Qt"), std::string::npos) << words.back();
        }
    }
}

} // namespace
