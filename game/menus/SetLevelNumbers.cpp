/*
 * Gives each level button its child index, the same index the menu controller uses to unlock and
 * mark buttons.
 */
#include "game/menus/SetLevelNumbers.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "game/menus/LevelBtnScript.h"

ENGINE_REGISTER(SetLevelNumbers) {}

void SetLevelNumbers::Awake() {
  int position = 0;
  for (engine::Transform* child : transform()->children()) {
    if (auto* button = child->gameObject()->GetComponent<LevelBtnScript>()) button->LevelNumber = position;
    // Advances past children without a LevelBtnScript too, which keeps the numbers equal to child
    // indices.
    ++position;
  }
}
