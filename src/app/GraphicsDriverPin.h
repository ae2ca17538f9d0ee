#pragma once
// Under the address sanitizer, the leak check at exit reports the graphics drivers' own
// allocations (Mesa's EGL and software rasteriser keep some for the process's life). Once the
// drivers are unloaded the report cannot even name them, so sanitizer builds pin them for the
// life of the process; tests/lsan.supp then names them as not ours. Other builds do nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>
#endif

namespace hunt {

inline void pinGraphicsDriversForLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0"})
        dlopen(lib, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
#endif
}

}  // namespace hunt
