// Dialog templates as data: for each dialog its caption, size and controls (kind, id, text,
// place). Code binds its controls by id; the places are this program's own layout, in
// pixels from the dialog's top-left corner for a font whose letters average 6.2 pixels
// and whose lines are 14 pixels high (the window layer widens and heightens them for the
// font in use).
#pragma once

#include <span>
#include <vector>

namespace qv::res {

enum class ControlKind {
    Static,    // a text line
    Picture,   // a bitmap; `text` is unused, `image` names the bitmap
    Edit,      // single-line unless csMultiLine
    Button,    // push button
    DefButton, // the default push button (Enter presses it)
    CheckBox,
    RadioButton, // exclusive within its group (see csGroup)
    GroupBox,
    ListBox,
    ComboBox, // a drop-down list unless csEditable
    Gauge,    // progress bar
    UpDown,   // a pair of arrow buttons
    Slider,
    ListView, // report-view list with columns
    Custom,   // an empty place that the dialog's code fills with its own control
};

// Style bits of a control.
enum ControlStyle : unsigned {
    csNone = 0,
    csMultiLine = 1u << 0,   // edit: several lines, no wrapping
    csReadOnly = 1u << 1,    // edit
    csPassword = 1u << 2,    // edit
    csSorted = 1u << 3,      // list and combo box
    csEditable = 1u << 4,    // combo box with an edit field
    csMultiSelect = 1u << 5, // list box and list view
    csVertical = 1u << 6,    // slider, gauge
    csGroup = 1u << 7,       // radio button: starts a new exclusive group
    csHidden = 1u << 8,
    csDisabled = 1u << 9,
    csRight = 1u << 10, // static and edit text alignment
    csCenter = 1u << 11,
    csWrap = 1u << 12, // multi-line edit: wrap long lines
};

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, w, h;
    unsigned style = csNone;
    int image = 0; // bitmap id of a picture or a button's glyph
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    std::vector<ControlTemplate> controls;
};

// The template of dialog `id`, or null when there is none.
const DialogTemplate* FindDialogTemplate(int id);

// The table files; each part of the program keeps its dialogs in one.
std::span<const DialogTemplate> shellDialogs();
std::span<const DialogTemplate> calculusDialogs();
std::span<const DialogTemplate> dataToolsDialogs();
std::span<const DialogTemplate> graphSetupDialogs();
std::span<const DialogTemplate> shellPageDialogs();
std::span<const DialogTemplate> worksheetDialogs();
std::span<const DialogTemplate> quickDialogs();
// All of the tables above.
std::vector<std::span<const DialogTemplate>> allDialogTables();

} // namespace qv::res
