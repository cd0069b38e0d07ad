// Feeds arbitrary bytes to the worksheet document reader as a document file, read into a
// new document's parts (text, parser, font, tool parameters, graphs, kept declarations).
// When the reading succeeds the document is saved, so the writer meets whatever the reader
// let in, and the saved file is read and saved again: it must come out the same (what the
// writer wrote reads back identically). Any crash, leak, hang, uncaught exception or second
// save that differs is a finding.
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "fuzz/scratchfolder.h"
#include "worksheet/document/documentfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

const std::string& scratchFolder() {
    static const qv::fuzz::ScratchFolder folder("qvdocfuzz");
    return folder.path();
}

// Reads the file into a new document and saves it to `saved`; the saved bytes, or none
// when the reading failed.
std::optional<std::string> readAndSave(const std::string& in, const std::string& saved) {
    std::string text;
    Parser parser(QV_FUZZ_LIBRARY_FOLDER, QV_FUZZ_USER_FOLDER);
    DocumentFont font;
    ToolParameters parameters;
    LinkList<GraphData> graphs;
    KeptDeclarations kept;
    DocumentContent content{text, parser, font, parameters, graphs, kept};
    if (!DocumentFile(content).Read(in) || !DocumentFile(content).Write(saved))
        return std::nullopt;
    std::ifstream file(saved, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = scratchFolder() + "in.qvd";
    if (std::FILE* file = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        std::abort();
    }
    const std::string saved = scratchFolder() + "saved.qvd";
    const std::optional<std::string> first = readAndSave(in, saved);
    if (first && readAndSave(saved, scratchFolder() + "again.qvd") != first)
        std::abort();
    return 0;
}
