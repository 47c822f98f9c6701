#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/crosspromo/PromoRecords.h"

// What the two tile list views share: one copy of the row template per tile, laid out to fill
// the list view's own rectangle; off while ads are removed.
class PromoTileList : public engine::Behaviour {
  ENGINE_COMPONENT(PromoTileList, engine::Behaviour)

 public:
  int _itemCount = 0;

  void Start() override;
  void AddItem(const PromoItemContainer& item);
  void ClearList();
  void OnRemoveAds();

 protected:
  struct RowParts {
    engine::Image* icon = nullptr;
    engine::Text* appName = nullptr;
    engine::Button* button = nullptr;
  };
  virtual engine::GameObject* Template() const = 0;
  virtual RowParts PartsOf(engine::GameObject& row) const = 0;
  // Called for the running game's own app (which gets no row) and for every other row.
  virtual void LogOwnApp() const = 0;
  virtual void LogRow(const std::string& appID) const = 0;
};
