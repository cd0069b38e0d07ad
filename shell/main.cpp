// The program Quarvel.
#include "platform/owl/application.h"
#include "shell/programentry.h"
#include "tools/programparts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace {

// QUARVEL_SCREENSHOT=<file.png> saves a picture of the screen eight seconds after the
// start, for looking at the program where no one sits at the screen.
void scheduleScreenshot() {
    const char* file = std::getenv("QUARVEL_SCREENSHOT");
    if (!file || !*file)
        return;
    QString path = QString::fromLocal8Bit(file);
    QTimer::singleShot(8000, qApp, [path] {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(path);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    TApplication::EnsureQtApplication();
    InstallProgramParts();
    scheduleScreenshot();
    return OwlMain(argc, argv);
}
