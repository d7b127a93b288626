/*
 * Asks the X server for the state of a keyboard light by its name, through two libX11 functions
 * looked up at run time. Both public calls go through indicator(), which gives no answer as soon
 * as one step fails: no X11 application, no library or function, no such light. When Qt is built
 * without xcb there is never an answer.
 */
#include "platform/KeyboardLocks.h"

#include <QGuiApplication>
#include <QLibrary>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// libX11 is loaded when first asked, so nothing links to it and a program
// without an X display never touches it.
using Display = struct _XDisplay;
using Atom = unsigned long;
using XInternAtomFn = Atom (*)(Display*, const char*, int);
using XkbGetNamedIndicatorFn = int (*)(Display*, Atom, int*, int*, void*, int*);

struct X11
{
    XInternAtomFn internAtom = nullptr;
    XkbGetNamedIndicatorFn namedIndicator = nullptr;
};

const X11& x11()
{
    // Tried once, and a failed load is kept too, as null pointers. Destroying the QLibrary does
    // not unload libX11, so the pointers stay valid.
    static const X11 lib = [] {
        X11 l;
        QLibrary library(QStringLiteral("X11"), 6);
        if (library.load()) {
            l.internAtom = reinterpret_cast<XInternAtomFn>(library.resolve("XInternAtom"));
            l.namedIndicator =
                reinterpret_cast<XkbGetNamedIndicatorFn>(library.resolve("XkbGetNamedIndicator"));
        }
        return l;
    }();
    return lib;
}

std::optional<bool> indicator(const char* name)
{
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app || !app->display())
        return std::nullopt;
    const X11& lib = x11();
    if (!lib.internAtom || !lib.namedIndicator)
        return std::nullopt;
    Display* display = app->display();
    // With 0 the server makes a missing atom, so an unknown light shows only when namedIndicator
    // returns 0.
    const Atom atom = lib.internAtom(display, name, 0);
    int on = 0;
    if (!atom || !lib.namedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != 0;
}
#else
std::optional<bool> indicator(const char*)
{
    return std::nullopt;
}
#endif

} // namespace

namespace KeyboardLocks {

std::optional<bool> CapsLockOn()
{
    return indicator("Caps Lock");
}

std::optional<bool> NumLockOn()
{
    return indicator("Num Lock");
}

} // namespace KeyboardLocks
