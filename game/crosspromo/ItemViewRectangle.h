#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pellam::MoreAppsPageRectangle {

// The parts of the tile template that a tile fills in.
class ItemViewRectangle : public engine::Behaviour {
  ENGINE_COMPONENT(ItemViewRectangle, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> appName;
  engine::Ref<engine::Button> btn;
};

}  // namespace Pellam::MoreAppsPageRectangle
namespace MoreAppsPageRectangle = Pellam::MoreAppsPageRectangle;
