// TApplication: the program's one application object. It owns the Qt application (made
// on first need), the main window and the message loop. Every Qt event passes its
// pre-filter ProcessAppMsg first (also inside modal dialogs); idle processing runs each
// time the loop is about to wait; commands that no window handles end at its table.
#pragma once

#include "platform/owl/eventhandler.h"
#include "platform/owl/keycommandqueue.h"
#include "platform/owl/owldefinitions.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QEvent;
class QObject;
class TFrameWindow;

// A message as the pre-filter sees it: the Qt event and its receiver, with the window
// message it stands for and, for keys, the virtual-key code and the real modifier state.
enum : unsigned {
    WM_NULL = 0,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
};

struct TMsg {
    QObject* Receiver = nullptr;
    QEvent* Event = nullptr;
    unsigned Message = WM_NULL;
    unsigned WParam = 0;   // the virtual-key code of key messages
    unsigned KeyState = 0; // MK_SHIFT and MK_CONTROL held at the time of the event
};

// The command line split into names and options (options start with "-" or "/").
class TCmdLine {
public:
    enum TKind { Start, Name, Option, Done };

    explicit TCmdLine(std::vector<std::string> arguments);
    TKind NextToken(); // advances and returns the kind of the new token
    TKind GetTokenKind() const { return Kind; }
    const std::string& GetToken() const { return Token; }

private:
    std::vector<std::string> Arguments;
    size_t Next = 0;
    TKind Kind = Start;
    std::string Token;
};

class TApplication : public TEventHandler {
public:
    explicit TApplication(const char* name = nullptr, std::vector<std::string> arguments = {});
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The application object of the program, or null.
    static TApplication* GetApplicationObject();
    // Makes sure a Qt application exists (tests and tools that have no TApplication).
    static QApplication& EnsureQtApplication();

    // Runs InitInstance and the message loop; returns the loop's status.
    int Run();
    virtual void InitInstance();
    virtual void InitMainWindow();
    virtual int TermInstance(int status) { return status; }
    virtual int MessageLoop();
    // Ends the message loop with `status`.
    void EndLoop(int status);

    virtual bool CanClose();
    virtual bool IdleAction(long idleCount);
    // Sees every event before it is dispatched; true when it was handled and must not be
    // dispatched. The default hands key messages to the main window's PreProcessMsg.
    virtual bool ProcessAppMsg(TMsg& msg);
    // Lets the waiting events be processed (long computations call it between steps).
    void PumpWaitingMessages();
    // Lets the events be processed, waiting for them, until `done` holds or `limitMs` has
    // passed: for a step that must see what the window system sends next (the first
    // picture of a window it has just shown) before it goes on without processing any.
    void PumpMessagesUntil(const std::function<bool()>& done, int limitMs);

    // Context-help mode: a command that has a help topic shows it instead of running.
    virtual bool InHelpMode() const { return false; }
    virtual void ShowCommandHelp(int topic) {}

    TFrameWindow* GetMainWindow() const { return MainWindow; }
    // Makes `window` the main window; the application owns it from then on and deletes
    // the previous one.
    void SetMainWindow(TFrameWindow* window);
    const std::string& GetName() const { return Name; }
    const std::vector<std::string>& GetArguments() const { return Arguments; }
    int GetCmdShow() const { return CmdShow; }
    void SetCmdShow(int cmdShow) { CmdShow = cmdShow; }

    int MessageBox(QWidget* owner, const char* text, const char* caption = nullptr,
                   unsigned type = MB_OK);

    // Called by the Qt application for every event; false lets it be dispatched.
    bool PreFilter(QObject* receiver, QEvent* event);
    // Runs `command`, asked for by the key being delivered (the pre-filter's, or a menu's
    // letter), once that key has been delivered and before the keys typed after it
    // (keycommandqueue.h).
    void PostKeyCommand(std::function<void()> command);
    // Called by the Qt application for a key that comes from the event loop: true when it
    // waits (behind a key command, or for a window that is opening) and must not be
    // dispatched now.
    bool HoldsKeyBehindCommand(QObject* receiver, QEvent* event);
    // Holds the keys typed from now until the matching ReleaseTypedKeys, and then delivers
    // them where the focus is, or into `into` (keycommandqueue.h): for a step whose result
    // the keys are meant for (start-up, the opening of a document). A step that ends
    // without that result ends its hold with DropTypedKeys instead: the keys go nowhere.
    void HoldTypedKeys();
    void ReleaseTypedKeys(QObject* into = nullptr);
    void DropTypedKeys();
    // Called when the main window's widget is gone: the loop ends.
    void MainWindowDestroyed();
    // The File menu's Exit: the main window closes when everything agrees.
    void CmExit();

protected:
    TFrameWindow* MainWindow = nullptr;
    std::string Name;
    std::vector<std::string> Arguments;
    int CmdShow = SW_SHOWNORMAL;

private:
    void OnAboutToBlock();
    // Runs `process` (which processes events) as a pump of waiting messages.
    void Pump(const std::function<void()>& process);

    int PendingKey = 0; // the key whose shortcut check already ran the pre-filter
    bool PendingKeyHandled = false;
    TKeyCommandQueue KeyCommands;
    bool InIdle = false;
    bool InLoop = false;
    QMetaObject::Connection IdleConnection;

    DECLARE_RESPONSE_TABLE(TApplication);
};
