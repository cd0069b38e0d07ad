// The sections of the tool pages' inputs: integration, differentiation, root finder,
// quick calculation, curve fitting, statistical plotting, quick graphs and the matrices.
// Every text input writes its key, an empty value when it holds no text: a missing key
// reads as an empty text, so writing none would make the next save differ from this one
// (the pages keep an input left empty as no text). A missing key reads as the default of its
// table.
#include "worksheet/document/documentfile.h"

#include "engine/graphdata.h"
#include "platform/win/profile/privateprofile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <variant>
#include <vector>

namespace {

using TP = ToolParameters;

// The values that a whole number's control on its page allows.
struct Range {
    // A table row that names no range spans every int, so IntType and QuickGraph2DGraphType are
    // read with no limit beyond int itself.
    int low = INT_MIN;
    int high = INT_MAX;
};
constexpr Range precisions{1, 14}; // significant digits shown
constexpr Range accuracies{0, 100};
constexpr Range coefficientCounts{2, 99};
constexpr Range intervalCounts{2, 99};

// One key of a tool section, tied to the field it is stored in. The kind of member pointer alone
// decides how the key is written and read: a whole number as itself, a text as its value, a switch
// as 1 or 0. A text uses neither `fallback` nor `range`, and a switch ignores `range`.
struct ParameterKey {
    const char* key;
    std::variant<int TP::*, ParameterText TP::*, bool TP::*> member;
    int fallback = 0; // for whole numbers and switches
    Range range{};    // for whole numbers
};

// One section of the file with all that the shared write and read methods need to handle it, so
// that an ordinary input takes only a row in the table. Sections with more than such keys are
// recognised by their position in the table.
struct ToolSection {
    const char* name;
    std::vector<ParameterKey> keys;     // in the order written
    StrDataPnts TP::*dataSet = nullptr; // written behind the keys as data set 1
    const char* dataSetName = nullptr;  // how messages about a damaged data set name it
};

const std::vector<ToolSection>& toolSections() {
    // The position of a section in this list is its index everywhere below. Inserting, removing or
    // moving one shifts those behind it, and `calculusSections`, `rootFinderSection` and
    // `quickGraphSection` must then follow. A section added at the end needs no such change, as
    // the loops run to the size of the list.
    static const std::vector<ToolSection> sections = {
        {"INTEGRATION PARAMETERS",
         {{"IntType", &TP::IntType, 1},
          {"IntPrecision", &TP::IntPrecision, 14, precisions},
          {"IntAccuracy", &TP::IntAccuracy, 20, accuracies},
          {"IntFunc", &TP::IntFunc},
          {"IntXParam", &TP::IntXParam},
          {"IntXLoLimit", &TP::IntXLoLimit},
          {"IntXHiLimit", &TP::IntXHiLimit},
          {"IntYParam", &TP::IntYParam},
          {"IntYLoLimit", &TP::IntYLoLimit},
          {"IntYHiLimit", &TP::IntYHiLimit},
          {"IntZParam", &TP::IntZParam},
          {"IntZLoLimit", &TP::IntZLoLimit},
          {"IntZHiLimit", &TP::IntZHiLimit}}},
        {"DIFFERENTIATION PARAMETERS",
         {{"DiffFunc", &TP::DiffFunc},
          {"DiffVar", &TP::DiffVar},
          {"DiffXo", &TP::DiffXo},
          {"DiffXn", &TP::DiffXn},
          {"DiffIn", &TP::DiffIn},
          {"DiffPrecision", &TP::DiffPrecision, 14, precisions},
          {"DiffDispFunc", &TP::DiffDispFunction, 1},
          {"DiffDispFirstDir", &TP::DiffDispFirstDir, 1},
          {"DiffDispSecondDir", &TP::DiffDispSecondDir, 1},
          {"DiffDispThirdDir", &TP::DiffDispThirdDir, 1}}},
        {"ROOT FINDER PARAMETERS",
         {{"RootFinderFunc", &TP::RootFinderFunc},
          {"RootFinderVar", &TP::RootFinderVar},
          {"RootFinderXo", &TP::RootFinderXo},
          {"RootFinderXn", &TP::RootFinderXn},
          {"RootFinderIn", &TP::RootFinderIn},
          {"RootFinderPrecision", &TP::RootFinderPrecision, 14, precisions}}},
        {"QUICK CALC PARAMETERS",
         {{"QuickCalcFunc", &TP::QuickCalcFunc},
          {"QuickCalcVar", &TP::QuickCalcVar},
          {"QuickCalcXo", &TP::QuickCalcXo},
          {"QuickCalcXn", &TP::QuickCalcXn},
          {"QuickCalcIn", &TP::QuickCalcIn},
          {"QuickCalcPrecision", &TP::QuickCalcPrecision, 14, precisions}}},
        {"CURVE FITTING PARAMETERS",
         {{"DeridUzitingCorrCoeff", &TP::DeridUzitingCorrCoeff},
          {"DeridUzitingPolynomial", &TP::DeridUzitingPolynomial},
          {"DeridUzitingFuncName", &TP::DeridUzitingFuncName},
          {"DeridUzitingPrecision", &TP::DeridUzitingPrecision, 14, precisions},
          {"DeridUzitingNumCoefficients", &TP::DeridUzitingNumCoefficients, 2, coefficientCounts},
          {"DeridUzitingSmoothGraph", &TP::DeridUzitingSmoothGraph, 0}},
         &TP::DeridUzitingData,
         "Curve Fitting Data"},
        {"STAT PLOTTING PARAMETERS",
         {{"StatPlottingPrecision", &TP::StatPlottingPrecision, 14, precisions},
          {"StatPlottingNumIntervals", &TP::StatPlottingNumIntervals, 10, intervalCounts},
          {"StatPlottingSetIntervals", &TP::StatPlottingSetIntervals, 0},
          {"StatPlottingHystogramPlot", &TP::StatPlottingHystogramPlot, 1},
          {"StatPlottingAutoCompute", &TP::StatPlottingAutoCompute, 0},
          {"StatPlottingAutoGraph", &TP::StatPlottingAutoGraph, 0}},
         &TP::StatPlottingData,
         "Stat Plotting Data"},
        {"QUICK GRAPH PARAMETERS",
         {{"QuickGraph2DFunctionFunc", &TP::QuickGraph2DFunctionFunc},
          {"QuickGraph2DFunctionVar", &TP::QuickGraph2DFunctionVar},
          {"QuickGraph2DFunctionXo", &TP::QuickGraph2DFunctionXo},
          {"QuickGraph2DFunctionXn", &TP::QuickGraph2DFunctionXn},
          {"QuickGraph2DFunctionIn", &TP::QuickGraph2DFunctionIn},
          {"QuickGraph2DFunctionVar2", &TP::QuickGraph2DFunctionVar2},
          {"QuickGraph2DFunctionXo2", &TP::QuickGraph2DFunctionXo2},
          {"QuickGraph2DFunctionXn2", &TP::QuickGraph2DFunctionXn2},
          {"QuickGraph2DFunctionIn2", &TP::QuickGraph2DFunctionIn2},
          {"QuickGraph2DGraphType", &TP::QuickGraph2DGraphType, 14},
          {"QuickGraph3DFunctionFunc", &TP::QuickGraph3DFunctionFunc},
          {"QuickGraph3DFunctionVar", &TP::QuickGraph3DFunctionVar},
          {"QuickGraph3DFunctionXo", &TP::QuickGraph3DFunctionXo},
          {"QuickGraph3DFunctionXn", &TP::QuickGraph3DFunctionXn},
          {"QuickGraph3DFunctionIn", &TP::QuickGraph3DFunctionIn},
          {"QuickGraph3DFunctionVar2", &TP::QuickGraph3DFunctionVar2},
          {"QuickGraph3DFunctionXo2", &TP::QuickGraph3DFunctionXo2},
          {"QuickGraph3DFunctionXn2", &TP::QuickGraph3DFunctionXn2},
          {"QuickGraph3DFunctionIn2", &TP::QuickGraph3DFunctionIn2}}},
    };
    return sections;
}

// The list is split here: sections 0 and 1 go with the calculus methods, those from 2 on with the
// math utility methods.
constexpr int calculusSections = 2; // integration and differentiation come first
constexpr int rootFinderSection = 2;
// Counted from 0, so the seventh entry of the list.
constexpr int quickGraphSection = 6;
// Coefficients run from RootFinderXp0 to RootFinderXp99. Writing and reading share the bound, as a
// smaller one in reading would drop the last coefficients.
constexpr int savedCoefficients = 100;
constexpr const char* matrixSection = "MATRIX PARAMETERS";

std::string coefficientKey(int n) {
    return "RootFinderXp" + std::to_string(n);
}

// Row first, both from 0, as in "Value(2,0)". ReadMatrices takes the numbers out of such keys
// again with its own pattern, so the two must change together.
std::string cellKey(int row, int col) {
    return "Value(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

} // namespace

// Writes the section at `index` of the table: its header, the keys in table order, then what the
// table cannot express. The header must come first, because the writer puts each key into the
// section started last.
void DocumentFile::WriteToolSection(int index) {
    const ToolSection& section = toolSections()[index];
    ToolParameters& parameters = content.Parameters;
    writer->Section(section.name);
    for (const ParameterKey& key : section.keys) {
        // `get_if` yields a pointer to the stored member pointer, so `parameters.**number` first
        // dereferences that and then applies `.*` to the parameters.
        if (auto number = std::get_if<int TP::*>(&key.member))
            writer->WriteInt(key.key, parameters.**number);
        else if (auto text = std::get_if<ParameterText TP::*>(&key.member))
            writer->Write(key.key, (parameters.**text).value_or(""));
        else
            writer->WriteInt(key.key, parameters.*std::get<bool TP::*>(key.member) ? 1 : 0);
    }
    // A coefficient that is not there gets no key, and each key carries its own number, so gaps
    // survive: with only 0 and 2 present, RootFinderXp0 and RootFinderXp2 are written.
    if (index == rootFinderSection)
        for (int n = 0; n < savedCoefficients; ++n)
            if (const std::string* coefficient = parameters.GetRootFinderXp(n))
                writer->Write(coefficientKey(n), *coefficient);
    // This type is stored as the string its getter gives and set through a method that can refuse
    // it, so it does not fit the plain members that the table holds.
    if (index == quickGraphSection)
        writer->Write("QuickGraph3DGraphType", parameters.GetQuickGraph3DGraphTypeString());
    if (section.dataSet != nullptr)
        WriteDataSet(parameters.*section.dataSet, 1);
}

// The counterpart of WriteToolSection, driven by the same table. Each table key assigns its field
// even when the file lacks the key, so nothing from before the reading stays in those fields.
void DocumentFile::ReadToolSection(int index) {
    const ToolSection& section = toolSections()[index];
    ToolParameters& parameters = content.Parameters;
    for (const ParameterKey& key : section.keys) {
        // A text is assigned even when empty; the writer gives an empty text and no text the same
        // line. A switch is read as a number, with anything but 0 as on: a missing
        // StatPlottingHystogramPlot takes its fallback 1 and becomes true.
        if (auto number = std::get_if<int TP::*>(&key.member))
            parameters.** number =
                ReadBoundedInt(section.name, key.key, key.fallback, key.range.low, key.range.high);
        else if (auto text = std::get_if<ParameterText TP::*>(&key.member))
            parameters.** text = reader->GetString(section.name, key.key, "");
        else
            parameters.*std::get<bool TP::*>(key.member) =
                ReadBoundedInt(section.name, key.key, key.fallback, INT_MIN, INT_MAX) != 0;
    }
    if (index == rootFinderSection)
        for (int n = 0; n < savedCoefficients; ++n) {
            std::string coefficient = reader->GetString(section.name, coefficientKey(n), "");
            // A missing or empty coefficient is not set, so the entry n keeps what the parameters
            // held before.
            if (!coefficient.empty())
                parameters.SetRootFinderXp(coefficient.c_str(), n);
        }
    if (index == quickGraphSection) {
        const std::string type = reader->GetString(section.name, "QuickGraph3DGraphType", "");
        // The getter is called after the refused set, so the message names the type that is then
        // in force beside the text from the file.
        if (!parameters.SetQuickGraph3DGraphType(type.c_str()))
            ReplacedByDefault(section.name, "QuickGraph3DGraphType", type,
                              parameters.GetQuickGraph3DGraphTypeString());
    }
    // A page without points writes no data set, so a missing one is no damage.
    if (section.dataSet != nullptr && !reader->GetString(section.name, "DataSet1", "").empty()) {
        // ReadDataSet collects in `losses` what it could not keep, and RepairedPoints is called
        // once afterwards with the result, so it must come second.
        GraphLosses losses;
        ReadDataSet(parameters.*section.dataSet, section.name, section.dataSetName, losses, 1);
        RepairedPoints(section.dataSetName, losses);
    }
}

bool DocumentFile::WriteCalculusParameters() {
    Announce("Writing The Integration Parameters", 55);
    for (int index = 0; index < calculusSections; ++index)
        WriteToolSection(index);
    return true;
}

// Writes the sections from the root finder on, then the matrices. Without a matrix no matrix
// section is written at all; ReadMatrices takes the missing count as 0.
bool DocumentFile::WriteMathUtilityParameters() {
    Announce("Writing The Math Utility Parameters", 70);
    const int count = static_cast<int>(toolSections().size());
    for (int index = calculusSections; index < count; ++index)
        WriteToolSection(index);

    const std::vector<QvdMatrix>& matrices = content.Parameters.Matrices;
    if (matrices.empty())
        return true;
    Announce("Writing The Matrix Parameters", 70);
    writer->Section(matrixSection);
    writer->WriteInt("NumberOfMatrices", static_cast<int>(matrices.size()));
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        const QvdMatrix& matrix = matrices[i];
        // Sections are named by position, not by the matrix's name, so two matrices of the same
        // name stay apart. The name is a key inside the section.
        writer->Section("Matrix" + std::to_string(i));
        writer->Write("Name", matrix.name);
        writer->WriteInt("NumRows", matrix.rows);
        writer->WriteInt("NumCols", matrix.cols);
        // A cell without a value gets no key. The size does not depend on it: a 3 by 3 matrix with
        // only cell (0,0) filled writes one cell key and still gives 3 rows and 3 columns.
        for (int row = 0; row < matrix.rows; ++row)
            for (int col = 0; col < matrix.cols; ++col)
                if (const char* cell = matrix.GetStrValue(row, col))
                    writer->Write(cellKey(row, col), cell);
    }
    return true;
}

