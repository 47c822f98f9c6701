#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/crosspromo/ItemView.h"
#include "game/crosspromo/PromoRecords.h"

namespace Pellam::MoreAppsPage {

// The more-apps list: one copy of the row template per app, under the content object that sizes
// itself to them. The running game's own app is never listed.
class MoreAppsScrollController : public engine::Behaviour {
  ENGINE_COMPONENT(MoreAppsScrollController, engine::Behaviour)

 public:
  engine::Ref<ItemView> _itemTemplate;
  engine::Ref<engine::ContentSizeFitter> _fitter;
  int _itemCount = 0;

  int ItemCount() const { return _itemCount; }
  void AddItem(const PromoItemContainer& item);
  void ClearList();
};

}  // namespace Pellam::MoreAppsPage
namespace MoreAppsPage = Pellam::MoreAppsPage;
