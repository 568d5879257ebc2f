// Message maps: each class that handles messages keeps a static table of rows, and a pointer to
// the table of its base class. The first matching row, searched from the most derived class
// down, handles the message.
//
// A row's handler is a plain function that casts the target back to the class that owns the row
// and calls one member function. The adapters below make those functions from member-function
// pointers, so a row reads like a line of the class's own table:
//
//     {WM_COMMAND, BN_CLICKED, IDC_NEW_GUID, &VoidHandler<CMyDlg, &CMyDlg::OnNewGuid>},
//
// Handlers with other signatures (a system command with its id and position, a query that
// returns a handle) get adapters of their own beside VoidHandler; the table does not change.
#pragma once

#include <windows.h>

#include <cstddef>

class CCmdTarget;

using MessageHandler = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;
    // For WM_COMMAND: the notification code and the control or command id. Zero otherwise.
    UINT code;
    UINT id;
    MessageHandler handler;
};

struct MessageMap {
    const MessageMap* base;  // the base class's map, searched after this one; null at the root
    const MessageMapEntry* entries;
    std::size_t count;
};

// Something that handles messages or commands through a message map.
class CCmdTarget {
  public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of the first row that matches, and says whether there was one.
    bool DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  protected:
    // Every class with rows of its own overrides this to return its map.
    virtual const MessageMap* GetMessageMap() const;

    // The root of every chain of maps: no rows.
    static const MessageMap kMessageMap;
};

// A handler that takes nothing and returns nothing: commands and control notifications.
template <class T, void (T::*Method)()>
LRESULT VoidHandler(CCmdTarget& target, WPARAM, LPARAM) {
    (static_cast<T&>(target).*Method)();
    return 0;
}

// WM_SYSCOMMAND: the command id (its low four bits are the system's own) and the position.
template <class T, void (T::*Method)(UINT, LPARAM)>
LRESULT SysCommandHandler(CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
    (static_cast<T&>(target).*Method)(static_cast<UINT>(wParam), lParam);
    return 0;
}

// A query answered with a handle, such as WM_QUERYDRAGICON.
template <class T, class Handle, Handle (T::*Method)()>
LRESULT HandleQueryHandler(CCmdTarget& target, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>((static_cast<T&>(target).*Method)());
}
