#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Korvane {

// One attribute row of the upgrade shop: name, value, the next level's value and two bars.
class ShopAttributeInitializer : public engine::Behaviour {
  ENGINE_COMPONENT(ShopAttributeInitializer, engine::Behaviour)

 public:
  engine::Ref<engine::Text> AttributeNameText, AttributeValueText, AttributeUpgradeValueText;
  engine::Ref<engine::Slider> AttributeUpgradePreviewSlider, AttributeSlider;

  void SetAttributeUI(const std::string& name, float value, float upgradeValue, float maxValue, float minValue,
                      bool isMax);
};

}  // namespace Korvane
