#pragma once
#include "engine/runtime/Runtime.h"

namespace engine {

// No window and no sound: frames advance by the runtime's fixed frame time. Audio sources still
// track their playing time (their module does that on its own).
class HeadlessBackend : public FrameHost {
 public:
  explicit HeadlessBackend(Runtime& runtime);
  ~HeadlessBackend() override;
  // Runs frames until the count is reached or the game asks to quit.
  void Run(int frames);

 private:
  Runtime& runtime_;
};

}  // namespace engine
