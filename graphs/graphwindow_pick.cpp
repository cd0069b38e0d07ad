// The mouse on the chart: point labels put on and taken off by clicks near points, notes
// placed with the note cursor, moved or deleted by a click on them, titles retyped in an
// edit box over them; and the commands of notes and labels. Every label and note is a text
// area of the chart and a GraphNote of the definition with the same index.
#include "graphs/graphwindow.h"

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/worksheethub.h"

#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace {

constexpr COLORREF textBackground = RGB(255, 255, 128);
constexpr COLORREF textForeground = RGB(0, 0, 0);
// GetNewEditLabel cuts the edited text to this length, and AddNote cuts it again before splitting
// it into lines, so text that did not come from the edit box is limited on the chart too.
constexpr std::size_t maxNoteText = 511;
constexpr int maxNoteBreaks = 15;

// A font of a height in pixels, as the chart takes fonts (in points).
std::string arial(int pixels) {
    // Three points for every four pixels, rounded to the nearest whole point with halves going up:
    // 12 pixels give 9, 9 give 6.75 and so 7, 14 give 10.5 and so 11.
    return "Arial," + std::to_string(static_cast<int>(std::lround(pixels * 0.75)));
}

// The lines of a note: at most fifteen; a text that ends with its fifteenth line break
// gets an empty sixteenth line.
std::vector<std::string> noteLines(const std::string& text) {
    // Starting with one line means an empty text still yields one empty line, and lines.back()
    // below is valid from the first character.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A carriage return with a line feed counts as one break, and a line feed alone also
        // counts. A carriage return on its own stays in the line as an ordinary character.
        bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (crlf || text[i] == '\n') {
            // Sixteen lines exist once fifteen breaks have been read. One more break stops the
            // scan and leaves the sixteenth line in place, still empty.
            if (static_cast<int>(lines.size()) > maxNoteBreaks)
                break;
            lines.emplace_back();
            i += crlf ? 1 : 0;
            continue;
        }
        // The sixteenth line may exist only while it is empty. With fifteen breaks followed by
        // "x", the size is 16 when "x" is reached, so that line is dropped and fifteen remain.
        if (static_cast<int>(lines.size()) > maxNoteBreaks) {
            lines.pop_back();
            break;
        }
        lines.back() += text[i];
    }
    return lines;
}

// Builds the null-terminated pointer list passed as the chart's string attributes. The pointers
// belong to the strings in lines, so that vector must outlive the array and must not change while
// the array is in use.
std::vector<const char*> lineArray(const std::vector<std::string>& lines) {
    std::vector<const char*> array;
    for (const std::string& line : lines)
        array.push_back(line.c_str());
    array.push_back(nullptr);
    return array;
}

} // namespace

// ---- Mouse ----

bool TGraphWindow::Pick(const TPoint& point, int& region) {
    // With no active chart the region stays at none and the result is false. Otherwise the hit
    // details land in Pick2D or Pick3D, and callers must read the one for the active chart, as the
    // other still holds an earlier pick.
    region = XrtRegionNone;
    if (Is2DActive()) {
        region = XrtPick(Chart2D->GetChart(), 1, point.x(), point.y(), &Pick2D, XrtFocusXY);
        return true;
    }
    if (Is3DActive()) {
        region = Xrt3dPick(Chart3D->GetChart(), point.x(), point.y(), &Pick3D);
        return true;
    }
    return false;
}

