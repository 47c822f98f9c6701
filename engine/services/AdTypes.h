#pragma once
#include <map>
#include <string>

namespace engine {

// Sizes the ads SDK serves. SmartBanner spans the screen width.
enum class AdSize { Banner, SmartBanner, MediumRectangle, LargeBanner, Leaderboard };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdPixelSize {
  int width = 0;  // -1: the full screen width
  int height = 0;
};
inline AdPixelSize PixelSizeOf(AdSize size) {
  switch (size) {
    case AdSize::SmartBanner: return {-1, 50};
    case AdSize::MediumRectangle: return {300, 250};
    case AdSize::LargeBanner: return {320, 100};
    case AdSize::Leaderboard: return {728, 90};
    default: return {320, 50};
  }
}

enum class AdapterState { NotReady, Ready };
// Initialisation result: mediation adapter name to its state.
using InitializationStatus = std::map<std::string, AdapterState>;

struct AdError {
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;
  static constexpr int kNotReady = 4;
  int code = kInternalError;
  std::string message;
  std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

struct Reward {
  std::string type;
  double amount = 0;
};

// A plain ad request: the game asks for no keywords, targeting or extras.
struct AdRequest {};

}  // namespace engine
