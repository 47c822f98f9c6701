#pragma once
#include "engine/object/Behaviour.h"

// The rate dialog: its rate button sends the player to this game's page in the app store.
class RateUsDialog : public engine::Behaviour {
  ENGINE_COMPONENT(RateUsDialog, engine::Behaviour)

 public:
  // Stored under "RateUs" once the player chose to rate; nothing reads it. The same value marks
  // removed ads under "RemoveAds".
  static constexpr int kMarker = 5;

  // Bound to the dialog's rate button.
  void RateUs();
};
