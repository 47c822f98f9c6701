#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "game/crosspromo/ItemElement.h"

namespace Pellam::MoreAppsPage {

// The list authored in the scene, shown until a downloaded list replaces it. Only AndroidApps
// is read; the handler removes this component once it has taken the rows.
class ItemLoader : public engine::Behaviour {
  ENGINE_COMPONENT(ItemLoader, engine::Behaviour)

 public:
  std::vector<ItemElement> AndroidApps;
  std::vector<ItemElement> IosApps;
};

}  // namespace Pellam::MoreAppsPage
namespace MoreAppsPage = Pellam::MoreAppsPage;
