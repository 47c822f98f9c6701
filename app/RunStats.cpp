#include "app/RunStats.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace app {

RunStats::RunStats() : last_(std::chrono::steady_clock::now()) {}

void RunStats::Expect(int frames) {
  constexpr int kMostReserved = 50000000;  // 200 MB of floats
  if (frames > 0) frameMs_.reserve(static_cast<size_t>(std::min(frames, kMostReserved)));
  tenthAt_ = frames >= 10 ? static_cast<size_t>(frames / 10) : 0;
}

void RunStats::OnEndOfFrame() {
  const auto now = std::chrono::steady_clock::now();
  frameMs_.push_back(std::chrono::duration<float, std::milli>(now - last_).count());
  last_ = now;
  if (firstResidentKb_ < 0) firstResidentKb_ = ResidentKb();
  if (frameMs_.size() == tenthAt_) tenthResidentKb_ = ResidentKb();
}

double RunStats::MeanMs(size_t from, size_t count) const {
  if (count == 0) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(frameMs_[i]);
  return sum / static_cast<double>(count);
}

double RunStats::FirstTenthMs() const { return MeanMs(0, frameMs_.size() / 10); }

double RunStats::LastTenthMs() const {
  const size_t tenth = frameMs_.size() / 10;
  return MeanMs(frameMs_.size() - tenth, tenth);
}

long RunStats::ResidentKb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  if (read != 2) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace app
