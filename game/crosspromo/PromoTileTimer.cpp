/*
 * Counts unscaled frame time in Update and, when the wait runs out, clears the old tile and starts
 * the handler's update coroutine with the list the subclass supplies.
 */
#include "game/crosspromo/PromoTileTimer.h"

#include "engine/net/Network.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER(PromoTileTimer) {
  using T = PromoTileTimer;
  t.Field("waitTime", &T::waitTime).Field("counter", &T::counter).Field("isShowFirstTime", &T::isShowFirstTime);
}

void PromoTileTimer::Update() {
  counter += engine::Time::unscaledDeltaTime();
  if (!(counter > waitTime || isShowFirstTime)) return;
  // Reset before the network check, so an offline expiry also waits a full waitTime before the
  // next try.
  counter = 0.0f;
  isShowFirstTime = false;
  OnChange();
  if (transform()->childCount() > 0) engine::ObjectOps::Destroy(transform()->GetChild(0)->gameObject());
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) return;
  MoreAppsTileHandler* handler = Handler();
  if (handler) handler->StartCoroutine(handler->updateUI(false, engine::Ref<PromoTileList>(List())));
}
