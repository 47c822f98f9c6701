/*
 * Ties the shared tile timer to the rectangle tile: the base class does the timing and asks List
 * and Handler what to show and who shows it.
 */
#pragma once
#include "game/crosspromo/MoreAppsHandlerRectangle.h"
#include "game/crosspromo/MoreAppsScrollControllerRectangle.h"
#include "game/crosspromo/PromoTileTimer.h"

// Changes the rectangle tile: every waitTime seconds.
class RandomActivationRectangle : public PromoTileTimer {
  ENGINE_COMPONENT(RandomActivationRectangle, PromoTileTimer)

 public:
  engine::Ref<Pellam::MoreAppsPageRectangle::MoreAppsScrollControllerRectangle> masControllerRectangle;

 protected:
  PromoTileList* List() const override { return masControllerRectangle.Get(); }
  // Looked up at each call; Update skips the request when this is null.
  MoreAppsTileHandler* Handler() const override { return MoreAppsHandlerRectangle::Instance.Get(); }
  void OnChange() override;
};
