// Animator controller files: parse one, then run it on an animator for a few seconds while its
// parameters change, so a controller the reader accepts is also one the animator can play.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "engine/io/JsonRead.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"

using namespace engine;

FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLog();
  // The folder the controllers' clips are named from (tools/fuzz.sh passes it).
  if (const char* root = std::getenv("FUZZ_CONTENT_ROOT")) ContentPaths::SetRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As the asset loader reads a controller file.
  nlohmann::json doc;
  std::string why;
  if (!JsonRead::Parse(fuzzsupport::Text(data, size), doc, why)) {
    if (why.empty()) fuzzsupport::Broken("a refused document has no error text");
    return 0;
  }
  Runtime rt(Runtime::Options{0.1f, 1});
  std::string error;
  std::shared_ptr<AnimatorController> controller = AnimatorController::Parse(doc, "fuzz.controller.json", error);
  if (!controller) {
    if (error.empty()) fuzzsupport::Broken("a refused controller has no error text");
    return 0;
  }
  GameObject* actor = GameObject::Create("Actor");
  GameObject::Create("Arm")->transform()->SetParent(actor->transform());
  Animator* animator = actor->AddComponent<Animator>();
  animator->runtimeAnimatorController = controller;
  for (int frame = 0; frame < 30; ++frame) {
    for (const auto& p : controller->parameters) {
      switch (p.type) {
        case AnimatorControllerParameterType::Float: animator->SetFloat(p.name, frame * 0.1f - 1.0f); break;
        case AnimatorControllerParameterType::Int: animator->SetInteger(p.name, frame % 4); break;
        case AnimatorControllerParameterType::Bool: animator->SetBool(p.name, frame % 3 == 0); break;
        case AnimatorControllerParameterType::Trigger:
          if (frame % 5 == 0) animator->SetTrigger(p.name);
          break;
      }
    }
    rt.Tick();
  }
  return 0;
}
