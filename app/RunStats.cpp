/*
 * Measures each frame as the gap between two OnEndOfFrame calls, summing the first tenth directly
 * and keeping the latest tenth in a ring. Expect sizes both, so it has to run before the frames;
 * without it both means stay 0.
 */
#include "app/RunStats.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace app {

RunStats::RunStats() : last_(std::chrono::steady_clock::now()) {}

void RunStats::Expect(int frames) {
  constexpr int kMostRecent = 1000000;  // 4 MB of floats: a tenth of a run of ten million frames
  tenth_ = frames >= 10 ? static_cast<size_t>(std::min(frames / 10, kMostRecent)) : 0;
  recentMs_.assign(tenth_, 0.0f);  // written now: its pages are resident before the first figure
}

void RunStats::OnEndOfFrame() {
  const auto now = std::chrono::steady_clock::now();
  const float ms = std::chrono::duration<float, std::milli>(now - last_).count();
  last_ = now;
  const size_t index = static_cast<size_t>(frames_++);
  if (index < tenth_) firstSumMs_ += static_cast<double>(ms);
  // With tenth_ at 60, frame index 60 lands on slot 0 again and replaces the oldest time.
  if (tenth_ > 0) recentMs_[index % tenth_] = ms;
  // A failed reading leaves -1, so the next frame tries again.
  if (firstResidentKb_ < 0) firstResidentKb_ = ResidentKb();
  if (tenth_ > 0 && index + 1 == tenth_) tenthResidentKb_ = ResidentKb();
}

double RunStats::FirstTenthMs() const {
  const size_t n = std::min(tenth_, static_cast<size_t>(frames_));
  return n > 0 ? firstSumMs_ / static_cast<double>(n) : 0.0;
}

double RunStats::LastTenthMs() const {
  const size_t n = std::min(tenth_, static_cast<size_t>(frames_));
  if (n == 0) return 0.0;
  double sum = 0.0;
  // Slot order does not matter to a sum, so the ring needs no unwinding.
  for (size_t i = 0; i < n; ++i) sum += static_cast<double>(recentMs_[i]);
  return sum / static_cast<double>(n);
}

long RunStats::ResidentKb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  if (read != 2) return -1;
  // The file counts pages: with 4096-byte pages, 500 of them give 2000 kB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace app
