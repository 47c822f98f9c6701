/*
 * Runs the waves from kill events: Start announces the total to the level, spawns the first wave
 * and subscribes, and CountKill brings on the next wave once the alive count runs out.
 * _currentWaveIndex stays on the wave being fought and reaches the number of waves only when the
 * last is beaten or passed over.
 */
#include "game/enemies/EnemyGenerator.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/core/Events.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/KitPlayer.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/mission/GameController_Script.h"

void Brannoc::GenerationWave::Reflect(engine::RecordBuilder<GenerationWave>& b) {
  b.Field("enemyTemplate", &GenerationWave::enemyTemplate).Field("spawnPoints", &GenerationWave::spawnPoints);
}

ENGINE_REGISTER_NS(Brannoc, EnemyGenerator) {
  t.Field("generationWaves", &Brannoc::EnemyGenerator::generationWaves).Field("player", &Brannoc::EnemyGenerator::player)
      .Field("level", &Brannoc::EnemyGenerator::level);
}

namespace Brannoc {

void EnemyGenerator::Start() {
  // These tests match the ones in SpawnWave, so the total equals the copies that will be made:
  // waves of 3 and 2 points with one point empty add 4.
  if (GameController_Script* l = level.Get()) {
    for (const GenerationWave& wave : generationWaves)
      if (wave.enemyTemplate)
        for (const engine::Ref<engine::Transform>& point : wave.spawnPoints)
          if (point) l->TotalEnemies += 1;
  }
  SpawnWave();
  Quillet::Core::Events::EnemyKilled += Quillet::Core::Callback<EnemyBehaviour*>(this, &EnemyGenerator::OnEnemyKilled);
  Quillet::Core::Events::ZobmieKilled += Quillet::Core::Callback<ZombieBehaviour*>(this, &EnemyGenerator::OnZombieKilled);
  subscribed_ = true;
}

void EnemyGenerator::OnDestroy() {
  // An object destroyed before Start has run has nothing to unsubscribe.
  if (subscribed_) {
    Quillet::Core::Events::EnemyKilled -= Quillet::Core::Callback<EnemyBehaviour*>(this, &EnemyGenerator::OnEnemyKilled);
    Quillet::Core::Events::ZobmieKilled -=
        Quillet::Core::Callback<ZombieBehaviour*>(this, &EnemyGenerator::OnZombieKilled);
  }
  Base::OnDestroy();
}

bool EnemyGenerator::AllWavesCleared() const {
  return _currentWaveIndex >= static_cast<int>(generationWaves.size()) && _aliveEnemies <= 0;
}

void EnemyGenerator::SpawnWave() {
  // A wave that spawns nothing would wait for kills that never come: pass it over.
  while (_currentWaveIndex < static_cast<int>(generationWaves.size())) {
    const GenerationWave& wave = generationWaves[static_cast<size_t>(_currentWaveIndex)];
    const engine::GameObject* original = wave.enemyTemplate.Get();
    int spawned = 0;
    if (original) {
      for (const engine::Ref<engine::Transform>& point : wave.spawnPoints) {
        const engine::Transform* at = point.Get();
        if (!at) continue;
        engine::GameObject* copy = engine::Instantiate(original, at->position(), at->rotation());
        if (auto* enemy = copy->GetComponent<EnemyBehaviour>()) {
          // The target is assigned before SetActive, so a copy of an inactive template has its
          // player by the time it is switched on.
          engine::Transform* target = player ? player.Get() : KitPlayer::Find();
          if (target) enemy->player = target;
        }
        copy->SetActive(true);
        ++_aliveEnemies;
        ++spawned;
      }
    } else {
      engine::Log::Warning("EnemyGenerator: " + gameObject()->name + " wave " + std::to_string(_currentWaveIndex) +
                           " has no enemyTemplate");
    }
    // The index stays on this wave; CountKill advances it when the wave has fallen.
    if (spawned > 0) return;
    ++_currentWaveIndex;
  }
}

void EnemyGenerator::CountKill() {
  if (GameController_Script* l = level.Get()) l->OnZombieDeath();
  --_aliveEnemies;
  // With two alive, the first kill leaves 1 and returns, and the second leaves 0 and moves on. The
  // index test keeps kills after the last wave from advancing it further.
  if (_aliveEnemies > 0 || _currentWaveIndex >= static_cast<int>(generationWaves.size())) return;
  ++_currentWaveIndex;
  SpawnWave();
}

void EnemyGenerator::OnEnemyKilled(EnemyBehaviour* /*enemy*/) { CountKill(); }
void EnemyGenerator::OnZombieKilled(ZombieBehaviour* /*zombie*/) { CountKill(); }

}  // namespace Brannoc
