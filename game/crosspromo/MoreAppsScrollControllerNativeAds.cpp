/*
 * Gives PromoTileList what is particular to the native-ad tile: where a copied tile keeps its
 * icon, name and button, and what gets logged.
 */
#include "game/crosspromo/MoreAppsScrollControllerNativeAds.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_NS(MoreAppsPageNativeAds, MoreAppsScrollControllerNativeAds) {
  using C = MoreAppsPageNativeAds::MoreAppsScrollControllerNativeAds;
  t.Field("_itemTemplate", &C::_itemTemplate).Field("_fitter", &C::_fitter).Method("ClearList", &C::ClearList).Method("OnRemoveAds", &C::OnRemoveAds);
}

namespace Pellam::MoreAppsPageNativeAds {

PromoTileList::RowParts MoreAppsScrollControllerNativeAds::PartsOf(engine::GameObject& row) const {
  RowParts parts;
  // A tile without the view component gives back default parts instead of failing.
  if (auto* view = row.GetComponent<ItemViewNativeAds>()) {
    parts.icon = view->icon.Get();
    parts.appName = view->appName.Get();
    parts.button = view->btnNativeAds.Get();
  }
  return parts;
}

void MoreAppsScrollControllerNativeAds::LogOwnApp() const { engine::Log::Info("SamePackageName"); }
// Logs nothing, unlike the rectangle list; the cast only keeps the unused parameter from raising a
// warning.
void MoreAppsScrollControllerNativeAds::LogRow(const std::string& appID) const { (void)appID; }

}  // namespace Pellam::MoreAppsPageNativeAds
