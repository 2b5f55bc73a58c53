/*
 * Turns lists of macros into one table per class. BEGIN_MESSAGE_MAP opens a static function and
 * its array, the ON_ macros append rows, and END_MESSAGE_MAP closes the array and returns it with
 * a link to the base class's table. Each row pairs what to match (message, code, id range) with a
 * thunk that unpacks wParam and lParam into the arguments its kind of member takes. The thunk's
 * return value says whether the message was handled; the message's result travels separately,
 * through the result pointer.
 */
#pragma once
// The framework offers here: message maps, static tables that route window messages, commands and
// notifications to member functions, each class's table chained to its base class's.
// Our stand-in: the same macros over tables of small thunks (one per entry) that cast the target to
// the class of the map and call the member; reflected notifications reach the control first.

#include "platform/win/WinUser.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

// A thunk: calls the member for one message; returns whether the message counts as handled.
using KvMsgThunk = BOOL (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

// One row, filled by position in KV_MSG_ENTRY, so the fields must keep this order.
// ON_COMMAND_RANGE(100, 105, f) gives {WM_COMMAND, 0, 100, 105, thunk}; a row for a plain window
// message has 0 for code and ids.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;   // WM_COMMAND, WM_NOTIFY, a reflected form, or the message itself
    UINT nCode;      // the notification code (WM_COMMAND, WM_NOTIFY and their reflected forms)
    UINT nID;        // the first control id
    UINT nLastID;    // the last control id of a range
    KvMsgThunk pfn;  // nullptr ends a table
};

struct AFX_MSGMAP
{
    // Points to the base's static GetThisMessageMap. The virtual GetMessageMap would not do: on a
    // derived object it returns the most derived table again, so a walk up the chain would not
    // move on.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // No length is kept: a reader has to stop at the row whose pfn is nullptr.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages: a control's own map sees its notifications before its parent does.
#define WM_REFLECT_BASE 0xBC00
// Stored in nCode as 0xFFFFFFFF under WM_COMMAND, so the update row and the command row of one id
// differ by code alone.
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))
// Equal to the Windows value of BN_CLICKED, so ON_COMMAND and ON_BN_CLICKED match on the same
// message, code and id.
#define CN_COMMAND 0

// The static function names this class's own table, for derived maps to link to; the virtual one
// finds the table of the object's real class. Members declared after the macro are protected until
// another access specifier, and override demands a base with a virtual GetMessageMap.
#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();              \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves a function body and an array initialiser open, so only entry macros may stand before
// END_MESSAGE_MAP. The two typedefs carry the class names on: ThisClass to the thunks' cast,
// TheBaseClass to END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                    \
    {                                                                                  \
        [[maybe_unused]] typedef theClass ThisClass;                                                  \
        typedef baseClass TheBaseClass;                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The closing row also keeps the array from being empty in a map without entries. Both tables are
// static, so the returned address stays valid after the call.
#define END_MESSAGE_MAP()                                                            \
    {0, 0, 0, 0, nullptr}};                                                          \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                              \
    }

// One entry; the body sees kvThis (the target as ThisClass), wParam, lParam and kvResult.
#define KV_MSG_ENTRY(msg, code, id, lastId, ...)                                                     \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     [](CCmdTarget* kvTarget, WPARAM wParam, LPARAM lParam, LRESULT* kvResult) -> BOOL {               \
         ThisClass* kvThis = static_cast<ThisClass*>(kvTarget);                                        \
         (void)kvThis; (void)wParam; (void)lParam; (void)kvResult;                                     \
         __VA_ARGS__                                                                                   \
     }},

// Commands and control notifications (WM_COMMAND)
#define ON_COMMAND(id, memberFxn) KV_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (kvThis->*(memberFxn))(); return TRUE;)
// One member serves several ids and learns which from the low word of wParam, where WM_COMMAND
// carries the id; the high word is the notification code.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    KV_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, (kvThis->*(memberFxn))(LOWORD(wParam)); return TRUE;)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    KV_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, (kvThis->*(memberFxn))(reinterpret_cast<CCmdUI*>(lParam)); return TRUE;)
#define ON_CONTROL(code, id, memberFxn) KV_MSG_ENTRY(WM_COMMAND, code, id, id, (kvThis->*(memberFxn))(); return TRUE;)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    KV_MSG_ENTRY(WM_COMMAND, code, id, idLast, (kvThis->*(memberFxn))(LOWORD(wParam)); return TRUE;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
// List box and combo box codes share numbers (LBN_SELCHANGE and CBN_SELCHANGE are both 1 in
// Windows), so the control id is what tells such rows apart.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)

