#pragma once
#include <memory>
#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"

namespace Pellam::MoreAppsPage {

// One app of a list authored in the scene.
struct ItemElement {
  std::shared_ptr<engine::Sprite> AppIcon;
  std::string AppName;
  std::string AppId;

  static void Reflect(engine::RecordBuilder<ItemElement>& b);
};

}  // namespace Pellam::MoreAppsPage
