/*
 * Registers both app lists of the native-ad tile's scene loader by name.
 */
#include "game/crosspromo/ItemLoaderNativeAds.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(MoreAppsPageNativeAds, ItemLoaderNativeAds) {
  using L = MoreAppsPageNativeAds::ItemLoaderNativeAds;
  t.Field("AndroidAppsNativeAds", &L::AndroidAppsNativeAds).Field("IosAppsNativeAds", &L::IosAppsNativeAds);
}
