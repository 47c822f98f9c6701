#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pellam::MoreAppsPageNativeAds {

// The parts of the tile template that a tile fills in.
class ItemViewNativeAds : public engine::Behaviour {
  ENGINE_COMPONENT(ItemViewNativeAds, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> appName;
  engine::Ref<engine::Button> btnNativeAds;
};

}  // namespace Pellam::MoreAppsPageNativeAds
namespace MoreAppsPageNativeAds = Pellam::MoreAppsPageNativeAds;
