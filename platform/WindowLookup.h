#pragma once
#include <QString>
#include <functional>

class QWindow;

namespace WindowLookup {
// True when a top-level window with exactly this title exists (Xlib on xcb; false elsewhere).
bool WindowExists(const QString& title);
// Tests decide the answer; pass {} to restore the real lookup.
void SetOverride(std::function<bool(const QString&)> lookup);
// Asks the window manager to minimise the top-level window as ICCCM has it (WM_CHANGE_STATE
// to the root window) and hands the request to the X server at once, without waiting for any
// answer, so whatever the program starts next comes after it. The widgets are not told: the
// caller minimises them as usual afterwards. False where this cannot be done (not xcb, no
// native window): the caller minimises the usual way.
bool RequestMinimise(QWindow* window);
}
