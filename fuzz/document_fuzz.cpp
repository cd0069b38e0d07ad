// Feeds arbitrary bytes to the worksheet document reader as a document file, read into a
// new document's parts (text, parser, font, tool parameters, graphs). When the reading
// succeeds the document is saved once, so the writer meets whatever the reader let in.
// Any crash, leak, hang or uncaught exception is a finding.
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "worksheet/document/documentfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A private folder for the document and its saved copy, made once per run.
const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/qvdocfuzz.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern + "/";
    }();
    return folder;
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
    std::string text;
    Parser parser(QV_FUZZ_LIBRARY_FOLDER, QV_FUZZ_USER_FOLDER);
    DocumentFont font;
    ToolParameters parameters;
    LinkList<GraphData> graphs;
    KeptDeclarations kept;
    DocumentContent content{text, parser, font, parameters, graphs, kept};
    if (DocumentFile(content).Read(in))
        DocumentFile(content).Write(scratchFolder() + "saved.qvd");
    return 0;
}
