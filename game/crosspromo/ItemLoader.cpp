/*
 * Registers both app lists of the scene's row loader by name.
 */
#include "game/crosspromo/ItemLoader.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(MoreAppsPage, ItemLoader) {
  using L = MoreAppsPage::ItemLoader;
  t.Field("AndroidApps", &L::AndroidApps).Field("IosApps", &L::IosApps);
}
