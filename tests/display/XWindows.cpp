/*
 * Finds, clicks, resizes and reads the windows of another process through a separate Xlib
 * connection. Callers first get window ids from shownWindowsOf and pass them to the other methods.
 * A window may vanish between two calls, so X errors are ignored and failures show up as empty
 * results.
 */
#include "tests/display/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstring>

namespace {

// A window property of 8- or 32-bit items, as bytes; empty when the window has none.
QByteArray property(Display* display, ::Window window, Atom name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 bytes are fetched and a longer value is cut.
    // A property of another type yields no items.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &format,
                           &items, &left, &data) != Success ||
        !data) {
        return {};
    }
    // Xlib hands 32-bit items as longs.
    const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    // The bytes are copied, so Xlib's buffer can be freed right after. Where long has 8 bytes, one
    // 32-bit item fills 8 bytes here.
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(items * itemSize));
    XFree(data);
    return bytes;
}

// A window that went away or a rectangle outside it is no reason to end the benchmark, which is
// what Xlib's own handler does.
int ignoreError(Display*, XErrorEvent*) {
    // Xlib ignores this value. Calls that wait for a reply, such as XGetImage, still report
    // failure through their own result.
    return 0;
}

} // namespace

XWindows::XWindows()
    : display_(XOpenDisplay(nullptr)) {
    // The handler holds for the whole process, not just this connection, and stays after the
    // destructor has run.
    XSetErrorHandler(ignoreError);
}

XWindows::~XWindows() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

// Looks only at direct children of the root window, where top-level windows lie when no window
// manager puts frames around them. Windows without a process id are skipped.
std::vector<XWindows::Window> XWindows::shownWindowsOf(qint64 pid) const {
    std::vector<Window> found;
    if (!display_) {
        return found;
    }
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    const Atom nameAtom = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8Atom = XInternAtom(display_, "UTF8_STRING", False);
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        return found;
    }
    for (unsigned i = 0; i < count; ++i) {
        const QByteArray owner = property(display_, children[i], pidAtom, XA_CARDINAL);
        long ownerPid = 0;
        if (owner.size() < static_cast<qsizetype>(sizeof ownerPid)) {
            continue;
        }
        std::memcpy(&ownerPid, owner.constData(), sizeof ownerPid);
        XWindowAttributes attributes{};
        // A window can be gone since the tree was read; its attributes then fail and it is skipped
        // like an unmapped one.
        if (ownerPid != pid || !XGetWindowAttributes(display_, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        found.push_back({children[i],
                         QString::fromUtf8(property(display_, children[i], nameAtom, utf8Atom)),
                         QRect(attributes.x, attributes.y, attributes.width, attributes.height)});
    }
    if (children) {
        XFree(children);
    }
    // Largest area first, so that callers can take the front element as the main window.
    std::sort(found.begin(), found.end(), [](const Window& a, const Window& b) {
        return a.geometry.width() * a.geometry.height() > b.geometry.width() * b.geometry.height();
    });
    return found;
}

// Sends a made-up press and release without moving the pointer; the point is relative to the
// window.
void XWindows::click(WindowId window, QPoint point) const {
    XEvent event{};
    event.xbutton.display = display_;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display_);
    event.xbutton.x = point.x();
    event.xbutton.y = point.y();
    event.xbutton.button = Button1;
    event.xbutton.same_screen = True;
    event.xbutton.type = ButtonPress;
    XSendEvent(display_, window, True, ButtonPressMask, &event);
    event.xbutton.type = ButtonRelease;
    // The state tells which buttons were down just before the event: none at the press, the first
    // one at the release.
    event.xbutton.state = Button1Mask;
    XSendEvent(display_, window, True, ButtonReleaseMask, &event);
    XFlush(display_);
}

void XWindows::resize(WindowId window, QSize size) const {
    XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(size.width()),
                      static_cast<unsigned>(size.height()));
    // No reply is awaited, so the flush is what sends the request. The new size takes effect later
    // and callers have to poll for it.
    XFlush(display_);
}

// Returns raw image rows, padding included, so only results for rectangles of equal size compare
// meaningfully. A rectangle reaching outside the window gives an empty array.
QByteArray XWindows::pixels(WindowId window, QRect rect) const {
    XImage* image =
        XGetImage(display_, window, rect.x(), rect.y(), static_cast<unsigned>(rect.width()),
                  static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
    if (!image) {
        return {};
    }
    QByteArray bytes(image->data, static_cast<qsizetype>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return bytes;
}
