/*
 * Fills in the MoreAppsTileHandler hooks for the rectangle tile: which cache, which parse error
 * text, which log switches and which scene rows. Awake also publishes the object through Instance.
 */
#pragma once
#include "engine/object/Object.h"
#include "game/crosspromo/MoreAppsTileHandler.h"

// The rectangle tile's handler (its cache files are UtilsRectangle's).
class MoreAppsHandlerRectangle : public MoreAppsTileHandler {
  ENGINE_COMPONENT(MoreAppsHandlerRectangle, MoreAppsTileHandler)

 public:
  using AppItem = PromoAppItem;
  using MoreAppsDescriptor = PromoAppsDescriptor;
  using ItemContainer = PromoItemContainer;
  using RoutineWithData = PromoRoutineWithData;

  // The handler created last.
  static engine::Ref<MoreAppsHandlerRectangle> Instance;

  void Awake() override { Instance = this; }

 protected:
  const PromoCache& Cache() const override;
  // Carries its own prefix, so a parse failure here can be told from the native-ad tile's.
  const char* ParseErrorLine() const override { return "MoreAppsPageRectangle: Json parse error"; }
  bool LogsLoopIndex() const override { return true; }
  bool LogsImagePath() const override { return true; }
  void LoadStaticItems() override;
};
