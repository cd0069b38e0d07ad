/*
 * Keeps the chosen number, 2 or 3, in NumSigma for the caller to read after the dialog has run.
 * The click handlers write it and the buttons' check marks are not read back, so SetupWindow sets
 * the default mark and the number together.
 */
#include "tools/mathtools/selectsigmadialog.h"

#include "platform/owl/button.h"
#include "resources/datatoolsids.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int IdTwoSigma = qv::ctl::outlierthreshold::TwoSigma,
              IdThreeSigma = qv::ctl::outlierthreshold::ThreeSigma;

} // namespace

DEFINE_RESPONSE_TABLE1(TSelectSigmaDialog, TDialog)
EV_BN_CLICKED(IdTwoSigma, BN2SigmaClicked),
    EV_BN_CLICKED(IdThreeSigma, BN3SigmaClicked), END_RESPONSE_TABLE;

TSelectSigmaDialog::TSelectSigmaDialog(TWindow* parent, int resId)
    : TDialog(parent, TResId(resId)), TwoSigma(new TRadioButton(this, TResId(IdTwoSigma))),
      ThreeSigma(new TRadioButton(this, TResId(IdThreeSigma))) {}

void TSelectSigmaDialog::SetupWindow() {
    TDialog::SetupWindow();
    ThreeSigma->SetCheck(BF_CHECKED);
    TwoSigma->SetCheck(BF_UNCHECKED);
    NumSigma = 3;
    // Half the widget's size is taken from the screen's centre; without a primary screen the
    // dialog stays where it is.
    if (QWidget* widget = GetHandle(); widget && QGuiApplication::primaryScreen())
        widget->move(QGuiApplication::primaryScreen()->availableGeometry().center() -
                     widget->rect().center());
}

void TSelectSigmaDialog::BN2SigmaClicked() {
    NumSigma = 2;
}

void TSelectSigmaDialog::BN3SigmaClicked() {
    NumSigma = 3;
}
