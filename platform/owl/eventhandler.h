// Response tables: each class maps command ids, command enablers and control
// notifications to its member functions in one static table. A lookup searches the
// class's own table, then its bases' tables, depth first in the order the bases are
// named. Routing between windows (focused window, parents, frame, application) is
// TWindow's; this file only knows one object and its class tables.
//
//   class TMyWindow : public TWindow {
//       void CmFileNew();
//       void CeFileSave(TCommandEnabler& ce);
//       DECLARE_RESPONSE_TABLE(TMyWindow);
//   };
//   DEFINE_RESPONSE_TABLE1(TMyWindow, TWindow)
//       EV_COMMAND(CM_FILENEW, CmFileNew),
//       EV_COMMAND_ENABLE(CM_FILESAVE, CeFileSave),
//   END_RESPONSE_TABLE;
#pragma once

#include <string>
#include <vector>

class TEventHandler;

// What a command enabler learns: whether the command is enabled, its check state and,
// when set, a new text. Menus and tool-bar buttons apply it to their item.
class TCommandEnabler {
public:
    enum TCheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    explicit TCommandEnabler(int id) : Id(id) {}
    virtual ~TCommandEnabler() = default;

    int GetId() const { return Id; }
    virtual void Enable(bool enable = true) {
        Enabled = enable;
        Handled = true;
    }
    virtual void SetCheck(int state) {
        CheckState = state;
        CheckSet = true;
    }
    virtual void SetText(const char* text) {
        Text = text ? text : "";
        TextSet = true;
    }
    bool GetHandled() const { return Handled; }

    int Id;
    bool Enabled = true;
    bool Handled = false;
    int CheckState = Unchecked;
    bool CheckSet = false;
    std::string Text;
    bool TextSet = false;
};

enum class TEventKind { Command, CommandEnable, Notify };

// One table entry. `Dispatch` calls the member function; `Argument` carries the
// enabler, the notification's argument or nothing; `Id` is passed to handlers that take
// the command id.
struct TResponseTableEntry {
    using TDispatch = long (*)(TEventHandler* handler, void* argument, int id);

    TEventKind Kind;
    int FirstId;
    int LastId;
    int NotifyCode;
    TDispatch Dispatch;
    int HelpTopic = 0; // a command that shows this topic in context-help mode

    bool Matches(TEventKind kind, int id, int code) const {
        return Kind == kind && id >= FirstId && id <= LastId &&
               (kind != TEventKind::Notify || NotifyCode == code);
    }
};

struct TResponseTable {
    using TGetter = const TResponseTable& (*)();
    std::vector<TGetter> Bases;
    std::vector<TResponseTableEntry> Entries;

    const TResponseTableEntry* Find(TEventKind kind, int id, int code) const;
};

class TEventHandler {
public:
    virtual ~TEventHandler() = default;

    static const TResponseTable& StaticResponseTable();
    virtual const TResponseTable& GetResponseTable() const { return StaticResponseTable(); }

    // The entry of this object's class (or its bases) for the event, or null.
    const TResponseTableEntry* Find(TEventKind kind, int id, int code = 0) const {
        return GetResponseTable().Find(kind, id, code);
    }
    long Dispatch(const TResponseTableEntry& entry, void* argument, int id) {
        return entry.Dispatch(this, argument, id);
    }
};

#define DECLARE_RESPONSE_TABLE(cls)                                                                \
public:                                                                                            \
    static const ::TResponseTable& StaticResponseTable();                                          \
    const ::TResponseTable& GetResponseTable() const override {                                    \
        return StaticResponseTable();                                                              \
    }

