/*
 * Runs a command through the shell, reading its output to the end before pclose collects the exit
 * status.
 */
#include "ShooterRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace testapp {

RunResult RunCommand(const std::string& cmd) {
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  // A command ended by a signal has no exit status, so it reports -1, like a failed popen.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

RunResult RunShooter(const std::string& args) {
  return RunCommand(std::string(SHOOTER_SHOOTER_EXE) + " --headless " + args + " 2>&1");
}

}  // namespace testapp
