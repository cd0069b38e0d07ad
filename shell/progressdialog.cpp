#include "shell/progressdialog.h"

#include "platform/owl/button.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/pictureids.h"
#include "shell/mainapplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

DEFINE_RESPONSE_TABLE1(TProgressDialog, TDialog)
EV_BN_CLICKED(TProgressDialog::IdCancel, BNClickedCancel), END_RESPONSE_TABLE;

namespace {

// Painting the gauge costs far more than a step of the computations that report their
// progress (a graph reports each percent of its points), so the gauge is painted and
// waiting messages are processed at most this often; Cancel and the windows still answer
// within it.
constexpr qint64 kPumpIntervalMs = 40;

// Keys that reach the error notice (where the desktop activates it anyway) go on to the
// widget the user was typing in, which gets the focus back: its key handler closes the
// error notice, and the key is not lost. A click on the notice, which has no button to
// press, closes it.
class TNoticeInput : public QObject {
public:
    TNoticeInput(QWidget* dialog, QWidget* typingIn) : QObject(dialog), TypingIn(typingIn) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            // After the click is delivered: closing destroys the window it goes to.
            QTimer::singleShot(0, static_cast<QWidget*>(watched),
                               [] { TZentorApp::GetZentorApp()->CloseErrorDialog(); });
            return true;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!TypingIn || key->key() == Qt::Key_Escape)
            return false;
        TypingIn->activateWindow();
        TypingIn->setFocus(Qt::OtherFocusReason);
        // Posted: the notice may close while the key is handled.
        QCoreApplication::postEvent(TypingIn, key->clone());
        return true;
    }

private:
    QPointer<QWidget> TypingIn;
};

} // namespace

TProgressDialog::TProgressDialog(TWindow* parent, TResId resId)
    : TDialog(parent, resId), Text(new TStatic(this, IdText)), Gauge(new TGauge(this, IdGauge)),
      Cancel(new TGlyphButton(this, IdCancel)) {
    KeepSizeWhenShown();
}

void TProgressDialog::SetupWindow() {
    TDialog::SetupWindow();
    Cancel->SetGlyph(qv::pic::CancelCross, TGlyphButton::gtUp);
    Cancel->SetGlyph(qv::pic::CancelCrossDisabled, TGlyphButton::gtDisabled);
    if (auto* bar = qobject_cast<QProgressBar*>(Gauge->GetHandle())) {
        bar->setFormat(QStringLiteral("%v% Done"));
        bar->setTextVisible(true);
    }
    Gauge->SetRange(0, 100);
    Gauge->SetColor(TColor::LtRed);
    Gauge->SetValue(0);
    if (HideCancel && Cancel->GetHandle())
        Cancel->GetHandle()->hide();
    // The error notice (no Cancel, no gauge) has nothing to press: the keys stay with the
    // window the user types in, whose next key closes the notice. A progress dialog keeps
    // the keys away from the windows while its computation runs.
    if (IsNotice()) {
        GetHandle()->setAttribute(Qt::WA_ShowWithoutActivating);
        GetHandle()->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        QWidget* typingIn = QApplication::focusWidget();
        if (typingIn && GetHandle()->isAncestorOf(typingIn))
            typingIn = nullptr;
        auto* input = new TNoticeInput(GetHandle(), typingIn);
        GetHandle()->installEventFilter(input);
        for (QWidget* child : GetHandle()->findChildren<QWidget*>())
            child->installEventFilter(input);
    }
    if (HideGauge && Gauge->GetHandle())
        Gauge->GetHandle()->hide();
    FitNoticeToText();
}

// Without its gauge and its button the notice is as tall as what it shows, its text line
// as tall as the text wrapped to its width.
void TProgressDialog::FitNoticeToText() {
    QWidget* text = Text->GetHandle();
    if (!IsNotice() || !GetHandle() || !text)
        return;
    if (auto* label = qobject_cast<QLabel*>(text); label && label->wordWrap())
        text->resize(text->width(), std::max(text->height(), label->heightForWidth(text->width())));
    int bottom = 0;
    for (QWidget* child : GetHandle()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            bottom = std::max(bottom, child->geometry().bottom());
    GetHandle()->resize(GetHandle()->width(), bottom + 16);
}

bool TProgressDialog::SetPercent(int percent) {
    QWidget* gauge = Gauge->GetHandle();
    if (SincePumped.isValid() && !SincePumped.hasExpired(kPumpIntervalMs) && gauge) {
        // The value is kept at once; the gauge is painted at the next pump.
        gauge->setUpdatesEnabled(false);
        ShowPercent(percent);
        gauge->setUpdatesEnabled(true);
        return false;
    }
    ShowPercent(percent);
    SincePumped.start();
    return true;
}

void TProgressDialog::ShowPercent(int percent) {
    Gauge->SetValue(percent);
}

bool TProgressDialog::SetText(const char* text) {
    Text->SetText(text ? text : "");
    FitNoticeToText();
    return true;
}

int TProgressDialog::GetPercent() const {
    return Gauge->GetValue();
}

std::string TProgressDialog::GetText() const {
    return Text->GetText();
}

void TProgressDialog::BNClickedCancel() {
    Cancelled = true;
}

void TProgressDialog::BNClickedOk() {
    Destroy(IDOK);
}

// The close box and Esc press Cancel; a dialog without a Cancel button (the error notice)
// closes instead.
void TProgressDialog::CmCancel() {
    if (HideCancel)
        Destroy(IDCANCEL);
    else
        BNClickedCancel();
}

void TProgressDialog::CmOk() {
    BNClickedOk();
}
