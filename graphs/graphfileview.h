// The view of a graph file's attribute section read within what the chart's view can
// hold: a value outside takes its default and becomes a line of the repaired notice, so
// that an absurd depth or margin never reaches the chart, whose layout grows with them.
#pragma once

#include "worksheet/document/boundedvalue.h"

#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// The 2-D view: depth, inclination, rotation and the margins (bottom, top, left, right).
struct GraphFileView2D {
    int depth = 20;
    int inclination = 15;
    int rotation = 10;
    std::array<int, 4> margins = {75, 16, 67, 9};
};

class GraphFileReader {
public:
    GraphFileReader(const IniFile& file, std::string section);

    // A whole number of the section within [low, high]; the default when the key is
    // missing, and, noted as repaired, when the value lies outside.
    int Int(std::string_view key, int fallback, int low = INT_MIN, int high = INT_MAX);
    // A finite real of the section within [low, high], read the same way.
    double Real(std::string_view key, double fallback, double low, double high);
    // A colour of the section; the default when the key is missing, and, noted as
    // repaired, when the value is no colour.
    COLORREF Color(std::string_view key, COLORREF fallback);
    // A text of the section, whole; "" when the key is missing.
    std::string Text(std::string_view key) const;
    // The current view, or with `defaults` the one the view commands restore.
    GraphFileView2D View2D(bool defaults);

    // Shows one repaired notice for `path` naming every value replaced, when there is one.
    void ShowRepairs(const std::string& path) const;

private:
    // The reader of the section's keys, and the note of a value replaced there (once).
    qvdoc::KeyReader Keys() const;
    qvdoc::Replaced Replacer();

    const IniFile& file;
    std::string section;
    std::vector<std::string> repairs;
};
