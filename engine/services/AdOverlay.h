#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/AdTypes.h"

namespace engine {

enum class AdPanelKind { Banner, Interstitial, Rewarded, VideoAd, ReviewCard };

// A simulated ad or card as the screen shows it: a placeholder panel. Banners sit at their
// position; the others cover the screen and have a close button.
struct AdPanel {
  int id = 0;
  AdPanelKind kind = AdPanelKind::Banner;
  std::string title;
  AdSize size = AdSize::Banner;
  AdPosition position = AdPosition::Top;
  bool visible = true;
  float countdownSeconds = 0.0f;      // a rewarded video pays only when this has run out
  float closableAfterSeconds = 0.0f;  // the close button works from then on
  double openedAt = 0.0;              // steady-clock seconds
};

// The placeholder panels the simulated SDKs put on screen. Process-wide and thread-safe: SDK
// threads open and close panels, the desktop backend draws Panels() and passes clicks to Press(),
// and without such a backend (headless) the simulated viewer presses the buttons itself.
class AdOverlay {
 public:
  // `onPress(countdownDone)` runs on the thread that calls Press (the provider hands it to its
  // own thread). Returns the panel's id.
  static int Open(AdPanel panel, std::function<void(bool countdownDone)> onPress);
  static void SetVisible(int id, bool visible);
  static void Remove(int id);

  // Visible panels in opening order.
  static std::vector<AdPanel> Panels();
  static float RemainingSeconds(const AdPanel& panel);
  // The panel's button: a tap on a banner, the close button of the others (which ignores presses
  // before closableAfterSeconds). Returns false when nothing happened.
  static bool Press(int id);

  // Set by a backend that draws the panels and forwards clicks; the simulations then wait for
  // the person instead of closing panels themselves.
  static void SetInteractive(bool interactive);
  static bool interactive();
  static double Now();
  static void Clear();
};

}  // namespace engine
