#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "game/crosspromo/ItemElement.h"

namespace Pellam::MoreAppsPageNativeAds {

// Tiles authored in the scene, shown before any downloaded app; only AndroidAppsNativeAds is read.
class ItemLoaderNativeAds : public engine::Behaviour {
  ENGINE_COMPONENT(ItemLoaderNativeAds, engine::Behaviour)

 public:
  std::vector<Pellam::MoreAppsPage::ItemElement> AndroidAppsNativeAds;
  std::vector<Pellam::MoreAppsPage::ItemElement> IosAppsNativeAds;
};

}  // namespace Pellam::MoreAppsPageNativeAds
namespace MoreAppsPageNativeAds = Pellam::MoreAppsPageNativeAds;
