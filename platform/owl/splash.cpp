/*
 * Shows a picture with an optional text line and progress bar in a frameless window on top of the
 * others. The constructor only stores the settings; CreateHandle builds the widgets from them,
 * SetupWindow then starts the closing timer, and EvTimer destroys the window when it fires. The
 * percentage and text methods work only while the window exists and the matching style bit was
 * given; otherwise setters do nothing and getters return 0 or an empty string.
 */
#include "platform/owl/splash.h"

#include "resources/icons.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr unsigned closeTimer = 1;
}

TSplashWindow::TSplashWindow(TResId bitmapId, int width, int height, unsigned style,
                             unsigned timeOut, const char* title, TModule* module)
    : TWindow(nullptr, title, module), BitmapId(bitmapId), Width(width), Height(height),
      Style(style), TimeOut(timeOut) {
    Attr.Style = 0;
}

TSplashWindow::~TSplashWindow() {
    Destroy();
}

QWidget* TSplashWindow::CreateHandle(QWidget*) {
    // In front of the windows that start-up opens behind it.
    auto* window =
        new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* picture = new QLabel(window);
    QPixmap pixmap = qv::res::LoadBitmap(BitmapId);
    // A bitmap that fails to load leaves an empty label, and the other parts still appear. Without
    // ShrinkToFit the picture keeps its proportions: 400 by 200 fitted into 200 by 200 becomes 200
    // by 100.
    if (!pixmap.isNull())
        picture->setPixmap(
            (Style & ShrinkToFit) ? pixmap : pixmap.scaled(Width, Height, Qt::KeepAspectRatio));
    layout->addWidget(picture);
    if (Style & MakeStatic) {
        Text = new QLabel(window);
        Text->setAlignment(Qt::AlignCenter);
        Text->setWordWrap(true); // a long text keeps the picture's width
        layout->addWidget(Text);
    }
    if (Style & MakeGauge) {
        Gauge = new QProgressBar(window);
        Gauge->setRange(0, 100);
        Gauge->setValue(0);
        layout->addWidget(Gauge);
    }
    if (!(Style & ShrinkToFit))
        window->resize(Width, Height);
    return window;
}

void TSplashWindow::SetupWindow() {
    TWindow::SetupWindow();
    // A time-out of 0 starts no timer, so the window stays until it is destroyed.
    if (TimeOut)
        SetTimer(closeTimer, static_cast<int>(TimeOut));
}

void TSplashWindow::EvTimer(unsigned timerId) {
    if (timerId == closeTimer) {
        KillTimer(closeTimer);
        Destroy();
    }
}

void TSplashWindow::SetPercent(int percent) {
    // Gauge is not reset when the window goes, so the pointer alone does not tell whether the bar
    // exists.
    if (Gauge && IsWindow())
        Gauge->setValue(std::clamp(percent, 0, 100));
}

int TSplashWindow::GetPercent() const {
    return Gauge && IsWindow() ? Gauge->value() : 0;
}

void TSplashWindow::SetText(const char* text) {
    if (Text && IsWindow())
        Text->setText(QString::fromUtf8(text ? text : ""));
}

std::string TSplashWindow::GetText() const {
    return Text && IsWindow() ? Text->text().toStdString() : std::string();
}