#define DEFINE_RESPONSE_TABLE1(cls, base)                                                          \
    const ::TResponseTable& cls::StaticResponseTable() {                                           \
        using TMyClass = cls;                                                                      \
        static const ::TResponseTable table {                                                      \
            {&base::StaticResponseTable}, {

#define DEFINE_RESPONSE_TABLE2(cls, base1, base2)                                                  \
    const ::TResponseTable& cls::StaticResponseTable() {                                           \
        using TMyClass = cls;                                                                      \
        static const ::TResponseTable table {                                                      \
            {&base1::StaticResponseTable, &base2::StaticResponseTable}, {

#define END_RESPONSE_TABLE                                                                         \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    return table;                                                                                  \
    }                                                                                              \
    static_assert(true)

#define QV_HANDLER(body)                                                                           \
    [](::TEventHandler* handler_, [[maybe_unused]] void* arg_, [[maybe_unused]] int id_) -> long { \
        [[maybe_unused]] TMyClass* self_ = static_cast<TMyClass*>(handler_);                       \
        body;                                                                                      \
    }

// A command: void method().
#define EV_COMMAND(id, method)                                                                     \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Command, id, id, 0, QV_HANDLER(self_->method(); return 0)                    \
    }
// A command that shows help topic `topic` instead of running in context-help mode.
#define EV_COMMAND_HELP(id, method, topic)                                                         \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Command, id, id, 0, QV_HANDLER(self_->method(); return 0), topic             \
    }
// A command whose handler takes the id: void method(int id).
#define EV_COMMAND_AND_ID(id, method)                                                              \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Command, id, id, 0, QV_HANDLER(self_->method(id_); return 0)                 \
    }
// Commands first..last, each passing its id: void method(int id).
#define EV_COMMAND_RANGE_AND_ID(first, last, method)                                               \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Command, first, last, 0, QV_HANDLER(self_->method(id_); return 0)            \
    }
// A command enabler: void method(TCommandEnabler&).
#define EV_COMMAND_ENABLE(id, method)                                                              \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::CommandEnable, id, id, 0,                                                    \
            QV_HANDLER(self_->method(*static_cast<::TCommandEnabler*>(arg_)); return 0)            \
    }
// A control notification: void method().
#define EV_CHILD_NOTIFY(id, code, method)                                                          \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Notify, id, id, code, QV_HANDLER(self_->method(); return 0)                  \
    }
// A control notification with an argument: bool method(Type&); true refuses or handles.
#define EV_CHILD_NOTIFY_ARG(id, code, method, Type)                                                \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Notify, id, id, code,                                                        \
            QV_HANDLER(return self_->method(*static_cast<Type*>(arg_)) ? 1 : 0)                    \
    }

// One notification of the controls first..last, each passing its id: void method(int id).
#define EV_CHILD_NOTIFY_RANGE_AND_ID(first, last, code, method)                                    \
    ::TResponseTableEntry {                                                                        \
        ::TEventKind::Notify, first, last, code, QV_HANDLER(self_->method(id_); return 0)          \
    }

#define EV_BN_CLICKED(id, method) EV_CHILD_NOTIFY(id, BN_CLICKED, method)
#define EV_EN_CHANGE(id, method) EV_CHILD_NOTIFY(id, EN_CHANGE, method)
#define EV_EN_SETFOCUS(id, method) EV_CHILD_NOTIFY(id, EN_SETFOCUS, method)
#define EV_EN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, EN_KILLFOCUS, method)
#define EV_LBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, LBN_SELCHANGE, method)
#define EV_LBN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, LBN_DBLCLK, method)
#define EV_LBN_SETFOCUS(id, method) EV_CHILD_NOTIFY(id, LBN_SETFOCUS, method)
#define EV_LBN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, LBN_KILLFOCUS, method)
#define EV_CBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, CBN_SELCHANGE, method)
#define EV_CBN_EDITCHANGE(id, method) EV_CHILD_NOTIFY(id, CBN_EDITCHANGE, method)
#define EV_CBN_SETFOCUS(id, method) EV_CHILD_NOTIFY(id, CBN_SETFOCUS, method)
#define EV_CBN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, CBN_KILLFOCUS, method)
#define EV_CBN_DROPDOWN(id, method) EV_CHILD_NOTIFY(id, CBN_DROPDOWN, method)
#define EV_CBN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, CBN_DBLCLK, method)
#define EV_LVN_ITEMCHANGED(id, method) EV_CHILD_NOTIFY(id, LVN_ITEMCHANGED, method)
#define EV_NM_DBLCLK(id, method) EV_CHILD_NOTIFY(id, NM_DBLCLK, method)
#define EV_LVN_COLUMNCLICK(id, method) EV_CHILD_NOTIFY_ARG(id, LVN_COLUMNCLICK, method, int)
#define EV_UDN_DELTAPOS(id, method) EV_CHILD_NOTIFY_ARG(id, UDN_DELTAPOS, method, ::TNmUpDown)
#define EV_TBN_POSCHANGED(id, method) EV_CHILD_NOTIFY(id, TBN_POSCHANGED, method)
