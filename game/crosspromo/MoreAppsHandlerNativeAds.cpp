/*
 * Ties the native-ad tile to its own cache and to its scene loader's rows, which go to
 * AddStaticRows.
 */
#include "game/crosspromo/MoreAppsHandlerNativeAds.h"

#include "engine/reflect/Reflect.h"
#include "game/crosspromo/ItemLoaderNativeAds.h"
#include "game/crosspromo/UtilsNativeAds.h"

ENGINE_REGISTER(MoreAppsHandlerNativeAds) {}

engine::Ref<MoreAppsHandlerNativeAds> MoreAppsHandlerNativeAds::Instance;

const PromoCache& MoreAppsHandlerNativeAds::Cache() const { return Pellam::MoreAppsPageNativeAds::UtilsNativeAds::Cache(); }

void MoreAppsHandlerNativeAds::LoadStaticItems() {
  // Without a loader on the object, no static rows are added.
  if (auto* loader = gameObject()->GetComponent<Pellam::MoreAppsPageNativeAds::ItemLoaderNativeAds>()) AddStaticRows(loader->AndroidAppsNativeAds, loader);
}
