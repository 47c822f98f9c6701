/*
 * Parses the arguments and hands the options to the session, whose result becomes the exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Session.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "shooter: %s\n%s\n", error.c_str(), app::UsageLine().c_str());
    // The session also returns 2 for files or folders it cannot use.
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  return app::RunSession(*options);
}
