/*
 * Registers the rectangle tile template's icon, name and button references by name.
 */
#include "game/crosspromo/ItemViewRectangle.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(MoreAppsPageRectangle, ItemViewRectangle) {
  using V = MoreAppsPageRectangle::ItemViewRectangle;
  t.Field("icon", &V::icon).Field("appName", &V::appName).Field("btn", &V::btn);
}
