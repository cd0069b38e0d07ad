// The worksheet document file (.qvd): the worksheet text, then INI-format sections with
// the document's declared variables and functions, its display formats and angle unit
// (SETUP), its font, the last inputs of its tool pages and its graph definitions.
//
// A document's parts have different keepers (the math editor keeps the text, the parser
// and the tool parameters, the document frame the font, the document window the graphs),
// so DocumentFile reads into and writes from references to them. Write builds the whole
// file in memory and replaces the old one only when everything was built, through a
// temporary file in the same folder: a failed or cancelled save leaves the old document
// as it was. Read hands the text over only when every section was read.
//
// One class in several files: documentfile.cpp (Read, Write, the text), and one file each
// for the declarations, the setup and font, the tool parameters, and the graphs.
#pragma once

#include "numerics/linkedlist.h"
#include "platform/win/profile/textdecoding.h"
#include "worksheet/document/boundedvalue.h"
#include "worksheet/document/documentfont.h"
#include "worksheet/document/documentsections.h"
#include "worksheet/document/keptdeclarations.h"
#include "worksheet/document/toolparameters.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GraphData;
class GraphNote;
class IniFile;
class Parser;
class StrDataPnts;
struct DecodedDocument;

// How a running save or load shows how far it has come (a text line and a percentage)
// and learns that the user cancelled it. The default shows nothing and never cancels.
class DocumentProgress {
public:
    virtual ~DocumentProgress() = default;
    virtual void SetText(const std::string& line) {}
    virtual void SetPercent(int percent) {}
    virtual bool Cancelled() { return false; }
};

// What a document file keeps, each part held by its keeper.
struct DocumentContent {
    std::string& Text; // the worksheet text, every line break a CR LF
    Parser& parser;    // declarations, display formats, angle unit
    DocumentFont& Font;
    ToolParameters& Parameters;
    LinkList<GraphData>& Graphs;
    KeptDeclarations& Kept; // declarations that could not be loaded
};

class DocumentFile {
public:
    explicit DocumentFile(DocumentContent content, DocumentProgress* progress = nullptr);
    ~DocumentFile();
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    // Loads the document file into a content that still holds a new document's values:
    // declares its variables and functions in the parser, sets the parser's formats and
    // angle unit, the font and the tool parameters, appends its graphs to the graph list,
    // and, when every section was read, makes the worksheet text the content's text.
    // The first graph of the list then becomes the document's current graph (the keeper
    // of the graphs does that). Damaged or missing values take their defaults; what could
    // not be loaded is told in one repaired notice and reading goes on: a declaration or an
    // axis variable that does not evaluate, and a function without a body, are kept as
    // written (in Kept, and in the graph) so that the next save writes them back. A UTF-16
    // file is decoded, a byte that is not part of UTF-8 is read in the Western set, null
    // and control characters are left out (documentdecoding.h). False when the file cannot
    // be read (reported in a box) or the user cancelled; what was declared before stays.
    // A file that holds something of which nothing could be read (no section of a
    // document, and most of it left out: MostLeftOut) is told so in its own notice instead
    // of the repaired one. A file whose reading is not one the program may write over
    // (qv::win::readingDoubt: bytes left out or replaced, such as binary data, null and
    // control characters, UTF-16 units that stand for no character; UTF-8 mixed with
    // Western bytes; a file read in two forms; UTF-16 found without a mark) is not to be
    // written back by a plain save, and its notice says so where it has one; SaveAsksName
    // then tells the keeper of the file's name, and Doubt why.
    bool Read(const std::string& path);
    // After Read: nothing of the file could be read.
    bool NothingRead() const { return nothingRead; }
    // After Read: the file is not to be written back unless the user names it: the reading
    // left out or replaced some of its bytes, or took them in a form the file does not
    // declare, and what the document holds now would be written over them.
    bool SaveAsksName() const { return doubt != qv::win::ReadingDoubt::none; }
    // After Read: why (none when a plain save may write the file over).
    qv::win::ReadingDoubt Doubt() const { return doubt; }

