/*
 * Registers by name the sizes and the ignoreLayout flag of a layout element; it holds data only,
 * and LayoutGroup::LayoutChildren is what acts on the flag.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(LayoutElement) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
