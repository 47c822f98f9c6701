#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Routine.h"
#include "game/crosspromo/PromoDescriptor.h"

// The records the cross-promotion handlers share; each handler names them as its own
// (MoreAppsHandler::AppItem, MoreAppsHandlerNativeAds::AppItemNativeAds, ...).

// One app of the descriptor; Id and appID both hold its "Id".
struct PromoAppItem {
  std::string AppTitle;
  std::string IconUrl;
  std::string Id;
  std::string appID;
};

// A checked descriptor; AppsCount is the length of Items.
struct PromoAppsDescriptor {
  int AppsCount = 0;
  int Version = 0;
  std::vector<PromoAppItem> Items;

  static PromoAppsDescriptor From(const PromoDescriptor& d) {
    PromoAppsDescriptor out;
    out.Version = d.Version;
    for (const auto& a : d.Items) out.Items.push_back({a.AppTitle, a.IconUrl, a.Id, a.Id});
    out.AppsCount = static_cast<int>(out.Items.size());
    return out;
  }
};

// One row handed to a list view. appID is empty for rows authored in the scene, so those are
// never taken for the running game.
struct PromoItemContainer {
  std::shared_ptr<engine::Sprite> sprite;
  std::string appName;
  std::optional<std::string> appID;
  std::function<void()> btnAction;
};

// Runs a routine on a behaviour; once it has ended, Result() is the last value it yielded.
struct PromoRoutineWithData {
  engine::Coroutine routine;
  PromoRoutineWithData(engine::Behaviour& owner, engine::Routine target) : routine(owner.StartCoroutine(std::move(target))) {}
  const engine::Value& Result() const { return routine.Current(); }
  bool ResultIsTrue() const {
    const bool* b = std::get_if<bool>(&Result());
    return b && *b;
  }
};