// The order of tests decides what a click means: help first, then an open edit box, then the note
// cursor, then an existing note, and last the label of the nearest point.
void TGraphWindow::EvLButtonDown(unsigned modKeys, const TPoint& point) {
    if (InHelp(19462)) {
        ClickHandled = true;
        return;
    }
    // A click on a graph that is not active opens the setup at the screen position of the click,
    // and then goes on as a normal click on whatever chart is there afterwards.
    if (!IsActiveGraph()) {
        TPoint screen = GetHandle() ? GetHandle()->mapToGlobal(point) : point;
        GraphSetup(&screen);
        ClickHandled = false;
    }
    TWindow::EvLButtonDown(modKeys, point);
    int region = XrtRegionNone;
    // The pick is taken before the edit box is dealt with, because committing the box can change
    // the title or add a text area.
    const bool picked = Pick(point, region);
    if (MathButton && MathButton->GetHandle())
        MathButton->GetHandle()->update();
    if (EditLabel) {
        // A click in the title being edited leaves its box open. A click elsewhere commits the
        // text, and unless the box held a new note, the same click goes on to its usual work
        // below.
        if ((region == XrtRegionHeader && EditLabelType == HeaderLabel) ||
            (region == XrtRegionFooter && EditLabelType == FooterLabel))
            return;
        const bool wasNewNote = EditLabelType == NewNoteLabel;
        // LastClick must still hold the click that opened the box, since a new note is placed
        // there. That is why LastClick is not updated before this call.
        GetNewEditLabel();
        if (wasNewNote) {
            NewNote = false;
            ClickHandled = false;
            return;
        }
    }
    // A left click with Shift or Ctrl belongs to the chart (a 3-D chart turns its view).
    const bool modified = Modifier || (modKeys & (MK_SHIFT | MK_CONTROL));
    if (!modified && picked) {
        // A successful pick means that one of the two charts is active, so "not 2-D" is enough to
        // mean 3-D here.
        const bool threeD = !Is2DActive();
        const int distance = threeD ? Pick3D.distance : Pick2D.distance;
        // A 3-D pick can lie in the plot area without naming a grid point, in which case row or
        // column is -1 and there is nothing to attach a label to.
        const bool onPoint = !threeD || (Pick3D.row != -1 && Pick3D.column != -1);
        // Note mode is tested before the distance to a point, so that a note can be put down right
        // beside a point without toggling that point's label.
        if (region == XrtRegionPlotArea && App && App->InNoteMode()) {
            App->KillNoteCursor();
            LastClick = point;
            // PendingNote holds the text of a note that RemoveNote picked up to be moved. The
            // exchange empties it, so the next click in note mode opens an edit box instead of
            // placing the same text again.
            if (PendingNote) {
                std::string text = *std::exchange(PendingNote, std::nullopt);
                AddNote(text.c_str(), point.x(), point.y(), true, threeD);
                MarkModified();
            } else {
                // No note exists yet at this stage. The box only collects the text, and
                // GetNewEditLabel makes the note when a later click ends the editing.
                CreateEditLabel(point.x(), point.y(), 150, 75, 0, true, NewNoteLabel);
                NewNote = true;
            }
            ClickHandled = true;
        } else if (region == XrtRegionPlotArea && distance < 10 && onPoint) {
            // Notes win over point labels: when one is within reach, RemoveNote returns true
            // whatever the user answers, and the label of the point is left alone.
            if (RemoveNote(point.x(), point.y(), threeD)) {
                ClickHandled = false;
            } else {
                // False can mean that an existing label was taken off. That path calls
                // MarkModified itself, so only an added label needs it here.
                bool added = threeD ? Add3DTextArea(&Pick3D) : Add2DTextArea(&Pick2D);
                if (added)
                    MarkModified();
                ClickHandled = true;
            }
        } else if (region == XrtRegionPlotArea) {
            if (!RemoveNote(point.x(), point.y(), threeD))
                ClickHandled = true;
        } else {
            ClickHandled = true;
        }
    }
    // Modifier counts for one click only.
    Modifier = false;
}

void TGraphWindow::EvLButtonUp(unsigned modKeys, const TPoint& point) {
    TWindow::EvLButtonUp(modKeys, point);
    ClickHandled = false;
}

void TGraphWindow::EvRButtonDown(unsigned modKeys, const TPoint& point) {
    TWindow::EvRButtonDown(modKeys, point);
    // ClickHandled is set by a left press that used up the click and cleared when the left button
    // comes up, so the menu does not open on a right press in between.
    if (!ClickHandled && PopupMenu && GetHandle()) {
        TPoint screen = GetHandle()->mapToGlobal(point);
        PopupMenu->TrackPopupMenu(0, screen.x(), screen.y(), this);
    }
    Modifier = false;
}

void TGraphWindow::EvRButtonUp(unsigned modKeys, const TPoint& point) {
    TWindow::EvRButtonUp(modKeys, point);
}

