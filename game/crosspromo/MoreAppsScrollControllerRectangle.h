/*
 * Declares the rectangle tile's variant of PromoTileList, which adds a typed template reference
 * and overrides the hooks that depend on it or write to the log.
 */
#pragma once
#include "game/crosspromo/ItemViewRectangle.h"
#include "game/crosspromo/PromoTileList.h"

namespace Pellam::MoreAppsPageRectangle {

// The rectangle tile's list view: the tile fills this object's rectangle.
class MoreAppsScrollControllerRectangle : public PromoTileList {
  ENGINE_COMPONENT(MoreAppsScrollControllerRectangle, PromoTileList)

 public:
  engine::Ref<ItemViewRectangle> _itemTemplate;


 protected:
  // Null while no template is set, so a caller has to test the result.
  engine::GameObject* Template() const override { return _itemTemplate ? _itemTemplate->gameObject() : nullptr; }
  RowParts PartsOf(engine::GameObject& row) const override;
  void LogOwnApp() const override;
  void LogRow(const std::string& appID) const override;
};

}  // namespace Pellam::MoreAppsPageRectangle
namespace MoreAppsPageRectangle = Pellam::MoreAppsPageRectangle;
