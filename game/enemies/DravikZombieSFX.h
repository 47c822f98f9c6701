#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Dravik {

class DravikZombieStateManager;

// The zombie's hurt and attack sounds: one at random each time, on its source or, without one,
// at its position.
struct DravikZombieSFX {
  std::vector<std::shared_ptr<engine::AudioClip>> _hurtSFX;
  std::vector<std::shared_ptr<engine::AudioClip>> _attackSFX;
  engine::Ref<engine::Transform> _zombie;
  engine::Ref<engine::AudioSource> _source;

  void Init(DravikZombieStateManager& zombie);
  void PlayHurt() { PlayRandom(_hurtSFX); }
  void PlayAttack() { PlayRandom(_attackSFX); }

  static void Reflect(engine::RecordBuilder<DravikZombieSFX>& b);

 private:
  void PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

}  // namespace Dravik
