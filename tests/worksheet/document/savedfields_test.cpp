// Two properties of the document file, each tried on many generated inputs of a fixed
// seed:
// - what a document holds comes back the same: random content, every character from
//   U+0001 to U+00FF and some beyond, is put into every saved text field, written, read
//   again and compared field by field. Characters that no file keeps (control characters
//   other than tab and the text's line breaks) are those that the edit fields leave out
//   when they are typed or pasted; the writer leaves them out too, so they are expected
//   to be missing, and nothing else.
// - reading is a fixed point after one save: any bytes, read and saved, give a file that
//   reads and saves again to the same bytes.
#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/utf8encoding.h"
#include "tests/worksheet/document/documenttest.h"

#include <algorithm>
#include <random>

namespace {

class SavedFields : public DocumentTest {
protected:
    std::mt19937 random{20261216};

    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    }

    enum class Breaks { none, crlf };
    // Up to `longest` characters: mostly U+0001 to U+00FF, some that INI lines and the
    // reader treat specially, some beyond one byte of UTF-8; with `breaks`, CR LF too.
    std::string text(std::size_t longest, Breaks breaks, bool bars = true) {
        static constexpr char32_t special[] = {'=', '[', ']', '"', ' ', '\t', ';', '|'};
        static constexpr char32_t wide[] = {0x20AC, 0x03C0, 0x1F600, 0x00E4, 0xFFFD, 0x2028};
        std::string result;
        const std::size_t length = below(longest + 1);
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t kind = below(20);
            char32_t c = kind < 14   ? char32_t(1 + below(0xFF))
                         : kind < 17 ? special[below(std::size(special))]
                                     : wide[below(std::size(wide))];
            if (c == '|' && !bars)
                c = '!';
            if (breaks == Breaks::crlf && kind == 19) {
                result += "\r\n";
                continue;
            }
            qv::win::appendUtf8(result, c);
        }
        return result;
    }

    // What an edit field keeps of `typed`: no unstorable character; a one-line field
    // holds no line break (a pasted one becomes a blank), a field of lines holds each as
    // CR LF.
    static std::string kept(std::string typed, Breaks breaks) {
        qv::win::dropUnstorable(typed);
        std::string field;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            const char c = typed[i];
            if (c != '\r' && c != '\n')
                field += c;
            else if (breaks == Breaks::none)
                field += ' ';
            else if (c == '\n' || i + 1 == typed.size() || typed[i + 1] != '\n')
                field += "\r\n";
        }
        return field;
    }
};

// The first line where two files differ, and that line of each.
std::string firstDifference(const std::string& a, const std::string& b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (inA == a.end() && inB == b.end())
        return "";
    auto line = [](const std::string& file, std::size_t at) {
        const std::size_t start = file.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        return file.substr(from, file.find('\n', at) - from);
    };
    const auto at = static_cast<std::size_t>(inA - a.begin());
    return line(a, at) + " | " + line(b, at);
}

using Text = std::optional<std::string> ToolParameters::*;
constexpr Text toolTexts[] = {
    &ToolParameters::IntFunc,
    &ToolParameters::IntXParam,
    &ToolParameters::IntXLoLimit,
    &ToolParameters::IntZHiLimit,
    &ToolParameters::DiffFunc,
    &ToolParameters::DiffIn,
    &ToolParameters::RootFinderFunc,
    &ToolParameters::RootFinderXo,
    &ToolParameters::QuickCalcFunc,
    &ToolParameters::QuickCalcVar,
    &ToolParameters::DeridUzitingPolynomial,
    &ToolParameters::DeridUzitingFuncName,
    &ToolParameters::QuickGraph2DFunctionFunc,
    &ToolParameters::QuickGraph2DFunctionIn2,
    &ToolParameters::QuickGraph3DFunctionFunc,
    &ToolParameters::QuickGraph3DFunctionXn2,
};

