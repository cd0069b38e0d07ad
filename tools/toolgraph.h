// How the data tool pages hand a graph of their answers to the document: the graph named
// after the page's title is reused (or a new one appended), made the document's current
// graph, and drawn in the document's graph window.
#pragma once

#include <string>

class GraphData;
class TWorksheetHub;

namespace qv::tools {

// The first graph of the document named `title`, made current (`found` true); otherwise a
// new graph appended to the document's list and made current (`found` false).
GraphData* TakeGraphNamed(TWorksheetHub& hub, const std::string& title, bool& found);

// The graph of the document whose GraphData::Number is `number`; null when none bears it
// (0 is no graph's). Work that let messages run finds its graph again by this.
GraphData* GraphNumbered(TWorksheetHub& hub, unsigned long number);

// `name` when no graph of the document but `except` bears it; otherwise `name` followed by
// " #n" with the smallest n from 1 that no graph bears.
std::string UniqueGraphName(TWorksheetHub& hub, const std::string& name, const GraphData* except);

// Draws the graph as the answer of a tool page: a graph whose data sets and functions
// have differing x values is refused with message 24906 unless its type draws them (Plot,
// Line, Area, Scatter, Polar); `markRoots` has the graph window label the points where a
// function is 0 while it builds. Message 24638 when the graph window reports errors. False
// when the graph was refused.
bool DrawToolGraph(TWorksheetHub& hub, GraphData& graph, bool markRoots);

// Makes the graph current and draws it anew from its first data set on, with the
// document's graph-update flag set meanwhile; the Graph Setup sheet closes.
void ShowToolGraph(TWorksheetHub& hub, GraphData& graph);

// The document's utility sheets stay above the document: after a page drew its graph they
// step off the plot area of the graph window (MoveSheetOffWindow), so that the graph is seen.
void StepSheetsAside(TWorksheetHub& hub);

} // namespace qv::tools
