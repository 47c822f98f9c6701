#pragma once
#include <string>

#include "engine/object/GameObject.h"

namespace Korvane {

// How long a "Picked ..." line stays on the HUD.
constexpr float kPickupMessageSeconds = 1.0f;

// Spawns one message line from `lineTemplate` into `container` at the container's origin with unit
// scale (whatever the template's own transform), shows `text` in its text widget and removes it
// after kPickupMessageSeconds. Without a template nothing is shown.
engine::GameObject* ShowPickupMessageLine(const engine::Ref<engine::GameObject>& lineTemplate,
                                          const engine::Ref<engine::GameObject>& container, const std::string& text);

}  // namespace Korvane