TEST_F(SavedFields, EveryTextFieldReadsBackAsItWasKept) {
    for (int model = 0; model < 150; ++model) {
        // The content as typed or pasted, and what the fields kept of it.
        const std::string worksheet = text(200, Breaks::crlf);
        std::vector<std::string> single;
        for (int k = 0; k < 9 + static_cast<int>(std::size(toolTexts)); ++k)
            single.push_back(text(40, Breaks::none));
        const std::string note = "n" + text(60, Breaks::crlf, false); // a note has a text

        auto document = newDocument();
        document->text = kept(worksheet, Breaks::crlf);
        GraphData* graph = document->graphs.add();
        graph->SetName(kept(single[0], Breaks::none).c_str());
        graph->SetHeader(kept(single[1], Breaks::none).c_str(), true);
        graph->SetFooter(kept(single[2], Breaks::none).c_str(), true);
        graph->SetXAxisTitle(kept(single[3], Breaks::none).c_str(), true);
        graph->SetYAxisTitle(kept(single[4], Breaks::none).c_str(), true);
        graph->SetZAxisTitle(kept(single[5], Breaks::none).c_str(), true);
        auto* function = new Function("f[x]", kept(single[6], Breaks::none));
        function->SetFuncLabel(kept(single[7], Breaks::none));
        graph->Functions.add(function);
        StrDataPnts* set = graph->DataSets.add();
        set->SetName("s");
        set->SetLabel(kept(single[8], Breaks::none).c_str());
        graph->SetNote(kept(note, Breaks::crlf).c_str(), 10, 20, 0, true);
        for (std::size_t k = 0; k < std::size(toolTexts); ++k)
            document->parameters.*toolTexts[k] = kept(single[9 + k], Breaks::none);

        const std::string saved = save(*document);
        for (char c : saved)
            ASSERT_FALSE(qv::win::isUnstorable(static_cast<unsigned char>(c))) << model;
        auto back = load(saved);
        EXPECT_EQ(messageTexts(), std::vector<std::string>()) << model;
        EXPECT_EQ(back->text, document->text) << model;
        ASSERT_EQ(back->graphs.count(), 1) << model;
        const GraphData& read = *back->graphs.gethead();
        const std::string name = kept(single[0], Breaks::none);
        EXPECT_EQ(read.Name, name.empty() ? "Graph1" : name) << model;
        EXPECT_EQ(read.Header, graph->Header) << model;
        EXPECT_EQ(read.Footer, graph->Footer) << model;
        EXPECT_EQ(read.XAxisTitle, graph->XAxisTitle) << model;
        EXPECT_EQ(read.YAxisTitle, graph->YAxisTitle) << model;
        EXPECT_EQ(read.ZAxisTitle, graph->ZAxisTitle) << model;
        ASSERT_EQ(read.Functions.filled, 1) << model;
        EXPECT_EQ(read.Functions.items[0]->value, function->value) << model;
        EXPECT_EQ(read.Functions.items[0]->label, function->label) << model;
        ASSERT_EQ(read.DataSets.count(), 1) << model;
        EXPECT_EQ(read.DataSets.gethead()->label.value_or(""), set->label.value_or("")) << model;
        ASSERT_EQ(read.Notes.count(), 1) << model;
        EXPECT_EQ(read.Notes.gethead()->text, graph->Notes.gethead()->text) << model;
        for (std::size_t k = 0; k < std::size(toolTexts); ++k)
            EXPECT_EQ(back->parameters.*toolTexts[k], document->parameters.*toolTexts[k])
                << model << " tool text " << k;
    }
}

// Control characters typed into a document by other means than its fields (the text of
// a program) are never written: the file holds none, and reads back without them.
TEST_F(SavedFields, TheWriterWritesNoControlCharacter) {
    auto document = newDocument();
    document->text = "x^2+\x01\x1bx\r\nTop\x7f";
    GraphData* graph = document->graphs.add();
    graph->SetHeader("Top\x01Title", true);
    document->parameters.QuickGraph2DFunctionFunc = "x^2+\x01\x1bx";
    const std::string saved = save(*document);
    for (char c : saved)
        ASSERT_FALSE(qv::win::isUnstorable(static_cast<unsigned char>(c)));
    auto back = load(saved);
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
    EXPECT_EQ(back->text, "x^2+x\r\nTop");
    EXPECT_EQ(back->graphs.gethead()->Header, "TopTitle");
    EXPECT_EQ(back->parameters.QuickGraph2DFunctionFunc, "x^2+x");
}

TEST_F(SavedFields, AnyFileReadAndSavedReadsAndSavesTheSame) {
    const std::string complete = readFixture(fixture("worksheet-complete.qvd"));
    ASSERT_FALSE(complete.empty());
    auto randomBytes = [this](std::size_t longest) {
        std::string bytes(below(longest + 1), '\0');
        for (char& c : bytes)
            c = static_cast<char>(below(256));
        return bytes;
    };
    // Found by the fuzz target: variables written with leading signs ("+1,+10,25").
    std::string signs = complete;
    signs.replace(signs.find("VarLeadSign=0"), 13, "VarLeadSign=1");
    for (int round = -1; round < 300; ++round) {
        std::string bytes;
        switch (round % 3) {
        case -1:
            bytes = signs;
            break;
        case 0: // bytes alone
            bytes = randomBytes(300);
            break;
        case 1: // a whole document with bytes put in and changed anywhere
            bytes = complete;
            for (int k = 0; k < 8; ++k) {
                const std::size_t at = below(bytes.size());
                if (k % 2)
                    bytes[at] = static_cast<char>(below(256));
                else
                    bytes.insert(at, randomBytes(6));
            }
            break;
        default: // bytes as the values of sections
            bytes = randomBytes(40) + "\r\n[SETUP]\r\nAngleType=" + randomBytes(8) +
                    "\r\n[GRAPHS]\r\nGraph1=" + randomBytes(20) +
                    "\r\n[Graph1]\r\nHeader=" + randomBytes(20) +
                    "\r\nFunction1=f[x]=" + randomBytes(20) +
                    "\r\nNumNotes=1\r\nNoteText1=" + randomBytes(30) + "\r\n";
        }
        auto first = load(bytes);
        const std::string saved = save(*first);
        auto again = load(saved);
        EXPECT_EQ(firstDifference(save(*again, "again.qvd"), saved), "") << "round " << round;
        EXPECT_EQ(again->text, first->text) << "round " << round;
    }
}

} // namespace
