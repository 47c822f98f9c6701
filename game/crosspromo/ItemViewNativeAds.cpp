/*
 * Registers the native-ad tile template's references by name; the button's is btnNativeAds, not
 * btn.
 */
#include "game/crosspromo/ItemViewNativeAds.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(MoreAppsPageNativeAds, ItemViewNativeAds) {
  using V = MoreAppsPageNativeAds::ItemViewNativeAds;
  t.Field("icon", &V::icon).Field("appName", &V::appName).Field("btnNativeAds", &V::btnNativeAds);
}
