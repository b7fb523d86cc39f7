// Only built into sanitizer builds. The OpenGL driver (Mesa) is loaded and unloaded by SDL at run
// time; once it is unloaded, the caches it keeps for the life of the process become unreachable and
// LeakSanitizer reports them, without even a library name. Keeping the driver's libraries loaded
// keeps those caches reachable, so the leak check needs no suppressions for them and still sees all of
// ours.
// Libraries that a machine lacks are simply not loaded.
#include <dlfcn.h>

#include <initializer_list>

namespace {

__attribute__((constructor)) void keepGraphicsDriverLoaded() {
    for (const char* library : {"libGL.so.1", "libGLdispatch.so.0", "libGLX_mesa.so.0", "libEGL.so.1",
                                "libEGL_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"}) {
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}

}  // namespace

// A window on X11 makes SDL (2.26) connect to the D-Bus session bus; where there is none (a CI
// machine, a bare X server) it drops the error without freeing its message, a leak inside libdbus
// that no code of ours can reach.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
