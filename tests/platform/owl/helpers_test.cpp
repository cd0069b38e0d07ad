// The splash closes itself on its timer, dropped files arrive in their order, and the
// recent-file list keeps the newest first without repeats.
#include "platform/owl/application.h"
#include "platform/owl/recentfiles.h"
#include "platform/owl/splash.h"
#include "resources/commandids.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(Splash, ShowsItsProgressAndClosesItselfAfterItsTimeOut) {
    TApplication app("Quarvel");
    TSplashWindow splash(1147, 250, 325, TSplashWindow::MakeGauge | TSplashWindow::MakeStatic, 500,
                         "Loading Quarvel");
    splash.Create();
    splash.Show(SW_SHOW);
    splash.SetText("Setting Up Client Window");
    splash.SetPercent(40);
    EXPECT_EQ(splash.GetText(), "Setting Up Client Window");
    EXPECT_EQ(splash.GetPercent(), 40);
    // The wait runs the event loop, without which the splash's timer could not fire. It ends as
    // soon as the window is gone, so 5000 ms is only the upper limit. The splash object itself
    // lives on the stack, so IsWindow can still be asked after the window has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.IsWindow(); }, 5000));
}

class TDropTarget : public TWindow {
public:
    using TWindow::TWindow;
    // Appends without clearing, so a second drop on the same target would add to the first one's
    // names.
    void EvDropFiles(TDropInfo drop) override {
        for (int i = 0; i < drop.DragQueryFileCount(); ++i)
            files.push_back(drop.DragQueryFile(i));
    }
    std::vector<std::string> files;
};

TEST(DroppedFiles, ReachTheWindowThatAcceptsThemInTheirOrder) {
    TApplication app("Quarvel");
    TDropTarget target(nullptr);
    target.Create();
    target.DragAcceptFiles(true);
    QMimeData data;
    // The web link between the two local files must be left out without disturbing their order.
    // The names are deliberately not in alphabetical order, so a sorted result would fail.
    data.setUrls({QUrl::fromLocalFile("/tmp/b.qvd"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile("/tmp/a.qvd")});
    // Both events hold only a pointer to the mime data, which must outlive them. sendEvent
    // delivers at once, so the results can be checked without running the event loop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.GetHandle(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.GetHandle(), &drop);
    EXPECT_EQ(target.files, (std::vector<std::string>{"/tmp/b.qvd", "/tmp/a.qvd"}));
}

TEST(RecentFiles, NewestFirstWithoutRepeatsWithinTheSizeAndStored) {
    std::vector<std::string> stored{"/old/one.qvd"};
    // The list loads and saves through these two functions, so "stored" shows what would be kept
    // after each change.
    TRecentFiles recent(3, {[&] { return stored; }, [&](const auto& files) { stored = files; }});
    EXPECT_EQ(recent.GetFiles(), stored);
    // With room for 3, the list goes from old/one to a, old/one, then b, a, old/one. The repeated
    // a moves to the front, giving a, b, old/one, and c then pushes out old/one, leaving c, a, b.
    for (const char* file : {"/a.qvd", "/b.qvd", "/a.qvd", "/c.qvd"})
        recent.SaveMenuChoice(file);
    EXPECT_EQ(stored, (std::vector<std::string>{"/c.qvd", "/a.qvd", "/b.qvd"}));
    EXPECT_EQ(recent.GetMenuText(qv::cmd::RecentFile0 + 1), "/a.qvd");
    // Only indexes 0 to 2 are filled, so index 3 is past the end and gives an empty text.
    EXPECT_EQ(recent.GetMenuText(qv::cmd::RecentFile0 + 3), "");
    recent.RemoveMenuChoice("/a.qvd");
    EXPECT_EQ(stored, (std::vector<std::string>{"/c.qvd", "/b.qvd"}));
}

TEST(RecentFiles, NamesThatCollideShowTheirFolders) {
    const std::string home = QDir::homePath().toStdString();
    // The first and third entries share a file name though they are not neighbours, so both get
    // their folder, with the home folder shortened to "~". The other two names are unique and stay
    // bare.
    std::vector<std::string> stored{home + "/work/Getting Started.qvd", "/opt/q/orbit.qvd",
                                    "/opt/q/Examples/Getting Started.qvd", "/srv/a.qvd"};
    TRecentFiles recent(4, {[&] { return stored; }, [](const auto&) {}});
    EXPECT_EQ(recent.GetMenuLabels(),
              (std::vector<std::string>{"Getting Started.qvd (~/work)", "orbit.qvd",
                                        "Getting Started.qvd (/opt/q/Examples)", "a.qvd"}));
}

} // namespace
