#pragma once
#include <optional>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Button.h"
#include "game/crosspromo/PromoRecords.h"

namespace Pellam::MoreAppsPage {
class MoreAppsScrollController;
}

// The more-apps page: shows the scene's own list at once, then the cached descriptor's list,
// and downloads the publisher's descriptor once per run; a newer version replaces the cache and
// the list. The button that opens the page shows once the list has a row.
// Everything downloaded is checked first (PromoDescriptor, PromoSafety); the descriptor request
// is pinned to the settings' public keys on top of normal verification.
class MoreAppsHandler : public engine::Behaviour {
  ENGINE_COMPONENT(MoreAppsHandler, engine::Behaviour)

 public:
  using AppItem = PromoAppItem;
  using MoreAppsDescriptor = PromoAppsDescriptor;
  using ItemContainer = PromoItemContainer;
  using RoutineWithData = PromoRoutineWithData;

  static constexpr const char* KEY_VERSION = "Version";
  static constexpr const char* KEY_APPLIST = "AppsList";
  static constexpr const char* KEY_IOS = "-iOS";
  static constexpr const char* KEY_ANDROID = "-Android";

  bool logOn = false;
  engine::Ref<engine::Button> _moreAppsBtn;
  // Empty: the deployment's (settings/crosspromo.json).
  std::string configFileUrl;
  std::optional<MoreAppsDescriptor> _currentDesc;
  // Shared by every handler of the process: the descriptor is downloaded at most once a run.
  static bool _updatesChecked;

  void Start() override;

  engine::Routine checkForUpdates();
  engine::Routine updateMoreAppsPage(std::string text);
  engine::Routine updateUI(bool forceReplace);
  engine::Routine downloadImage(int position);

 private:
  Pellam::MoreAppsPage::MoreAppsScrollController* List() const;
  void LoadStaticItems();
  void RemoveStaticList();
  void ShowButtonIfListed();
  void ForgetUnreadableCache();
  bool urlAllowed_ = true;
  bool cacheUnreadable_ = false;
  bool emptyLogged_ = false;
};
