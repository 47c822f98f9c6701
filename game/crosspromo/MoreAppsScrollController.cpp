/*
 * Builds the more-apps list by copying the row template under the fitter's object and filling each
 * copy. _itemCount follows the rows made, and MoreAppsHandler reads it to decide whether to show
 * its button.
 */
#include "game/crosspromo/MoreAppsScrollController.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"

ENGINE_REGISTER_NS(MoreAppsPage, MoreAppsScrollController) {
  using C = MoreAppsPage::MoreAppsScrollController;
  t.Field("_itemTemplate", &C::_itemTemplate).Field("_fitter", &C::_fitter).Field("_itemCount", &C::_itemCount);
}

namespace Pellam::MoreAppsPage {

void MoreAppsScrollController::AddItem(const PromoItemContainer& item) {
  // A row without an app ID, such as one from the scene's list, skips this test.
  if (item.appID && *item.appID == engine::AppIdentity::packageName()) return;
  engine::Log::Info(item.appID ? *item.appID : std::string("(static row)"));
  ItemView* templ = _itemTemplate.Get();
  engine::ContentSizeFitter* fitter = _fitter.Get();
  if (!templ || !fitter) {
    engine::Log::Error("MoreAppsScrollController: no row template or content object; the row is not shown");
    return;
  }
  engine::GameObject* row = engine::Instantiate(templ->gameObject(), fitter->transform());
  ItemView* view = row ? row->GetComponent<ItemView>() : nullptr;
  if (!view) return;
  if (view->btn && item.btnAction) view->btn->onClick.AddListener(item.btnAction);
  if (view->appName) view->appName->text = item.appName;
  if (view->icon) view->icon->sprite = item.sprite;
  row->transform()->SetLocalScale({1, 1, 1});
  row->SetActive(true);
  // Reached only once a row is made, so the early returns above never count.
  ++_itemCount;
}

void MoreAppsScrollController::ClearList() {
  _itemCount = 0;
  engine::ContentSizeFitter* fitter = _fitter.Get();
  if (!fitter) return;
  engine::Transform* content = fitter->transform();
  // Goes from last to first, so the remaining indexes hold even if a child leaves at once.
  // Everything under the content object goes, so the template must be kept elsewhere.
  for (int i = content->childCount() - 1; i >= 0; --i) engine::ObjectOps::Destroy(content->GetChild(i)->gameObject());
}

}  // namespace Pellam::MoreAppsPage