// A double click on a header or footer opens an edit box over it. Anywhere else, or with no active
// chart, it opens the graph setup at the pointer.
void TGraphWindow::EvLButtonDblClk(unsigned modKeys, const TPoint& point) {
    TWindow::EvLButtonDblClk(modKeys, point);
    Modifier = false;
    int region = XrtRegionNone;
    if (Pick(point, region) && (region == XrtRegionHeader || region == XrtRegionFooter)) {
        const bool header = region == XrtRegionHeader;
        int x = 0, y = 0, w = 0, h = 0;
        // The box takes its position and size from the title as the chart has laid it out. The
        // attribute names are the same for both chart kinds but come from different namespaces,
        // hence the two branches.
        if (Is2DActive()) {
            using namespace xrt2d;
            XrtGetValues(Chart2D->GetChart(), header ? HeaderX : FooterX, &x,
                         header ? HeaderY : FooterY, &y, header ? HeaderWidth : FooterWidth, &w,
                         header ? HeaderHeight : FooterHeight, &h, 0);
        } else {
            using namespace xrt3d;
            Xrt3dGetValues(Chart3D->GetChart(), header ? HeaderX : FooterX, &x,
                           header ? HeaderY : FooterY, &y, header ? HeaderWidth : FooterWidth, &w,
                           header ? HeaderHeight : FooterHeight, &h, 0);
        }
        CreateEditLabel(x, y, w, h, 512, false, header ? HeaderLabel : FooterLabel);
        return;
    }
    TPoint screen = GetHandle() ? GetHandle()->mapToGlobal(point) : point;
    GraphSetup(&screen);
}

// ---- The edit box ----

bool TGraphWindow::CreateEditLabel(int x, int y, int w, int h, int limit, bool multiLine,
                                   label_type type) {
    // A box that is already open is reused where it stands: x, y, w, h, limit and multiLine then
    // have no effect, and only the type and, for a title, the text are replaced.
    if (!EditLabel) {
        EditLabel = new TEdit(this, 0, "", x, y, w, h, static_cast<unsigned>(limit), multiLine);
        EditLabel->Create();
    }
    // Only the first line of a title is loaded, and a title without lines gives an empty box. A
    // new note skips this step, so a newly created box starts blank.
    if (type == HeaderLabel || type == FooterLabel) {
        const char* const* lines = nullptr;
        if (Is2DActive())
            XrtGetValues(Chart2D->GetChart(),
                         type == HeaderLabel ? xrt2d::HeaderStrings : xrt2d::FooterStrings, &lines,
                         0);
        else if (Is3DActive())
            Xrt3dGetValues(Chart3D->GetChart(),
                           type == HeaderLabel ? xrt3d::HeaderStrings : xrt3d::FooterStrings,
                           &lines, 0);
        EditLabel->SetWindowText(lines && lines[0] ? lines[0] : "");
    }
    if (EditLabel->GetHandle())
        EditLabel->GetHandle()->raise();
    EditLabel->SetFocus();
    EditLabelType = type;
    return true;
}

void TGraphWindow::DestroyEditLabel() {
    if (!EditLabel)
        return;
    EditLabel->Destroy();
    // The pointer must become null with the deletion, because EvLButtonDown takes a non-null
    // EditLabel to mean that an edit is in progress.
    delete std::exchange(EditLabel, nullptr);
}

// Commits the text of the box and then removes the box. A title goes to the chart and to the graph
// definitions; a new note goes through AddNote, which does both for notes.
void TGraphWindow::GetNewEditLabel() {
    if (EditLabel && EditLabel->IsWindow()) {
        std::string text = EditLabel->GetWindowText().substr(0, maxNoteText);
        const bool title = EditLabelType == HeaderLabel || EditLabelType == FooterLabel;
        if (title) {
            const bool header = EditLabelType == HeaderLabel;
            // A title is written back as a single line, so the chart gets a list of one string and
            // the closing null.
            const char* lines[] = {text.c_str(), nullptr};
            if (Is2DActive())
                XrtSetValues(Chart2D->GetChart(),
                             header ? xrt2d::HeaderStrings : xrt2d::FooterStrings, lines, 0);
            else if (Is3DActive())
                Xrt3dSetValues(Chart3D->GetChart(),
                               header ? xrt3d::HeaderStrings : xrt3d::FooterStrings, lines, 0);
            if (Graph) {
                // Both definitions get the new title so that they stay in step. Either may be
                // null.
                for (GraphData* graph : {Graph, OtherCurrentGraph()}) {
                    if (!graph)
                        continue;
                    if (header)
                        graph->SetHeader(text.c_str(), true);
                    else
                        graph->SetFooter(text.c_str(), true);
                }
                MarkModified();
            }
        } else if (Graph) {
            AddNote(text.c_str(), LastClick.x(), LastClick.y(), true, !Is2DActive());
            MarkModified();
        }
        RepaintDocument();
    }
    DestroyEditLabel();
}