    // Saves the content to `path`. False, after message 21805 (or 21816 for a file that
    // is read only), when the path is empty, the file cannot be replaced or the user
    // cancelled; the file on disk is then unchanged. On success the parser's variables
    // and functions count as saved.
    bool Write(const std::string& path);
    // The progress line of a save.
    static constexpr const char* SavingLine = "Saving File...";

private:
    DocumentContent content;
    DocumentProgress defaultProgress;
    DocumentProgress& progress;
    std::unique_ptr<SectionWriter> writer; // while Write runs
    std::unique_ptr<SectionReader> reader; // while Read runs
    // While Write runs: the text holds a line that reads like a section header, so both
    // declaration headers are written, even empty, to mark where the text ends.
    bool markTextEnd = false;
    // While Read runs: what a damaged file lost or had replaced, one line each, shown
    // together in one message when the reading ends.
    std::vector<std::string> repairs;
    bool nothingRead = false;
    qv::win::ReadingDoubt doubt = qv::win::ReadingDoubt::none;
    void Repaired(std::string what);
    // Notes an entry of the file that could not be loaded and is kept as written: `kind`
    // names what it is, `why` what is wrong with it.
    void NotLoaded(std::string_view kind, const qv::win::IniEntry& entry, std::string_view why);
    // Notes a value of the file that cannot be right and was replaced by its default.
    void ReplacedByDefault(std::string_view section, std::string_view key, const std::string& value,
                           const std::string& fallback);
    // A whole number of the file within [low, high]; the default when the key is missing,
    // and, noted as repaired, when the value lies outside.
    int ReadBoundedInt(std::string_view section, std::string_view key, int fallback, int low,
                       int high);
    // A finite real of the file within [low, high], read the same way.
    double ReadBoundedReal(std::string_view section, std::string_view key, double fallback,
                           double low, double high);
    // A colour of the file; the default when the key is missing, and, noted as repaired,
    // when the value is no colour.
    COLORREF ReadColor(std::string_view section, std::string_view key, COLORREF fallback);
    // The reader of a section's keys, and the note of a value replaced there, for the
    // bounded reads.
    qvdoc::KeyReader KeysOf(std::string_view section);
    qvdoc::Replaced ReplacedIn(std::string_view section);
    // Notes what a damaged file lost: the binary bytes left out behind its sections
    // (`binaryTail` of them), the sections it was cut short in or before.
    void CheckComplete(std::string_view file, std::size_t textEnd, std::size_t binaryTail);
    // Notes what decoding the file's bytes changed: a UTF-16 file, bytes read in the
    // Western set, null and control characters left out.
    void RepairedDecoding(const DecodedDocument& decoded);

    // Runs the section writers or readers in order while each succeeds, setting the
    // overall percentage after each.
    struct Step {
        bool (DocumentFile::*run)();
        int percent;
    };
    bool RunSteps(std::initializer_list<Step> steps);
    void Announce(std::string_view line, int percent);
    void SetPercent(int percent);
    bool Cancelled();
    // Read's first part: the file's bytes made the program's text, the end of its worksheet
    // text found (`textEnd`) and its sections parsed into `reader`. None when the file cannot
    // be read (told in a box) or the user cancelled.
    std::optional<DecodedDocument> Prepare(const std::string& path, std::size_t& textEnd);
    // While a file of `fileSize` bytes is prepared, asked between pieces of
    // qv::win::bytesBetweenStopAsks bytes: moves the gauge on and answers whether the user
    // cancelled.
    bool StopPreparing(std::size_t fileSize);
    static constexpr int kPreparedPercent = 10; // the gauge once the file is prepared
    std::size_t preparedPieces = 0;

    // Section writers, run in this order; each returns false when the user cancelled.
    // Name and value of declaration k of a parser table; no name past the last one.
    using DeclarationAt = std::function<std::pair<const std::string*, const std::string*>(int k)>;
    // The declarations with the kept ones in their places among them.
    bool WriteDeclarations(std::string_view section, std::string_view line, int percent,
                           const DeclarationAt& declaration, const std::vector<KeptEntry>& kept);
    bool WriteVariables();
    bool WriteFunctions();
    bool WriteSettings();
    bool WriteFont();
    bool WriteCalculusParameters();
    bool WriteMathUtilityParameters();
    bool WriteGraphs();
    // Data set number k, into the section being written; nothing for a set without a name.
    void WriteDataSet(StrDataPnts& set, int k);

    // Section readers, run in this order; each returns false only when the user cancelled.
    bool ReadVariables();
    bool ReadFunctions();
    bool ReadSettings();
    bool ReadFont();
    bool ReadCalculusParameters();
    bool ReadMathUtilityParameters();
    bool ReadGraphs();
    // What of one graph could not be loaded: the numbers of data sets without a name and
    // of notes without their text or a position, and the point values that do not
    // evaluate.
    struct GraphLosses {
        std::vector<std::string> unnamedSets;
        std::vector<std::string> notes;
        std::vector<std::string> points;
    };
    // Fills `set` from data set number k of `section`, noting in `losses` what is lost.
    void ReadDataSet(StrDataPnts& set, std::string_view section, std::string_view graphName,
                     GraphLosses& losses, int k);
    // Notes the point values of `losses` that do not evaluate; `owner` names their graph.
    void RepairedPoints(std::string_view owner, const GraphLosses& losses);
    void ReadNote(GraphNote& note, std::string_view section, GraphLosses& losses, int n);

    void WriteToolSection(int index);
    void ReadToolSection(int index);
    void ReadMatrices();
    bool ReadGraph(GraphData& graph, const std::string& section, int share, int& percent);
};

// Fills the parser's display formats and angle unit from section "PARSER OPTIONS" of the
// settings file, with the keys, defaults and readings of a document's SETUP section: a new
// document starts from them, a document file's SETUP then overrides them.
bool ReadGlobalSettings(const IniFile& settings, Parser& parser);
