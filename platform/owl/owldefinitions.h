// Basic types and constants of the window layer: the window handle is the Qt widget, a
// resource id is a number, and the show, size, key and notification codes keep the values
// and names the window classes are written with.
#pragma once

#include "numerics/messagesink.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class TModule; // never defined: modules are not needed on this platform; always null

using HWND = QWidget*;
using TRect = QRect;
using TPoint = QPoint;
using TSize = QSize;

// A resource number (dialog, menu, string, bitmap).
struct TResId {
    int Id = 0;
    TResId(int id = 0) : Id(id) {}
    operator int() const { return Id; }
};

using qv::IDCANCEL;
using qv::IDNO;
using qv::IDOK;
using qv::IDYES;
using qv::MB_DEFBUTTON2;
using qv::MB_ICONEXCLAMATION;
using qv::MB_ICONINFORMATION;
using qv::MB_ICONQUESTION;
using qv::MB_ICONSTOP;
using qv::MB_OK;
using qv::MB_OKCANCEL;
using qv::MB_TASKMODAL;
using qv::MB_YESNO;
using qv::MB_YESNOCANCEL;
inline constexpr int IDHELP = 9;

// Show states.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};

// Size kinds of EvSize.
enum : unsigned { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// Window style bits that the layer honours.
enum : unsigned {
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
    WS_DISABLED = 0x08000000u,
};

// Mouse and modifier key state passed to the mouse handlers and in TMsg.
enum : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8 };

// Virtual-key codes.
enum : unsigned {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_F1 = 0x70,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
    VK_OEM_PLUS = 0xBB, // the key that gives "=" without Shift
    VK_OEM_MINUS = 0xBD,
};

// Control notification codes, delivered with the control's id to its parent's response
// table. A button click also reaches the command handlers of its id.
enum : int {
    BN_CLICKED = 0,
    EN_CHANGE = 0x0300,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    LBN_SELCHANGE = 0x1001,
    LBN_DBLCLK = 0x1002,
    LBN_SETFOCUS = 0x1004,
    LBN_KILLFOCUS = 0x1005,
    CBN_SELCHANGE = 0x2001,
    CBN_DBLCLK = 0x2002,
    CBN_SETFOCUS = 0x2003,
    CBN_KILLFOCUS = 0x2004,
    CBN_EDITCHANGE = 0x2005,
    CBN_DROPDOWN = 0x2007,
    UDN_DELTAPOS = 0x3001,   // argument TNmUpDown; a handler returning true refuses
    TBN_POSCHANGED = 0x3101, // slider moved by the user
    LVN_ITEMCHANGED = 0x3201,
    LVN_COLUMNCLICK = 0x3202, // argument: the column index (int)
    NM_DBLCLK = 0x3203,
};

// The argument of UDN_DELTAPOS.
struct TNmUpDown {
    int iPos;
    int iDelta;
};

// Maps a Qt key code to the virtual-key code of the window classes (0 when none).
unsigned VirtualKeyFromQt(int qtKey, bool keypad = false);
