/*
 * Sets the strip once, in Start, from the network state at that moment; later changes leave it
 * alone, and an unset reference is skipped.
 */
#include "game/services/CheckForInternet.h"

#include "engine/net/Network.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(CheckForInternet) { t.Field("blackBgForBanner", &CheckForInternet::blackBgForBanner); }

void CheckForInternet::Start() {
  if (auto* bg = blackBgForBanner.Get())
    bg->SetActive(engine::Network::internetReachability() != engine::NetworkReachability::NotReachable);
}
