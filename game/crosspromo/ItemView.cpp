/*
 * Registers the row template's icon, name and button references by name.
 */
#include "game/crosspromo/ItemView.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(MoreAppsPage, ItemView) {
  using V = MoreAppsPage::ItemView;
  t.Field("icon", &V::icon).Field("appName", &V::appName).Field("btn", &V::btn);
}
