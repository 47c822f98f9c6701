/*
 * Writes one shop attribute into its row of texts and its two sliders. Both sliders share one
 * range, so the current value and the upgraded value can be compared by bar length. Any widget may
 * be left unassigned and is then skipped.
 */
#include "game/tpkit/ShopAttributeInitializer.h"

#include <sstream>

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, ShopAttributeInitializer) {
  using S = Korvane::ShopAttributeInitializer;
  t.Field("AttributeNameText", &S::AttributeNameText)
      .Field("AttributeValueText", &S::AttributeValueText)
      .Field("AttributeUpgradeValueText", &S::AttributeUpgradeValueText)
      .Field("AttributeUpgradePreviewSlider", &S::AttributeUpgradePreviewSlider)
      .Field("AttributeSlider", &S::AttributeSlider);
}

namespace Korvane {

namespace {
// Shortest decimal form: 4 as "4", 1.2 as "1.2".
std::string ShopNumberText(float v) {
  std::ostringstream out;
  // Default stream formatting keeps six significant digits, which hides float noise such as
  // 1.20000005; a large value like 1234567 comes out as 1.23457e+06.
  out << v;
  return out.str();
}

void ShopSetSlider(engine::Slider* slider, float minValue, float maxValue, float value) {
  if (!slider) return;
  // The limits go in before the value, so the value meets this attribute's range and not one left
  // from an earlier call. The update is silent, so filling the row is not reported as a user's
  // change.
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  slider->SetValueWithoutNotify(value);
}
}  // namespace

void ShopAttributeInitializer::SetAttributeUI(const std::string& name, float value, float upgradeValue,
                                              float maxValue, float minValue, bool isMax) {
  if (AttributeNameText) AttributeNameText->text = name;
  if (AttributeValueText) AttributeValueText->text = ShopNumberText(value);
  // With value 4 and upgrade 5 the row reads "4" and "[5]"; at the top level the bracket reads
  // "[MAX]", while the preview bar still uses upgradeValue.
  if (AttributeUpgradeValueText) AttributeUpgradeValueText->text = isMax ? "[MAX]" : "[" + ShopNumberText(upgradeValue) + "]";
  ShopSetSlider(AttributeUpgradePreviewSlider.Get(), minValue, maxValue, upgradeValue);
  ShopSetSlider(AttributeSlider.Get(), minValue, maxValue, value);
}

}  // namespace Korvane
