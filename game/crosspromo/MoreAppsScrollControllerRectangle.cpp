/*
 * Gives PromoTileList what is particular to the rectangle tile: where a copied tile keeps its
 * icon, name and button, and what gets logged.
 */
#include "game/crosspromo/MoreAppsScrollControllerRectangle.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"


ENGINE_REGISTER_NS(MoreAppsPageRectangle, MoreAppsScrollControllerRectangle) {
  using C = MoreAppsPageRectangle::MoreAppsScrollControllerRectangle;
  t.Field("_itemTemplate", &C::_itemTemplate).Method("ClearList", &C::ClearList).Method("OnRemoveAds", &C::OnRemoveAds);
}

namespace Pellam::MoreAppsPageRectangle {

PromoTileList::RowParts MoreAppsScrollControllerRectangle::PartsOf(engine::GameObject& row) const {
  RowParts parts;
  // A tile without the view component gives back default parts instead of failing.
  if (auto* view = row.GetComponent<ItemViewRectangle>()) {
    parts.icon = view->icon.Get();
    parts.appName = view->appName.Get();
    parts.button = view->btn.Get();
  }
  return parts;
}

// Stays silent, where the native-ad list logs a line.
void MoreAppsScrollControllerRectangle::LogOwnApp() const {  }
void MoreAppsScrollControllerRectangle::LogRow(const std::string& appID) const { engine::Log::Info(appID); }

}  // namespace Pellam::MoreAppsPageRectangle
