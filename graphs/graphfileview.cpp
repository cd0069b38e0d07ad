/*
 * Reads one section of a graph file through a key lookup and a repair recorder, which the number
 * and colour reads hand to the shared bounded readers. A value replaced on the way leaves a line
 * in the repairs list, and ShowRepairs joins the lines into one notice, so it belongs after the
 * last read.
 */
#include "graphs/graphfileview.h"

#include "engine/graphdata.h"
#include "qvcommon/inifile.h"
#include "qvcommon/savedtext.h"
#include "worksheet/document/documentmessages.h"

#include <algorithm>

namespace {

// In the order of GraphFileView2D::margins, since View2D pairs the two by index.
const char* const marginKeys[4] = {"MarginBottom2D", "MarginTop2D", "MarginLeft2D",
                                   "MarginRight2D"};

} // namespace

GraphFileReader::GraphFileReader(const IniFile& file, std::string section)
    : file(file), section(std::move(section)) {}

// The lookup captures this, so it must not outlive the reader.
qvdoc::KeyReader GraphFileReader::Keys() const {
    return [this](std::string_view key, std::string_view fallback) {
        return file.GetString(section, key, fallback);
    };
}

qvdoc::Replaced GraphFileReader::Replacer() {
    return [this](std::string_view key, const std::string& value, const std::string& fallback) {
        // The section by the graph's own name, not as a header holds it.
        std::string line =
            qvdoc::replacedLine(qv::saved::SectionNameRead(section), key, value, fallback);
        // A key read twice would give the same line again; only the first is kept.
        if (std::find(repairs.begin(), repairs.end(), line) == repairs.end())
            repairs.push_back(std::move(line));
    };
}

int GraphFileReader::Int(std::string_view key, int fallback, int low, int high) {
    return qvdoc::readInt(Keys(), Replacer(), key, fallback, low, high);
}

double GraphFileReader::Real(std::string_view key, double fallback, double low, double high) {
    return qvdoc::readReal(Keys(), Replacer(), key, fallback, low, high);
}

COLORREF GraphFileReader::Color(std::string_view key, COLORREF fallback) {
    return qvdoc::readColor(Keys(), Replacer(), key, fallback);
}

std::string GraphFileReader::Text(std::string_view key) const {
    return file.GetString(section, key, "");
}

GraphFileView2D GraphFileReader::View2D(bool defaults) {
    // With defaults the top margin comes from DefaultMarginTop2D, otherwise from MarginTop2D; both
    // fall back to the same initial value, 16.
    const std::string prefix = defaults ? "Default" : "";
    constexpr int widest = GraphData::WidestMargin;
    GraphFileView2D view;
    view.depth = Int(prefix + "Depth", view.depth, 0, GraphData::DeepestView);
    view.inclination = Int(prefix + "Inclination", view.inclination);
    view.rotation = Int(prefix + "Rotation", view.rotation);
    for (int k = 0; k < 4; ++k)
        view.margins[k] = Int(prefix + marginKeys[k], view.margins[k], -widest, widest);
    return view;
}

void GraphFileReader::ShowRepairs(const std::string& path) const {
    if (repairs.empty())
        return;
    std::string lines;
    for (const std::string& line : repairs)
        lines += (lines.empty() ? "" : "\n") + line;
    docmsg::Show(docmsg::GraphRepaired, docmsg::FileOpen, {path, lines});
}
