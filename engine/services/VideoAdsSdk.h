#pragma once
#include <string>

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };

// Receives the video-ad network's events, on the SDK's thread.
class VideoAdsListener {
 public:
  virtual ~VideoAdsListener() = default;
  virtual void OnReady(const std::string& /*placementId*/) {}
  virtual void OnError(const std::string& /*message*/) {}
  virtual void OnStart(const std::string& /*placementId*/) {}
  virtual void OnFinish(const std::string& /*placementId*/, ShowResult /*result*/) {}
};

// The second, video-ad network. An empty placement id means the default placement.
class VideoAdsSdk {
 public:
  static constexpr const char* kDefaultPlacement = "video";
  virtual ~VideoAdsSdk() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  virtual void AddListener(VideoAdsListener* listener) = 0;
  // After it returns the listener gets no more calls, so its owner may go.
  virtual void RemoveListener(VideoAdsListener* listener) = 0;
  virtual bool IsReady(const std::string& placementId = "") const = 0;
  virtual void Show(const std::string& placementId = "") = 0;
};

}  // namespace engine