// Common-control notifications (WM_NOTIFY): memberFxn(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn) \
    KV_MSG_ENTRY(WM_NOTIFY, code, id, id, (kvThis->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), kvResult); return TRUE;)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                      \
    KV_MSG_ENTRY(WM_NOTIFY, code, id, idLast,                                                             \
                 (kvThis->*(memberFxn))(static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom),       \
                                        reinterpret_cast<NMHDR*>(lParam), kvResult); return TRUE;)
// The member's own BOOL becomes the thunk's answer, so it can look at a notification and return
// FALSE to leave it unhandled.
#define ON_NOTIFY_EX(code, id, memberFxn)                                                                \
    KV_MSG_ENTRY(WM_NOTIFY, code, id, id,                                                                \
                 return (kvThis->*(memberFxn))(static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom), \
                                               reinterpret_cast<NMHDR*>(lParam), kvResult);)

// Reflected notifications, in the control's own map. The _EX forms return FALSE to let the parent
// see the notification as well.
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    KV_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, (kvThis->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), kvResult); return TRUE;)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    KV_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, return (kvThis->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), kvResult);)
// The offset keeps a control's own rows apart from those for its children: WM_COMMAND is 0x0111,
// so the reflected form is 0xBD11. The id is 0 because the target is itself the control that sent
// the notification.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    KV_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (kvThis->*(memberFxn))(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    KV_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return (kvThis->*(memberFxn))();)
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)

// Any message: LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    KV_MSG_ENTRY(message, 0, 0, 0, *kvResult = (kvThis->*(memberFxn))(wParam, lParam); return TRUE;)

// Window messages with the framework's handler names
#define ON_WM_PAINT() KV_MSG_ENTRY(WM_PAINT, 0, 0, 0, kvThis->OnPaint(); return TRUE;)
// The ON_WM_ macros here call a member by a fixed name, so the class must declare it with that
// name and matching parameters. Except in ON_WM_QUERYDRAGICON, they do not write *kvResult, which
// keeps the value the caller put there.
#define ON_WM_DESTROY() KV_MSG_ENTRY(WM_DESTROY, 0, 0, 0, kvThis->OnDestroy(); return TRUE;)
#define ON_WM_CLOSE() KV_MSG_ENTRY(WM_CLOSE, 0, 0, 0, kvThis->OnClose(); return TRUE;)
#define ON_WM_TIMER() KV_MSG_ENTRY(WM_TIMER, 0, 0, 0, kvThis->OnTimer(static_cast<UINT_PTR>(wParam)); return TRUE;)
#define ON_WM_SIZE() \
    KV_MSG_ENTRY(WM_SIZE, 0, 0, 0, kvThis->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGING() \
    KV_MSG_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, kvThis->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED() \
    KV_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, kvThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;)
#define ON_WM_SYSCOMMAND() \
    KV_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, kvThis->OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;)
#define ON_WM_QUERYDRAGICON() \
    KV_MSG_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, *kvResult = reinterpret_cast<LRESULT>(kvThis->OnQueryDragIcon()); return TRUE;)
#define ON_WM_SETFOCUS() \
    KV_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, kvThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;)
#define ON_WM_KILLFOCUS() \
    KV_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, kvThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;)
#define ON_WM_KEYDOWN() \
    KV_MSG_ENTRY(WM_KEYDOWN, 0, 0, 0, kvThis->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// The cast to short keeps the sign: on a screen left of the primary one, an x word of 0xFFF6 means
// -10, not 65526. A menu asked for by keyboard arrives as (-1, -1).
#define ON_WM_CONTEXTMENU()                                                                     \
    KV_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                       \
                 kvThis->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),        \
                                       CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))); \
                 return TRUE;)
// Client coordinates can be negative while the mouse is captured, so these words are sign-extended
// as well. The handler is pasted in as a member name, not passed as a pointer.
#define KV_ON_MOUSE(message, handler)                                                          \
    KV_MSG_ENTRY(message, 0, 0, 0,                                                             \
                 kvThis->handler(static_cast<UINT>(wParam),                                    \
                                 CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))); \
                 return TRUE;)
#define ON_WM_LBUTTONDOWN() KV_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() KV_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KV_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KV_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() KV_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
// wParam holds the scroll code in its low word and the thumb position in its high word; the
// position counts only for the thumb codes. lParam is the scroll bar control's handle, 0 for a
// window's own bar.
#define ON_WM_HSCROLL()                                                                          \
    KV_MSG_ENTRY(WM_HSCROLL, 0, 0, 0,                                                            \
                 kvThis->OnHScroll(LOWORD(wParam), HIWORD(wParam),                               \
                                   reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); \
                 return TRUE;)
#define ON_WM_VSCROLL()                                                                          \
    KV_MSG_ENTRY(WM_VSCROLL, 0, 0, 0,                                                            \
                 kvThis->OnVScroll(LOWORD(wParam), HIWORD(wParam),                               \
                                   reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); \
                 return TRUE;)
#define ON_WM_SHOWWINDOW() \
    KV_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, kvThis->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;)
