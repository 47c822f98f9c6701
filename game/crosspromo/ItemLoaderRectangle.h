#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "game/crosspromo/ItemElement.h"

namespace Pellam::MoreAppsPageRectangle {

// Tiles authored in the scene, shown before any downloaded app; only AndroidApps is read.
class ItemLoaderRectangle : public engine::Behaviour {
  ENGINE_COMPONENT(ItemLoaderRectangle, engine::Behaviour)

 public:
  std::vector<Pellam::MoreAppsPage::ItemElement> AndroidApps;
  std::vector<Pellam::MoreAppsPage::ItemElement> IosApps;
};

}  // namespace Pellam::MoreAppsPageRectangle
namespace MoreAppsPageRectangle = Pellam::MoreAppsPageRectangle;