// ---- Text areas ----

void TGraphWindow::RemoveTextArea(int index) {
    // A negative index means that the note has no text area.
    if (index < 0)
        return;
    // The existence of the 3-D chart decides which list the index belongs to, as each chart kind
    // numbers its areas separately.
    if (Chart3D)
        TextAreas3D.remove(index);
    else
        TextAreas2D.remove(index);
}

// Writes the same entry under the same index to both definitions. For a label the two numbers are
// set and point, or row and column in 3-D; for a note they are its position in the window.
void TGraphWindow::StoreNote(const char* text, int xPoint, int yPoint, int index, bool isNote) {
    for (GraphData* graph : {Graph, OtherCurrentGraph()})
        if (graph)
            graph->SetNote(text, xPoint, yPoint, index, isNote);
}

// The area and both notes must go together, otherwise an index would lead to a note with no area
// or an area with no note.
void TGraphWindow::DeleteNoteEverywhere(int index) {
    RemoveTextArea(index);
    for (GraphData* graph : {Graph, OtherCurrentGraph()})
        if (graph)
            graph->DeleteNote(index);
}

// The label is tied to a data point by set and point, not to a place in the window.
// Get2DTextAreaIndex later reads these two attributes back to find the label. The 0 ends the
// attribute list.
void TGraphWindow::ApplyLabelSettings2D(XrtHandle area, int set, int point) {
    using namespace xrt2d;
    XrtTextAreaSetValues(area, TextFont, arial(12).c_str(), TextBackground, textBackground,
                         TextForeground, textForeground, TextBorderStyle, 3, TextAnchor, 2,
                         TextAdjust, 17, AttachOffset, 10, TextBorder, 1, AttachSet, set,
                         AttachPoint, point, 0);
}

void TGraphWindow::ApplyLabelSettings3D(XrtHandle area, int row, int column) {
    using namespace xrt3d;
    Xrt3dTextSetValues(area, TextFont, arial(9).c_str(), TextBackground, textBackground,
                       TextForeground, textForeground, TextBorderStyle, 3, 1040, 50, AttachTo,
                       AttachToPoint, AttachRow, row, AttachColumn, column, 0);
}

// Formats a number through the parser's own output. Without a parser the result is an empty
// string.
std::string TGraphWindow::ValueText(Complex value, int precision) {
    Parser* parser = GetParser();
    if (!parser)
        return {};
    AnswerStream out;
    parser->init_variable_stream(out);
    parser->stream_variable(value, out, precision);
    return out.str();
}

// Toggles the label of the picked point and returns true only when one was added. An existing
// label is removed even while PointLabels is off; that switch only governs adding.
bool TGraphWindow::Add2DTextArea(const XrtPickResult* pick) {
    const int existing = Get2DTextAreaIndex(pick);
    const bool hasSeries = Graph && (Graph->Functions.filled > 0 || Graph->DataSets.count() > 0);
    if (PointLabels && existing < 0 && hasSeries && Is2DActive()) {
        // The area is created before its text is known because the index from TextAreas2D is also
        // the index under which the note is stored.
        const XrtHandle area = XrtTextAreaCreate(Chart2D->GetChart());
        const int index = TextAreas2D.add(new TChart2DTextArea(area));
        double x = 0, y = 0;
        XrtDataGetXElementIndirect(Data2D->Data, pick->set, pick->point, &x);
        XrtDataGetYElementIndirect(Data2D->Data, pick->set, pick->point, &y);
        std::string text;
        // Bars are labelled with a class range or a count only when the chart data holds at least
        // two points. Otherwise the plain pair of coordinates is used.
        const bool histogram = (Graph->Type == xrt2d::Histogram || Graph->Type == xrt2d::Pareto) &&
                               XrtDataGetNPoints(Data2D->Data, 0) >= 2;
        if (histogram) {
            Get2DTextAreaHystogramLabel(x, y, text);
        } else {
            const int precision = GetParser() ? GetParser()->answer_precision() : 14;
            text =
                " (" + ValueText({x, 0}, precision) + " , " + ValueText({y, 0}, precision) + ") ";
        }
        ApplyLabelSettings2D(area, pick->set, pick->point);
        XrtTextAreaSetValues(area, xrt2d::TextStrings, text.c_str(), 0);
        StoreNote(text.c_str(), pick->set, pick->point, index, false);
        return true;
    }
    if (existing >= 0) {
        DeleteNoteEverywhere(existing);
        MarkModified();
    }
    return false;
}

