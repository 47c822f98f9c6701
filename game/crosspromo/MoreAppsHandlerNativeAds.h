/*
 * Fills in the MoreAppsTileHandler hooks for the native-ad tile: which cache, which parse error
 * text, which log switches and which scene rows. Awake also publishes the object through Instance.
 */
#pragma once
#include "engine/object/Object.h"
#include "game/crosspromo/MoreAppsTileHandler.h"

// The native-ad tile's handler (its cache files are UtilsNativeAds's).
class MoreAppsHandlerNativeAds : public MoreAppsTileHandler {
  ENGINE_COMPONENT(MoreAppsHandlerNativeAds, MoreAppsTileHandler)

 public:
  using AppItemNativeAds = PromoAppItem;
  using MoreAppsDescriptorNativeAds = PromoAppsDescriptor;
  using ItemContainerNativeAds = PromoItemContainer;
  using RoutineWithData = PromoRoutineWithData;

  // The handler created last.
  static engine::Ref<MoreAppsHandlerNativeAds> Instance;

  void Awake() override { Instance = this; }

 protected:
  const PromoCache& Cache() const override;
  // Same wording as the more-apps page's line, so the log text alone does not tell the two apart.
  const char* ParseErrorLine() const override { return "MoreAppsPage: Json parse error"; }
  bool LogsLoopIndex() const override { return false; }
  bool LogsImagePath() const override { return false; }
  void LoadStaticItems() override;
};
