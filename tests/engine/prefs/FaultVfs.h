#pragma once

namespace testutil {

// An SQLite VFS over the default one that counts the operations that change files (write,
// truncate, sync). It can make the Nth of them fail with an SQLite error code, or end the process
// right before it, as a kill or a crash at that point would.
class FaultVfs {
 public:
  static constexpr int kCrashExitCode = 71;
  static const char* Name();  // registers the VFS on first use
  static void Reset();        // counting from zero, no fault armed
  static void FailAt(int n, int sqliteCode);
  static void ExitAt(int n);
  static int Count();
  static bool Triggered();
};

}  // namespace testutil
