#pragma once

namespace engine {

// Under the leak checker, keeps the GL driver libraries loaded until the process ends. Mesa
// keeps caches for the process's life; once SDL has unloaded the driver those blocks look
// leaked (from unknown code), while with the driver still loaded they stay reachable from its
// globals, as they really are. Does nothing in other builds.
void KeepGlDriversLoaded();

}  // namespace engine
