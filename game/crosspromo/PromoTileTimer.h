#pragma once
#include "engine/object/Behaviour.h"
#include "game/crosspromo/MoreAppsTileHandler.h"
#include "game/crosspromo/PromoTileList.h"

// What the two tile timers share: while the object is active, every waitTime seconds of
// unscaled time (and at once the first time) the shown tile goes and, with network, the
// handler is asked for the next one.
class PromoTileTimer : public engine::Behaviour {
  ENGINE_COMPONENT(PromoTileTimer, engine::Behaviour)

 public:
  float waitTime = 15.0f;
  float counter = 0.0f;
  bool isShowFirstTime = true;

  void Update() override;

 protected:
  virtual PromoTileList* List() const = 0;
  virtual MoreAppsTileHandler* Handler() const = 0;
  // Before each change: the native-ad timer draws its next delay here.
  virtual void OnChange() {}
};
