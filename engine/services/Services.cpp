/*
 * Holds one slot per SDK and fills an empty slot on first access, so a simulation that nobody asks
 * for is never built. An implementation set beforehand takes the slot, and the default is then not
 * created.
 */
#include "engine/services/Services.h"

#include "engine/runtime/Runtime.h"
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/SimulatedAds.h"
#include "engine/services/SimulatedAnalytics.h"
#include "engine/services/SimulatedRemoteConfig.h"
#include "engine/services/SimulatedReview.h"
#include "engine/services/SimulatedVideoAds.h"

namespace engine {

Services::~Services() {
  // SDK threads stop here, before the runtime drops what they posted.
  ads_.reset();
  videoAds_.reset();
  remoteConfig_.reset();
  review_.reset();
  analytics_.reset();
  urlOpener_.reset();
}

Services& Services::Get() { return Runtime::Get().System<Services>(); }

AdsSdk& Services::ads() {
  // The slot shares ownership, so the returned reference lasts until SetAds() replaces the object
  // or this Services is destroyed, unless another owner holds it. The accessors below work alike.
  if (!ads_) ads_ = std::make_shared<SimulatedAds>();
  return *ads_;
}

VideoAdsSdk& Services::videoAds() {
  if (!videoAds_) videoAds_ = std::make_shared<SimulatedVideoAds>();
  return *videoAds_;
}

RemoteConfigSdk& Services::remoteConfig() {
  if (!remoteConfig_) remoteConfig_ = std::make_shared<SimulatedRemoteConfig>();
  return *remoteConfig_;
}

AnalyticsSdk& Services::analytics() {
  if (!analytics_) analytics_ = std::make_shared<SimulatedAnalytics>();
  return *analytics_;
}

ReviewSdk& Services::review() {
  if (!review_) review_ = std::make_shared<SimulatedReview>();
  return *review_;
}

UrlOpener& Services::urlOpener() {
  if (!urlOpener_) urlOpener_ = std::make_shared<DesktopUrlOpener>();
  return *urlOpener_;
}

}  // namespace engine
