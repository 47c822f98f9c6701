#pragma once
#include <string>

namespace testapp {

// One run of the built shooter executable: its exit code and everything it printed.
struct RunResult {
  int code = -1;
  std::string output;
};

// Runs a shell command line and collects its standard output.
RunResult RunCommand(const std::string& cmd);
// The shooter, headless, with these arguments (standard error folded into the output).
RunResult RunShooter(const std::string& args);

}  // namespace testapp
