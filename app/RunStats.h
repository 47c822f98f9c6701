#pragma once
#include <chrono>
#include <vector>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/runtime/SystemOrder.h"

namespace app {

// What a long run costs (--stats): the wall time of each frame, from one end of frame to the
// next, and the process's resident memory.
class RunStats : public engine::RuntimeSystem {
 public:
  RunStats();
  // Room for the frames to come, so the record does not grow the memory it reports.
  void Expect(int frames);
  void OnEndOfFrame() override;

  // Mean wall milliseconds of a frame over the first tenth of the frames, and over the last
  // tenth; 0 with fewer than ten frames.
  double FirstTenthMs() const;
  double LastTenthMs() const;
  int frames() const { return static_cast<int>(frameMs_.size()); }
  long firstFrameResidentKb() const { return firstResidentKb_; }
  // After the first tenth of the expected frames (the level loaded and started); -1 before.
  long firstTenthResidentKb() const { return tenthResidentKb_; }

  // Resident memory of this process in kB (from /proc/self/statm); -1 where it cannot be read.
  static long ResidentKb();

 private:
  double MeanMs(size_t from, size_t count) const;
  std::chrono::steady_clock::time_point last_;
  std::vector<float> frameMs_;
  long firstResidentKb_ = -1;
  size_t tenthAt_ = 0;
  long tenthResidentKb_ = -1;
};

}  // namespace app

template <>
struct engine::SystemPlace<app::RunStats> {
  static constexpr SystemOrder value = SystemOrder::Automation;
};
