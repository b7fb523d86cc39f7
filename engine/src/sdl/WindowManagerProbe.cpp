#include "sdl/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(QUELVARO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define QUELVARO_PROBE_X11 1
#endif

namespace engine::sdl {

#ifdef QUELVARO_PROBE_X11
namespace {

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// The window that an EWMH window manager names in the property, or None.
Window supportingWindow(Display* display, Window on, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        found = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

// A running window manager names a child window on the root, and that window names itself; a
// manager that has exited leaves the root's property pointing at a window that is gone.
bool hasWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    const Window child = supportingWindow(display, DefaultRootWindow(display), check);
    if (child == None) {
        return false;
    }
    XSync(display, False);
    auto* previous = XSetErrorHandler(ignoreXErrors);
    const Window self = supportingWindow(display, child, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return self == child;
}

}  // namespace
#endif

bool WindowManagerProbe::carriesOutFullscreen(SDL_Window* window) {
#ifdef QUELVARO_PROBE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return hasWindowManager(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return true;
}

}  // namespace engine::sdl
