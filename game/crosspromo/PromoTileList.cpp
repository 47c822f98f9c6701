/*
 * Builds one row per accepted item by copying the template that the subclass supplies and filling
 * the parts that PartsOf finds. The running game's own app gets no row. The whole object is
 * switched off at Start, or on OnRemoveAds, if ads have been removed.
 */
#include "game/crosspromo/PromoTileList.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"
#include "engine/ui/RectTransform.h"
#include "game/services/IAdManager.h"

ENGINE_REGISTER(PromoTileList) { t.Field("_itemCount", &PromoTileList::_itemCount); }

void PromoTileList::Start() { OnRemoveAds(); }

void PromoTileList::OnRemoveAds() {
  if (IAdManager::AdsRemoved()) gameObject()->SetActive(false);
}

void PromoTileList::AddItem(const PromoItemContainer& item) {
  // Static rows carry no appID, so they skip this comparison and are always candidates for a row.
  if (item.appID && *item.appID == engine::AppIdentity::packageName()) {
    LogOwnApp();
    return;
  }
  LogRow(item.appID ? *item.appID : std::string("(static row)"));
  engine::GameObject* templ = Template();
  if (!templ) {
    engine::Log::Error("Cross-promotion tile: no row template; the tile is not shown");
    return;
  }
  engine::GameObject* row = engine::Instantiate(templ, transform());
  if (!row) return;
  const RowParts parts = PartsOf(*row);
  // Each part may be missing from a template; the row is then shown without it.
  if (parts.button && item.btnAction) parts.button->onClick.AddListener(item.btnAction);
  if (parts.appName) parts.appName->text = item.appName;
  if (parts.icon) parts.icon->sprite = item.sprite;
  if (auto* rect = row->GetComponent<engine::RectTransform>()) {
    // Anchors at opposite corners tie the row to the list view's edges, so it follows later size
    // changes.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({1, 0.5f});
    // Stretched anchors already give the list view's size; a size delta of that size again
    // would make the tile twice as wide and tall as its slot.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
  }
  row->transform()->SetLocalScale({1, 1, 1});
  // Activated last, so a copy of an inactive template appears only once it is filled and laid out.
  row->SetActive(true);
  ++_itemCount;
}

void PromoTileList::ClearList() {
  _itemCount = 0;
  // Goes from last to first so that the remaining indices stay valid even if a child leaves at
  // once. Every child is destroyed, whether or not AddItem made it.
  for (int i = transform()->childCount() - 1; i >= 0; --i)
    engine::ObjectOps::Destroy(transform()->GetChild(i)->gameObject());
}
