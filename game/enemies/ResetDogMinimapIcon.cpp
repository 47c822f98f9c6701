/*
 * Enlarges one child of this object after a delay. Start schedules ResetIcon, which is also
 * registered as a method under its name.
 */
#include "game/enemies/ResetDogMinimapIcon.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

ENGINE_REGISTER(ResetDogMinimapIcon) { t.Method("ResetIcon", &ResetDogMinimapIcon::ResetIcon); }

void ResetDogMinimapIcon::Start() { Invoke(&ResetDogMinimapIcon::ResetIcon, kDelay); }

void ResetDogMinimapIcon::ResetIcon() {
  const auto& children = transform()->children();
  // Index 4 needs at least five children; with four, the size equals the index and the call ends
  // in the warning.
  if (static_cast<int>(children.size()) <= kIconChild) {
    engine::Log::Warning("ResetDogMinimapIcon: \"" + gameObject()->name + "\" has " + std::to_string(children.size()) +
                         " children, no icon at index " + std::to_string(kIconChild) + " to enlarge");
    return;
  }
  // The scale is set, not multiplied, so a repeated call leaves it at 5.
  children[kIconChild]->SetLocalScale({kIconScale, kIconScale, kIconScale});
}