bool DocumentFile::ReadCalculusParameters() {
    Announce("Reading The Calculus Parameters", 45);
    for (int index = 0; index < calculusSections; ++index)
        ReadToolSection(index);
    return true;
}

bool DocumentFile::ReadMathUtilityParameters() {
    Announce("Reading The Math Utility Parameters", 55);
    const int count = static_cast<int>(toolSections().size());
    for (int index = calculusSections; index < count; ++index)
        ReadToolSection(index);
    ReadMatrices();
    return true;
}

// Appends the file's matrices to the list without clearing it. For each one the cell keys are
// scanned first, because the largest cell position decides whether the stated size is believed;
// only then is the matrix built and filled.
void DocumentFile::ReadMatrices() {
    const int count = ReadBoundedInt(matrixSection, "NumberOfMatrices", 0, 0, INT_MAX);
    if (count <= 0)
        return;
    Announce("Reading The Defined Matrices", 55);
    // Every matrix has a section of its own, so a count beyond the file's sections is
    // damage, not matrices.
    const int limit = std::min<int>(count, static_cast<int>(reader->SectionCount()));
    // A matrix holds all its cells whatever its size, so the list is made as large as the
    // matrices present once and each is built in its place: growing it copied every matrix
    // read so far each time.
    std::vector<QvdMatrix>& matrices = content.Parameters.Matrices;
    std::size_t present = 0;
    // Numbers without a section are passed over here and in the loop below alike. With a count of
    // 3 and only Matrix0 and Matrix2 in the file, room for two is reserved, and the second takes
    // the next place in the list.
    for (int i = 0; i < limit; ++i)
        present += reader->HasSection("Matrix" + std::to_string(i)) ? 1 : 0;
    matrices.reserve(matrices.size() + present);
    for (int i = 0; i < limit; ++i) {
        const std::string section = "Matrix" + std::to_string(i);
        if (!reader->HasSection(section))
            continue;
        // The rows and columns that the matrix's cells fill.
        int filled[2] = {0, 0};
        for (const qv::win::IniEntry& entry : reader->Entries(section)) {
            int row = 0, col = 0;
            char close = 0;
            // All three conversions must succeed, which rules out keys such as "Name" and a cell
            // key that ends before its bracket. The bounds keep a stray large position from asking
            // for a matrix beyond MaxSize.
            if (std::sscanf(entry.key.c_str(), "Value(%d,%d%c", &row, &col, &close) == 3 &&
                close == ')' && row >= 0 && col >= 0 && row < QvdMatrix::MaxSize &&
                col < QvdMatrix::MaxSize) {
                // Positions count from 0, so the size needed is the highest position plus one:
                // cells (0,4) and (2,1) need 3 rows and 5 columns.
                filled[0] = std::max(filled[0], row + 1);
                filled[1] = std::max(filled[1], col + 1);
            }
        }
        const std::string name = reader->GetString(section, "Name", "");
        // A size that cannot be right is taken from the cells, so that none of them is lost:
        // the file holds cells only within the size it gives, so a smaller size (0 rows of
        // a matrix that has cells) is damage too.
        auto size = [&](const char* key, int cellsNeed) {
            // `Value` tells a missing key from an empty one. A missing size gives MaxSize without
            // a notice, while an empty one goes on to the check below.
            const std::optional<std::string> text = reader->Value(section, key);
            if (!text)
                return QvdMatrix::MaxSize;
            const std::optional<int> value = qv::win::profileInteger(*text);
            // With cells filling 3 rows, NumRows=5 is kept, whereas NumRows=2, a number above
            // MaxSize or a text that is no number is reported and becomes 3. A matrix without
            // cells accepts 0, and a bad size then becomes 0.
            if (value && *value >= cellsNeed && *value <= QvdMatrix::MaxSize)
                return *value;
            Repaired("[" + section + "] " + key + "=" + *text + " of matrix \"" + name +
                     "\" cannot be right; the " + std::to_string(cellsNeed) +
                     " that its cells fill are used.");
            return cellsNeed;
        };
        const int rows = size("NumRows", filled[0]);
        const int cols = size("NumCols", filled[1]);
        // `matrix` refers into the list, so nothing may be appended while it is in use; the next
        // append comes only in the next round.
        QvdMatrix& matrix = matrices.emplace_back(name.c_str(), rows, cols);
        for (int row = 0; row < matrix.rows; ++row)
            for (int col = 0; col < matrix.cols; ++col) {
                // A cell that is missing or empty is not set and keeps what the constructor gave
                // it.
                std::string cell = reader->GetString(section, cellKey(row, col), "");
                if (!cell.empty())
                    matrix.SetStrValue(row, col, cell.c_str());
            }
    }
}
