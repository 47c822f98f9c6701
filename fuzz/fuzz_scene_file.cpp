// Scene and prefab files: build one into a scene that is not live (as a load does before it
// switches), with the shipped components, prefabs and content folder behind it.
#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneFile.h"

namespace {
// Never destroyed: at exit the object table may already be gone (static order), and the pointer
// keeps it reachable for the leak checker.
engine::Runtime* runtime = nullptr;
}

FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLog();
  runtime = new engine::Runtime();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Scene scene("Fuzz");
  engine::SceneBuilder builder("scenes/Fuzz.json", scene);
  if (!builder.Begin(fuzzsupport::Text(data, size))) {
    if (builder.error().empty()) fuzzsupport::Broken("a refused file has no error text");
    return 0;
  }
  // Small steps, as a background load takes them.
  while (!builder.done()) {
    const float before = builder.progress();
    if (!builder.Step(7)) {
      if (builder.error().empty()) fuzzsupport::Broken("a failed build has no error text");
      return 0;
    }
    if (builder.progress() < before) fuzzsupport::Broken("progress went backwards");
  }
  return 0;
}
