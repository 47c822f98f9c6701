#pragma once
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/Base.h"

namespace Brannoc {

class EnemyBehaviour;
class ZombieBehaviour;
}  // namespace Brannoc
class GameController_Script;
namespace Brannoc {

// One wave: a copy of enemyTemplate at each spawn point, in order.
struct GenerationWave {
  engine::Ref<engine::GameObject> enemyTemplate;
  std::vector<engine::Ref<engine::Transform>> spawnPoints;
  static void Reflect(engine::RecordBuilder<GenerationWave>& b);
};

// Spawns waves of kit enemies. Every EnemyKilled in the scene counts against the alive count,
// enemies placed outside the generator included; when it falls to 0 or below the next wave
// comes, and a wave with nothing to spawn is passed over at once. Kit zombies (ZobmieKilled)
// count the same way, so one generator may mix soldiers and zombies.
class EnemyGenerator : public Quillet::Base {
  ENGINE_COMPONENT(EnemyGenerator, Quillet::Base)

 public:
  std::vector<GenerationWave> generationWaves;
  // Handed to every soldier copy; when empty the kit's current player is taken.
  engine::Ref<engine::Transform> player;
  // Optional: a first-person level won by clearing the waves. Every spawn point of every wave
  // registers with it at start, and every kill the generator counts is reported to it, so the
  // level completes when the last wave falls. Empty: the level controller knows nothing of them.
  engine::Ref<GameController_Script> level;

  void Start() override;
  void OnDestroy() override;

  int CurrentWaveIndex() const { return _currentWaveIndex; }
  int AliveEnemies() const { return _aliveEnemies; }
  // Every wave has been spawned and the alive count has run out.
  bool AllWavesCleared() const;

  void OnEnemyKilled(EnemyBehaviour* enemy);
  void OnZombieKilled(ZombieBehaviour* zombie);

 private:
  void SpawnWave();
  void CountKill();

  int _currentWaveIndex = 0;
  int _aliveEnemies = 0;
  bool subscribed_ = false;
};

}  // namespace Brannoc
