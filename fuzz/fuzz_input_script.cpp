// Input scripts (--input FILE): parse; a parsed script must read back from its own text the same
// (a recorded session replays as it was played), and replay through the input system.
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Runtime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::InputScript script;
  std::string error;
  if (!script.Parse(fuzzsupport::Text(data, size), error)) {
    if (error.empty()) fuzzsupport::Broken("a refused script has no error text");
    if (!script.events.empty()) fuzzsupport::Broken("a refused script kept events");
    return 0;
  }
  const std::string text = script.Text();
  engine::InputScript again;
  if (!again.Parse(text, error)) fuzzsupport::Broken("the script's own text does not parse: " + error + "\n" + text);
  if (again.events.size() != script.events.size()) fuzzsupport::Broken("the script's own text has another event count");
  if (again.Text() != text) fuzzsupport::Broken("the script's own text does not read back the same:\n" + text);
  // Replay its first seconds at 10 frames a second, reading what a game reads each frame.
  engine::Runtime rt(engine::Runtime::Options{0.1f, 1});
  engine::InputSystem::Get().PlayScript(script);
  const int frames = static_cast<int>(std::min(script.duration(), 3.0f) * 10.0f) + 2;
  for (int i = 0; i < frames; ++i) {
    rt.Tick();
    volatile float h = engine::Input::GetAxis("Horizontal");
    volatile int touches = engine::Input::touchCount();
    volatile bool fire = engine::Input::GetMouseButton(0);
    (void)h, (void)touches, (void)fire;
  }
  return 0;
}