// Puts a given text on a point without the toggle or the PointLabels switch. With store false only
// the chart changes and the definitions stay as they are. Returns the area index, or -1 without a
// chart or any series.
int TGraphWindow::Add2DTextArea(const char* text, int set, int point, bool store) {
    if (!Chart2D || !Graph || (Graph->Functions.filled == 0 && Graph->DataSets.count() == 0))
        return -1;
    const XrtHandle area = XrtTextAreaCreate(Chart2D->GetChart());
    const int index = TextAreas2D.add(new TChart2DTextArea(area));
    ApplyLabelSettings2D(area, set, point);
    XrtTextAreaSetValues(area, xrt2d::TextStrings, text ? text : "", 0);
    if (store)
        StoreNote(text, set, point, index, false);
    return index;
}

bool TGraphWindow::Add3DTextArea(const Xrt3dPickResult* pick) {
    const int existing = Get3DTextAreaIndex(pick);
    const bool hasSeries = Graph && (Graph->Functions.filled > 0 || Graph->DataSets.count() > 0);
    if (PointLabels && existing < 0 && hasSeries && Is3DActive()) {
        // The coordinates start as Hole, so one that the mapping leaves unset counts as a miss.
        // This check comes before the area is created, so returning here leaves nothing behind.
        Xrt3dMapResult mapped{Hole, Hole, Hole};
        int region = Xrt3dMap(Chart3D->GetChart(), pick->mapX, pick->mapY, &mapped);
        if (region != XrtRegionPlotArea || mapped.x == Hole || mapped.y == Hole || mapped.z == Hole)
            return false;
        const int row = pick->row, column = pick->column;
        const XrtHandle area = Xrt3dTextCreate(Chart3D->GetChart());
        const int index = TextAreas3D.add(new TChart3DTextArea(area));
        ApplyLabelSettings3D(area, row, column);
        Complex x, y, z;
        // For a function, row and column pick the values of the two variables, and the height is
        // computed again from the expression rather than read from the chart.
        if (Graph->Functions.filled > 0 && XVariable && ZVariable) {
            x = {XVariable->Point(row).re, 0};
            z = {ZVariable->Point(column).re, 0};
            y = GetEqnDataSetValueY(x, z);
        } else {
            x = {row < static_cast<int>(IrregularX.size()) ? IrregularX[row] : 0, 0};
            z = {column < static_cast<int>(IrregularZ.size()) ? IrregularZ[column] : 0, 0};
            // For data sets the column is the set and the row is the point: row 4, column 1 reads
            // point index 4 of the second data set. A value that cannot be had is shown as zero.
            if (!GetPntDataSetValueY(column, row, y))
                y = {0, 0};
        }
        const int precision = GetParser() ? GetParser()->answer_precision() : 14;
        std::string text = " (" + ValueText(x, precision) + " , " + ValueText(y, precision) +
                           " , " + ValueText(z, precision) + ") ";
        Xrt3dTextSetValues(area, xrt3d::TextStrings, text.c_str(), xrt3d::TextAnchor, 2, 0);
        StoreNote(text.c_str(), row, column, index, false);
        return true;
    }
    if (existing >= 0) {
        DeleteNoteEverywhere(existing);
        MarkModified();
    }
    return false;
}

