/*
 * Registers the three fields of a scene-authored app entry by name with the engine's record
 * builder.
 */
#include "game/crosspromo/ItemElement.h"

#include "engine/reflect/Reflect.h"

namespace Pellam::MoreAppsPage {
void ItemElement::Reflect(engine::RecordBuilder<ItemElement>& b) {
  b.Field("AppIcon", &ItemElement::AppIcon).Field("AppName", &ItemElement::AppName).Field("AppId", &ItemElement::AppId);
}
}  // namespace Pellam::MoreAppsPage
