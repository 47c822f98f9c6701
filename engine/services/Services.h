#pragma once
#include <memory>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/AnalyticsSdk.h"
#include "engine/services/RemoteConfigSdk.h"
#include "engine/services/ReviewSdk.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/VideoAdsSdk.h"

namespace engine {

// The vendor SDKs of this runtime. Each starts as its simulation with default settings (or the
// desktop URL opener) when first asked for; the runner or a test may put others in first. They
// go with the runtime, before the main-thread queue is cleared.
class Services : public RuntimeSystem {
 public:
  ~Services() override;
  static Services& Get();  // the current runtime's

  AdsSdk& ads();
  VideoAdsSdk& videoAds();
  RemoteConfigSdk& remoteConfig();
  AnalyticsSdk& analytics();
  ReviewSdk& review();
  UrlOpener& urlOpener();

  void SetAds(std::shared_ptr<AdsSdk> sdk) { ads_ = std::move(sdk); }
  void SetVideoAds(std::shared_ptr<VideoAdsSdk> sdk) { videoAds_ = std::move(sdk); }
  void SetRemoteConfig(std::shared_ptr<RemoteConfigSdk> sdk) { remoteConfig_ = std::move(sdk); }
  void SetAnalytics(std::shared_ptr<AnalyticsSdk> sdk) { analytics_ = std::move(sdk); }
  void SetReview(std::shared_ptr<ReviewSdk> sdk) { review_ = std::move(sdk); }
  void SetUrlOpener(std::shared_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }

 private:
  std::shared_ptr<AdsSdk> ads_;
  std::shared_ptr<VideoAdsSdk> videoAds_;
  std::shared_ptr<RemoteConfigSdk> remoteConfig_;
  std::shared_ptr<AnalyticsSdk> analytics_;
  std::shared_ptr<ReviewSdk> review_;
  std::shared_ptr<UrlOpener> urlOpener_;
};

}  // namespace engine