int TGraphWindow::Add3DTextArea(const char* text, int row, int column, bool store) {
    if (!Chart3D || !Graph || (Graph->Functions.filled == 0 && Graph->DataSets.count() == 0))
        return -1;
    const XrtHandle area = Xrt3dTextCreate(Chart3D->GetChart());
    const int index = TextAreas3D.add(new TChart3DTextArea(area));
    ApplyLabelSettings3D(area, row, column);
    Xrt3dTextSetValues(area, xrt3d::TextStrings, text ? text : "", xrt3d::TextAnchor, 2, 0);
    if (store)
        StoreNote(text, row, column, index, false);
    return index;
}

int TGraphWindow::Add2DNote(const char* text, int x, int y, bool store) {
    return AddNote(text, x, y, store, false);
}

int TGraphWindow::Add3DNote(const char* text, int x, int y, bool store) {
    return AddNote(text, x, y, store, true);
}

int TGraphWindow::AddNote(const char* text, int x, int y, bool store, bool threeD) {
    if (!text)
        return -1;
    // A note with a pipe character is refused with a message before any area is created, so
    // neither the chart nor the definitions change.
    if (std::string_view(text).find('|') != std::string_view::npos) {
        Message(qv::str::PipeCharacterNotUsed, qv::str::GraphWindow, MB_ICONEXCLAMATION);
        return -1;
    }
    if (threeD ? !Chart3D : !Chart2D)
        return -1;
    const std::vector<std::string> lines = noteLines(std::string(text).substr(0, maxNoteText));
    // The array points into lines, so both must stay alive until the strings have been handed to
    // the chart below.
    const std::vector<const char*> array = lineArray(lines);
    int index = -1;
    if (threeD) {
        using namespace xrt3d;
        const XrtHandle area = Xrt3dTextCreate(Chart3D->GetChart());
        index = TextAreas3D.add(new TChart3DTextArea(area));
        Xrt3dTextSetValues(area, TextFont, arial(14).c_str(), TextBackground, textBackground,
                           TextForeground, textForeground, TextBorderStyle, 3, 1040, 50, AttachTo,
                           AttachToPosition, 3082, 10, 3083, 10, TextX, x, TextY, y, 0);
        Xrt3dTextSetValues(area, TextStrings, array.data(), 0);
    } else {
        using namespace xrt2d;
        const XrtHandle area = XrtTextAreaCreate(Chart2D->GetChart());
        index = TextAreas2D.add(new TChart2DTextArea(area));
        // A note is anchored at a position in the window. Its set and point of -1 keep
        // Get2DTextAreaIndex from taking it for the label of a real data point.
        XrtTextAreaSetValues(area, TextFont, arial(14).c_str(), TextBackground, textBackground,
                             TextForeground, textForeground, TextBorderStyle, 3, TextAnchor,
                             AnchorTopLeftAtPosition, TextAdjust, 33, AttachOffset, 10, TextBorder,
                             1, AttachSet, -1, AttachPoint, -1, TextX, x, TextY, y, 0);
        XrtTextAreaSetValues(area, TextStrings, array.data(), 0);
    }
    if (store) {
        // The entry in Graph takes its position from LastClick, so the mouse code sets LastClick
        // before it has a note stored.
        if (Graph)
            Graph->SetNote(text, LastClick.x(), LastClick.y(), index, true);
        if (GraphData* current = OtherCurrentGraph())
            current->SetNote(text, x, y, index, true);
    }
    return index;
}

