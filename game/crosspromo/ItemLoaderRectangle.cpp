/*
 * Registers both app lists of the rectangle tile's scene loader by name.
 */
#include "game/crosspromo/ItemLoaderRectangle.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(MoreAppsPageRectangle, ItemLoaderRectangle) {
  using L = MoreAppsPageRectangle::ItemLoaderRectangle;
  t.Field("AndroidApps", &L::AndroidApps).Field("IosApps", &L::IosApps);
}
