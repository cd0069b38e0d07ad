// TCompanionDialog: what the modeless companions of a worksheet document share (the
// variables and functions managers, the function library and the function solver). Each
// works on one document, is opened by the document window, a tool page or the Graph
// Setup sheet (its opener, which decides where an inserted name goes), and opens beside
// its opener: right of it when it fits on the screen, else left of it, or centred when
// the opener gave no anchors.
#pragma once

#include "platform/owl/dialog.h"

#include <string>

class TToolPage;
class TZentorApp;
class TWorksheetHub;

class TCompanionDialog : public TDialog {
public:
    TCompanionDialog(TWindow* opener, TWorksheetHub* hub, TResId resId);

    // The opener's top-right corner (where this dialog's top-left corner goes) and its
    // top-left corner (where this dialog's top-right corner goes when the first does not
    // fit on the screen).
    void SetWindowPointTopLeft(TPoint point) { TopLeft = point; }
    void SetWindowPointTopRight(TPoint point) { TopRight = point; }
    // Both anchors beside `opener`'s window.
    void SetAnchorsBeside(const TWindow& opener);
    TWorksheetHub* GetHub() const { return Hub; }

protected:
    void PlaceBesideOpener();

    // A message with the string `textId`, filled with `text` where it has "%s" or "%c"
    // (the first character of `text`).
    int Say(int textId, int captionId, unsigned flags, const std::string& text = {});
    void Play(const char* wave) const;
    bool InHelpMode() const;
    // The tool page that opened the dialog, or null.
    TToolPage* OpenerPage() const;
    // Replaces the selection of the document's math editor; false without an editor.
    bool InsertIntoEditor(const std::string& text) const;

    TZentorApp* App;
    TWorksheetHub* Hub;
    TPoint TopLeft;
    TPoint TopRight;
};

// Leading white space removed.
std::string SkipLeadingBlanks(const std::string& text);
// Leading and trailing white space removed.
std::string TrimBlanks(const std::string& text);
// Every blank dropped and one blank inserted after each run of `width` characters, so
// that a long prototype wraps in its static.
std::string WrapPrototype(const std::string& text, std::size_t width);
// Brings an open dialog to the front and focuses it; false when it has no window.
bool BringToFront(TWindow* dialog);

// Closes a dialog kept in `slot` and empties the slot; the dialog is deleted later, once
// the step that may be running its code is over (DeleteWindowLater).
void DestroyOwnDialog(TWindow*& slot);

// Opens a manager dialog that an opener (a tool page, a Graph Setup page) keeps for
// itself in `slot`: an open one comes to the front; otherwise it is made on first use
// (parent `opener`, starting at `name`, none when empty) or given the name again, placed
// beside `anchor` (the opener's sheet) and shown modeless.
template <class Manager>
void OpenOwnManager(TWindow& opener, TWindow*& slot, TWorksheetHub* hub, const std::string& name,
                    int resId, const TWindow* anchor) {
    if (BringToFront(slot))
        return;
    auto* manager = dynamic_cast<Manager*>(slot);
    const char* start = name.empty() ? nullptr : name.c_str();
    if (!manager) {
        DestroyOwnDialog(slot);
        manager = new Manager(&opener, hub, resId, start);
        slot = manager;
    } else {
        manager->SetStartSelection(start);
    }
    if (anchor)
        manager->SetAnchorsBeside(*anchor);
    manager->Create();
}

// The same for the function library, which starts at no name.
template <class Library>
void OpenOwnLibrary(TWindow& opener, TWindow*& slot, TWorksheetHub* hub, int resId,
                    const TWindow* anchor) {
    if (BringToFront(slot))
        return;
    auto* library = dynamic_cast<Library*>(slot);
    if (!library) {
        DestroyOwnDialog(slot);
        library = new Library(&opener, hub, resId);
        slot = library;
    }
    if (anchor)
        library->SetAnchorsBeside(*anchor);
    library->Create();
}
