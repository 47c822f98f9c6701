#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pellam::MoreAppsPage {

// The parts of the more-apps row template that a row fills in.
class ItemView : public engine::Behaviour {
  ENGINE_COMPONENT(ItemView, engine::Behaviour)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> appName;
  engine::Ref<engine::Button> btn;
};

}  // namespace Pellam::MoreAppsPage
namespace MoreAppsPage = Pellam::MoreAppsPage;
