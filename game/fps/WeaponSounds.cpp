#include "game/fps/WeaponSounds.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void WeaponSounds::Reflect(engine::RecordBuilder<WeaponSounds>&) {}
void WeaponSounds::PlayAudio(const std::shared_ptr<engine::AudioClip>&, bool, const engine::Vector3&) {}
}  // namespace Korvane
