// A worksheet document for tests: the parts its file keeps (text, parser, font, tool
// parameters, graphs) as a new document has them, message boxes recorded instead of shown,
// and a private folder for its files.
#pragma once

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "tests/support/recordingsink.h"
#include "tests/support/scratchfolder.h"
#include "worksheet/document/documentfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

struct TestDocument {
    std::string text;
    std::unique_ptr<Parser> parser;
    DocumentFont font;
    ToolParameters parameters;
    LinkList<GraphData> graphs;
    KeptDeclarations kept;

    explicit TestDocument(const std::string& libraryFolder)
        : parser(std::make_unique<Parser>(libraryFolder, libraryFolder)) {
        parser->show_inc_vars = true;
    }

    DocumentContent content() { return {text, *parser, font, parameters, graphs, kept}; }
    bool read(const std::string& path, DocumentProgress* progress = nullptr) {
        return DocumentFile(content(), progress).Read(path);
    }
    bool write(const std::string& path, DocumentProgress* progress = nullptr) {
        return DocumentFile(content(), progress).Write(path);
    }
};

class DocumentTest : public ::testing::Test {
protected:
    static std::string fixture(const std::string& name) {
        return std::string(QV_TEST_DATA_DIR) + "/" + name;
    }
    static std::string readFixture(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // A new document; the parser's report of its missing library files is left out.
    std::unique_ptr<TestDocument> newDocument() {
        auto document = std::make_unique<TestDocument>(folder.path() + "/");
        sink.messages.clear();
        return document;
    }

    // Writes `bytes` as a document file and reads it into a new document.
    std::unique_ptr<TestDocument> load(const std::string& bytes, bool expected = true) {
        folder.write("in.qvd", bytes);
        auto document = newDocument();
        EXPECT_EQ(document->read(folder.path("in.qvd")), expected);
        return document;
    }

    // Saves the document and answers the bytes of the file.
    std::string save(TestDocument& document, const std::string& name = "out.qvd") {
        EXPECT_TRUE(document.write(folder.path(name)));
        return folder.read(name);
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const RecordedMessage& message : sink.messages)
            texts.push_back(message.text);
        return texts;
    }

    RecordingSink sink;
    ScratchFolder folder;
};
