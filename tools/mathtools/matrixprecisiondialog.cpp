/*
 * Centres the notice on the primary screen and saves its check box on each click, so the choice
 * holds even if the notice is then cancelled.
 */
#include "tools/mathtools/matrixprecisiondialog.h"

#include "platform/owl/button.h"
#include "resources/commonids.h"
#include "shell/mainapplication.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

DEFINE_RESPONSE_TABLE1(TMatrixPrecisionDialog, TDialog)
EV_BN_CLICKED(qv::ctl::DoNotShowAgain, BNClickedDoNotShowCheckBox), END_RESPONSE_TABLE;

TMatrixPrecisionDialog::TMatrixPrecisionDialog(TWindow* parent, int resId)
    : TDialog(parent, TResId(resId)),
      DoNotShow(new TCheckBox(this, TResId(qv::ctl::DoNotShowAgain))) {}

void TMatrixPrecisionDialog::SetupWindow() {
    TDialog::SetupWindow();
    QWidget* widget = GetHandle();
    if (widget == nullptr || QGuiApplication::primaryScreen() == nullptr)
        return;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A screen 1920 wide and a notice 400 wide give 760.
    Left = (screen.width() - widget->width()) / 2;
    Top = (screen.height() - widget->height()) / 2;
    Right = Left + widget->width();
    Bottom = Top + widget->height();
    widget->move(Left, Top);
}

void TMatrixPrecisionDialog::BNClickedDoNotShowCheckBox() {
    // Checked stores 0, and CheckPrecision of the matrices page then goes on without asking;
    // clearing the box brings the notice back.
    if (TZentorApp* app = TZentorApp::GetZentorApp())
        app->GetSettings().WriteInt("OPTIONS", "ShowMatrixPrecisionDialog",
                                    DoNotShow->GetCheck() == BF_CHECKED ? 0 : 1);
}
