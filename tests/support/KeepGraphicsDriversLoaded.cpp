// Under the address sanitizer, the leak check at exit reports the graphics drivers' own
// allocations (Mesa's EGL and software rasteriser keep some for the process's life). Once the
// drivers are unloaded the report cannot even name them, so they are pinned here for the life of
// the test process; tests/lsan.supp then names them as not ours.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct KeepGraphicsDriversLoaded {
    KeepGraphicsDriversLoaded() {
        for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0"})
            dlopen(lib, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
    }
} keep;
}  // namespace
#endif
