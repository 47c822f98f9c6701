#include "engine/backend/desktop/DriverLeakChecks.h"

#include "engine/runtime/Sanitizers.h"

#if ENGINE_ADDRESS_SANITIZER
#include <dlfcn.h>

#include <string>

namespace engine {
void KeepGlDriversLoaded() {
  // Extra references that are never dropped; a library that is missing is simply not used.
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0"}) dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib64/dri/", "/usr/lib/dri/"}) {
    const std::string path = std::string(dir) + "swrast_dri.so";
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
  }
}
}  // namespace engine
#else
namespace engine {
void KeepGlDriversLoaded() {}
}  // namespace engine
#endif
