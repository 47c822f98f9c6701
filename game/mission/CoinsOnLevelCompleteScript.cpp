/*
 * Works out the reward from the controller's TotalEnemies once, in Start, shows it and adds it to
 * the stored "Coins" balance. Without a controller it logs a warning and leaves both text and
 * balance alone. With 12 enemies the award is 12 * 50 = 600.
 */
#include "game/mission/CoinsOnLevelCompleteScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/core/SaturatingInt.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(CoinsOnLevelCompleteScript) {
  t.Field("GCS", &CoinsOnLevelCompleteScript::GCS).Field("CoinsText", &CoinsOnLevelCompleteScript::CoinsText);
}

void CoinsOnLevelCompleteScript::Start() {
  if (!GCS) {
    engine::Log::Warning("CoinsOnLevelCompleteScript on " + gameObject()->name +
                         ": no level controller set; no coins are paid");
    return;
  }
  // Wide arithmetic, clamped: a corrupt stored balance must never wrap around.
  const int amount = std::max(0, ClampToInt(static_cast<int64_t>(GCS->TotalEnemies) * kCoinsPerEnemy));
  if (CoinsText) CoinsText->text = std::to_string(amount);
  const int stored = engine::PlayerPrefs::GetInt("Coins", 0);
  // A negative stored balance counts as 0, so -30 plus an award of 600 gives 600.
  const int balance = std::max(0, stored);
  engine::PlayerPrefs::SetInt("Coins", SaturatingAdd(balance, amount));
  // Also persists the cleared-level counter the controller raised just before.
  engine::PlayerPrefs::Save();
}
