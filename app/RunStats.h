#pragma once
#include <chrono>
#include <vector>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/runtime/SystemOrder.h"

namespace app {

// What a long run costs (--stats): the wall time of the frames, from one end of frame to the
// next, over the first and the last tenth of the frames, and the process's resident memory.
// It keeps the last tenth's times in a ring made before the run, so measuring grows no memory.
class RunStats : public engine::RuntimeSystem {
 public:
  RunStats();
  // The frames the run expects: a tenth of them is what the figures are taken over.
  void Expect(int frames);
  void OnEndOfFrame() override;

  // Mean wall milliseconds of a frame over the first tenth of the expected frames, and over the
  // last that many frames that ran; 0 with fewer than ten frames expected.
  double FirstTenthMs() const;
  double LastTenthMs() const;
  long frames() const { return frames_; }
  long firstFrameResidentKb() const { return firstResidentKb_; }
  // After the first tenth of the expected frames (the level loaded and started); -1 before.
  long firstTenthResidentKb() const { return tenthResidentKb_; }

  // Resident memory of this process in kB (from /proc/self/statm); -1 where it cannot be read.
  static long ResidentKb();

 private:
  std::chrono::steady_clock::time_point last_;
  size_t tenth_ = 0;
  long frames_ = 0;
  double firstSumMs_ = 0.0;
  std::vector<float> recentMs_;  // the last tenth, as a ring
  long firstResidentKb_ = -1;
  long tenthResidentKb_ = -1;
};

}  // namespace app

template <>
struct engine::SystemPlace<app::RunStats> {
  static constexpr SystemOrder value = SystemOrder::Automation;
};
