#pragma once
#include "app/CommandLine.h"

namespace app {

// Sets the engine up from the options, loads the first scene, runs the frames and writes what was
// asked for at the end. Returns the process exit code.
int RunSession(const Options& options);

}  // namespace app
