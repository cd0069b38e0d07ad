/*
 * Gives modeless tool dialogs a place beside the window that opened them, message boxes with a
 * name filled in, and insertion into the document's math editor. Placement takes two steps: the
 * anchors are set first, then tested against the screen width. The helpers that need App or Hub do
 * nothing when it is null. The free functions tidy text and look after a dialog kept in its
 * owner's slot.
 */
#include "worksheet/companiondialog.h"

#include "platform/owl/editfile.h"
#include "platform/owl/inputdelivery.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/toolpage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <utility>

TCompanionDialog::TCompanionDialog(TWindow* opener, TWorksheetHub* hub, TResId resId)
    : TDialog(opener, resId), App(TZentorApp::GetZentorApp()), Hub(hub) {}

void TCompanionDialog::SetAnchorsBeside(const TWindow& opener) {
    // An opener without a window leaves the earlier anchors as they were.
    if (!opener.IsWindow())
        return;
    const TRect rect = opener.GetWindowRect();
    TopLeft = TPoint(rect.right() + 1, rect.top());
    TopRight = TPoint(rect.left(), rect.top());
}

void TCompanionDialog::PlaceBesideOpener() {
    QWidget* window = GetHandle();
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int width = window->frameGeometry().width();
    const int height = window->frameGeometry().height();
    // Two null anchors mean that none was given. The centred corner is stored in TopLeft, so a
    // later call starts from it.
    if (TopLeft.isNull() && TopRight.isNull()) {
        TopLeft = TPoint((area.width() - width) / 2, (area.height() - height) / 2);
        window->move(TopLeft);
    } else if (TopLeft.x() + width <= area.width()) {
        window->move(TopLeft);
    } else if (TopRight.x() != 0 && TopRight.y() != 0) {
        // On a screen 1920 wide, a dialog 400 wide with TopLeft.x 1600 would end at 2000; a
        // TopRight.x of 900 then puts it at 500.
        window->move(TopRight.x() - width, TopRight.y());
    }
}

int TCompanionDialog::Say(int textId, int captionId, unsigned flags, const std::string& text) {
    if (!App)
        return 0;
    std::string message = qv::res::LoadString(textId) ? qv::res::LoadString(textId) : "";
    // One mark is filled: the first "%c", or the first "%s" when there is no "%c". An empty text
    // just removes it.
    if (auto at = message.find("%c"); at != std::string::npos)
        message.replace(at, 2, text.substr(0, 1));
    else if (auto at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, text);
    return App->DispMessageBox(this, message.c_str(), captionId, flags);
}

void TCompanionDialog::Play(const char* wave) const {
    if (App)
        App->PlayWaveFile(nullptr, wave);
}

bool TCompanionDialog::InHelpMode() const {
    return App && App->InHelpMode();
}

TToolPage* TCompanionDialog::OpenerPage() const {
    return dynamic_cast<TToolPage*>(GetParentO());
}

bool TCompanionDialog::InsertIntoEditor(const std::string& text) const {
    TEditFile* editor = Hub ? Hub->GetMathEditor() : nullptr;
    if (!editor)
        return false;
    editor->Insert(text.c_str());
    return true;
}

std::string SkipLeadingBlanks(const std::string& text) {
    const auto start = text.find_first_not_of(" \t\n\v\f\r");
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string TrimBlanks(const std::string& text) {
    std::string trimmed = SkipLeadingBlanks(text);
    // For an empty string the search gives npos, and npos + 1 wraps to 0, so the erase is still
    // valid.
    trimmed.erase(trimmed.find_last_not_of(" \t\n\v\f\r") + 1);
    return trimmed;
}

// With width 3, "f(a, b)" is packed to "f(a,b)" and comes out as "f(a ,b)". The width must not be
// 0, since it is a divisor.
std::string WrapPrototype(const std::string& text, std::size_t width) {
    std::string compact;
    for (char c : text)
        if (c != ' ')
            compact += c;
    std::string wrapped;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        if (i > 0 && i % width == 0)
            wrapped += ' ';
        wrapped += compact[i];
    }
    return wrapped;
}

bool BringToFront(TWindow* dialog) {
    if (!dialog || !dialog->IsWindow())
        return false;
    dialog->BringWindowToTop();
    dialog->SetFocus();
    return true;
}

void DestroyOwnDialog(TWindow*& slot) {
    if (!slot)
        return;
    // Its own code may be inside a step (a box) that let in the command closing it.
    slot->Destroy();
    // The slot is already null when the deletion is requested, so its owner cannot reach the
    // dialog in the meantime.
    DeleteWindowLater(std::exchange(slot, nullptr));
}
