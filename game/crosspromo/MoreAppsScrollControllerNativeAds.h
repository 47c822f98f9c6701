#pragma once
#include "game/crosspromo/ItemViewNativeAds.h"
#include "game/crosspromo/PromoTileList.h"

namespace Pellam::MoreAppsPageNativeAds {

// The native-ad tile's list view: the tile fills this object's rectangle.
class MoreAppsScrollControllerNativeAds : public PromoTileList {
  ENGINE_COMPONENT(MoreAppsScrollControllerNativeAds, PromoTileList)

 public:
  engine::Ref<ItemViewNativeAds> _itemTemplate;
  engine::Ref<engine::RectTransform> _fitter;  // kept for the scene; tiles fill this object

 protected:
  engine::GameObject* Template() const override { return _itemTemplate ? _itemTemplate->gameObject() : nullptr; }
  RowParts PartsOf(engine::GameObject& row) const override;
  void LogOwnApp() const override;
  void LogRow(const std::string& appID) const override;
};

}  // namespace Pellam::MoreAppsPageNativeAds
namespace MoreAppsPageNativeAds = Pellam::MoreAppsPageNativeAds;