// Returns true when a note was within reach, even if the user cancels, and false when the click is
// free for other use. The first match in list order is the one asked about.
bool TGraphWindow::RemoveNote(int x, int y, bool is3D) {
    if (!Graph || Graph->GetNumNotes() == 0)
        return false;
    // A move that was started but never finished is given up here, and its text is dropped.
    PendingNote.reset();
    for (GraphNote* note = Graph->Notes.gethead(); note; note = note->next) {
        // The reach is 20 pixels each way on both axes: for a note stored at 100, 100 a click at
        // 120, 85 hits and one at 121, 100 misses. Point labels are skipped, since their two
        // numbers are not pixels.
        if (!note->NoteIsNote || std::abs(note->XPoint - x) > 20 || std::abs(note->YPoint - y) > 20)
            continue;
        const int answer = Message(qv::str::WouldLikeDeleteNote, qv::str::DeleteNote,
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        // Yes deletes the note and No picks it up to be moved. Any other answer leaves it as it
        // is.
        if ((answer != IDYES && answer != IDNO) || note->index < 0)
            return true;
        // The text is copied before the deletion, because the note must not be touched once
        // DeleteNoteEverywhere has run.
        if (answer == IDNO)
            PendingNote = note->text.value_or("");
        DeleteNoteEverywhere(note->index);
        // For a move, the note cursor makes the next click in the plot area put the saved text
        // down there.
        if (answer == IDNO && App)
            App->CreateNoteCursor();
        MarkModified();
        return true;
    }
    return false;
}

int TGraphWindow::Get2DTextAreaIndex(const XrtPickResult* pick) const {
    // The highest used index is included in the loop, and slots below it may be null, so each one
    // is checked before use.
    for (int i = 0; i <= TextAreas2D.maxfullindex(); ++i) {
        TChart2DTextArea* area = TextAreas2D.items[i];
        if (!area)
            continue;
        int set = -1, point = -1;
        XrtTextAreaGetValues(area->TextArea, xrt2d::AttachSet, &set, xrt2d::AttachPoint, &point, 0);
        if (set == pick->set && point == pick->point)
            return i;
    }
    return -1;
}

// Finds the label tied to the picked row and column, or returns -1. Add3DTextArea relies on this
// to tell adding from removing.
int TGraphWindow::Get3DTextAreaIndex(const Xrt3dPickResult* pick) const {
    for (int i = 0; i <= TextAreas3D.maxfullindex(); ++i) {
        TChart3DTextArea* area = TextAreas3D.items[i];
        if (!area)
            continue;
        int row = -1, column = -1;
        Xrt3dTextGetValues(area->TextArea, xrt3d::AttachRow, &row, xrt3d::AttachColumn, &column, 0);
        if (row == pick->row && column == pick->column)
            return i;
    }
    return -1;
}

// ---- Label texts ----

void TGraphWindow::Get2DXAxisHystogramLabel(double x, double halfWidth, std::string& text,
                                            int precision) {
    // The class reaches half its width to either side of its middle: x of 5 with a half width of
    // 2.5 gives "2.5 to 7.5".
    text = ValueText({x - halfWidth, 0}, precision) + " to " +
           ValueText({x + halfWidth, 0}, precision);
}

void TGraphWindow::Get2DTextAreaHystogramLabel(double x, double y, std::string& text) {
    const int precision = GetParser() ? GetParser()->answer_precision() : 14;
    std::string count = ValueText({y, 0}, 3);
    // A Pareto bar shows its height alone. A histogram bar shows range and height, as in " (2.5 to
    // 7.5 , 4) ".
    if (Graph && Graph->Type == xrt2d::Pareto) {
        text = count;
        return;
    }
    std::string classText;
    Get2DXAxisHystogramLabel(x, HalfClassWidth, classText, precision);
    text = " (" + classText + " , " + count + ") ";
}

// Rebuilds the function call with numbers in place of the two variables and lets the parser
// evaluate it. With variables x and z at 2 and 3, "F[x, z]" becomes "F[2,3]". An expression that
// is not such a call gives a default Complex.
Complex TGraphWindow::GetEqnDataSetValueY(Complex x, Complex z) {
    Parser* parser = GetParser();
    const std::size_t open = Function3D.find('[');
    if (!parser || open == std::string::npos)
        return {};
    const std::string name = Function3D.substr(0, open);
    const int user = parser->find_function(Function3D);
    // The name must be known as a user, internal or library function; otherwise nothing is
    // evaluated.
    if (user < 0 && !Parser::is_internal_function(name) && !parser->is_library_function(name))
        return {};
    std::string call = name + "[";
    std::string parameter;
    bool closed = false;
    auto putParameter = [&] {
        // A parameter is replaced only if it equals the variable's name exactly. Anything else,
        // such as a constant, is copied as written.
        if (XVariable && parameter == XVariable->name)
            call += ValueText(x, 14);
        else if (ZVariable && parameter == ZVariable->name)
            call += ValueText(z, 14);
        else
            call += parameter;
        parameter.clear();
    };
    // The scan ends at the first closing bracket. If the text runs out or the call reaches 511
    // characters before that, closed stays false and nothing is evaluated.
    for (std::size_t i = open + 1; i < Function3D.size() && call.size() < 511; ++i) {
        const char c = Function3D[i];
        if (c == ',' || c == ']') {
            putParameter();
            call += c;
            if (c == ']') {
                closed = true;
                break;
            }
        } else if (c != ' ') {
            parameter += c;
        }
    }
    if (!closed)
        return {};
    if (user >= 0)
        parser->reset_func_modvalue(user);
    Complex value;
    parser->eval_exp(call, value, false, true, false);
    return value;
}

bool TGraphWindow::GetPntDataSetValueY(int set, int point, Complex& value) {
    if (!Graph)
        return false;
    StrDataPnts* data = Graph->DataSets.gethead();
    // Walks to the data set with that number, counted from zero. If the list is shorter, data ends
    // up null and the result is false.
    for (int k = 0; data && k < set; ++k)
        data = data->next;
    if (!data || data->ylist.maxfullindex() < point)
        return false;
    const std::string* text = data->GetYDataPoint(point);
    // The points are kept as text, so the value is computed on demand. A point without text gives
    // false, and value is then left untouched.
    return text && ComputeValue(text->c_str(), value);
}

// ---- Commands ----

void TGraphWindow::CmInsertNote() {
    Play("QClick.wav");
    if (InHelp(19511))
        return;
    // This only switches to the note cursor. EvLButtonDown does the rest at the next plain click
    // in the plot area.
    if (App)
        App->CreateNoteCursor();
}

void TGraphWindow::CeInsertNote(TCommandEnabler& enabler) {
    enabler.Enable(IsWindow() && Graph);
}

void TGraphWindow::CmRemoveAllNotes() {
    Play("QClick.wav");
    if (InHelp(19512))
        return;
    if (!Graph || Graph->GetNumNotes() == 0 || GetTextAreaCount() == 0)
        return;
    if (Message(qv::str::SureWantDeleteAllNotes, qv::str::DeleteNotes,
                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The areas must go before FlushNotes, because the indexes that lead to them are held in the
    // notes. Point labels are passed over and stay on the chart.
    for (GraphNote* note = Graph->Notes.gettail(); note; note = note->prev)
        if (note->NoteIsNote)
            RemoveTextArea(note->index);
    Graph->FlushNotes();
    Graph->ResetNoteIndexes();
    if (GraphData* current = Hub ? Hub->GetCurrentGraph() : nullptr) {
        current->FlushNotes();
        current->ResetNoteIndexes();
        MarkModified();
    }
}

void TGraphWindow::CeRemoveAllNotes(TCommandEnabler& enabler) {
    enabler.Enable(Graph && Graph->GetNumNotes() > 0 && GetTextAreaCount() > 0);
}

void TGraphWindow::CmPointLabels() {
    Play("QClick.wav");
    if (InHelp(19455))
        return;
    // Labels already on the chart stay. The switch only decides whether a click may add new ones.
    PointLabels = !PointLabels;
}

void TGraphWindow::CePointLabels(TCommandEnabler& enabler) {
    enabler.Enable(true);
    enabler.SetCheck(PointLabels ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TGraphWindow::CmRemoveAllTextObjects() {
    Play("QClick.wav");
    if (InHelp(19454))
        return;
    // The counterpart of CmRemoveAllNotes: it removes the point labels and keeps the notes, again
    // taking the areas off the chart before the entries with their indexes are flushed.
    if (Graph && Graph->GetNumLabels(-1) > 0 && GetTextAreaCount() > 0) {
        for (GraphNote* note = Graph->Notes.gettail(); note; note = note->prev)
            if (!note->NoteIsNote)
                RemoveTextArea(note->index);
        Graph->FlushLabels();
        Graph->ResetNoteIndexes();
    }
    // The hub's current graph is cleared even when the window's own graph had no labels to remove.
    if (GraphData* current = Hub ? Hub->GetCurrentGraph() : nullptr) {
        current->FlushLabels();
        current->ResetNoteIndexes();
        MarkModified();
    }
}

void TGraphWindow::CeRemoveAllTextObjects(TCommandEnabler& enabler) {
    // Text areas are either notes or labels, so more areas than notes means that labels exist:
    // three areas and two notes enable the command, two and two do not.
    enabler.Enable(Graph && Graph->GetNumNotes() < GetTextAreaCount());
}
