// Input scripts (--input FILE): parse, and a parsed script must read back from its own text the
// same (a recorded session replays as it was played).
#include "FuzzSupport.h"
#include "engine/input/InputScript.h"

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
  return 0;
}
