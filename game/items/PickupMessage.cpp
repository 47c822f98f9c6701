/*
 * Builds a short-lived HUD line by copying a template, filling in its text and scheduling its
 * removal.
 */
#include "game/items/PickupMessage.h"

#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"

namespace Korvane {

engine::GameObject* ShowPickupMessageLine(const engine::Ref<engine::GameObject>& lineTemplate,
                                          const engine::Ref<engine::GameObject>& container, const std::string& text) {
  if (!lineTemplate) return nullptr;
  engine::GameObject* line = engine::Instantiate(lineTemplate.Get());
  if (auto* widget = line->GetComponentInChildren<engine::Text>(true)) widget->text = text;
  if (container) line->transform()->SetParent(container->transform(), false);
  // Reset after parenting, as local values count from the parent: zero here means the container's
  // origin.
  line->transform()->SetLocalPosition(engine::Vector3::zero());
  line->transform()->SetLocalScale(engine::Vector3::one());
  line->transform()->SetLocalEulerAngles(engine::Vector3::zero());
  line->SetActive(true);
  engine::Destroy(line, kPickupMessageSeconds);
  // The line is already due for destruction, so a caller must not use this pointer beyond
  // kPickupMessageSeconds.
  return line;
}

}  // namespace Korvane
