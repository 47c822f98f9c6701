/*
 * Runs a reload either as an animation clip or as a movement computed in code, chosen by
 * _ReloadType. ReloadRoutine is a coroutine that raises the reloading flag at its start and lowers
 * it when it finishes. SetReloading keeps the local flag and the one in gc_AmmoManager equal, so
 * change them through it. The computed movement lowers the weapon, tilts it, waits, and then
 * undoes both steps in reverse order.
 */
#include "game/fps/ProceduralReload.h"

#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/fps/WeaponSway.h"
#include "game/fps/gc_AmmoManager.h"

namespace Korvane {

void ProceduralReload::Reflect(engine::RecordBuilder<ProceduralReload>& b) {
  b.Field("_ReloadType", &ProceduralReload::_ReloadType)
      .Field("currentlyReloading", &ProceduralReload::currentlyReloading)
      .Field("ReloadPositionOffset", &ProceduralReload::ReloadPositionOffset)
      .Field("ReloadRotationOffset", &ProceduralReload::ReloadRotationOffset)
      .Field("reloadDuration", &ProceduralReload::reloadDuration)
      .Field("weaponAnimation", &ProceduralReload::weaponAnimation)
      .Field("reloadAnimationName", &ProceduralReload::reloadAnimationName);
}

void ProceduralReload::SetReloading(bool value) {
  currentlyReloading = value;
  if (gc_AmmoManager::Instance) gc_AmmoManager::Instance->isReloading = value;
}

engine::Routine ProceduralReload::ReloadRoutine(engine::Ref<engine::Transform> weapon, const WeaponSway* sway) {
  SetReloading(true);

  if (_ReloadType == AnimationType::Animation) {
    engine::Animation* animation = weaponAnimation.Get();
    engine::AnimationState* state = animation ? animation->GetState(reloadAnimationName) : nullptr;
    // Without a state there is no length to wait for, so the routine goes straight on to clear the
    // flag.
    if (!state) {
      engine::Log::Warning("Reload clip \"" + reloadAnimationName + "\" not found: the reload ends at once");
    } else {
      animation->CrossFade(reloadAnimationName, 0.1f);
      // The wait is the clip's length alone; the 0.1 s cross-fade runs within it.
      co_await engine::WaitForSeconds(state->length());
    }
    SetReloading(false);
    co_return;
  }

  // The computed movement needs a transform. The flag is already up at this point, so it must be
  // lowered before leaving.
  if (!weapon) {
    SetReloading(false);
    co_return;
  }
  // reloadDuration is the time of the lowering alone. Tilt, pause, tilt back and rise take half of
  // it each, so 1 s gives 1 + 4 * 0.5 = 3 s in all.
  const float d = reloadDuration;
  const float half = d / 2.0f;
  const engine::Vector3 p0 = weapon->localPosition();
  const engine::Quaternion r0 = weapon->localRotation();
  // Where the sway is taking the weapon; before the sway has run, its hold position.
  engine::Vector3 base = p0;
  // A zero vector means that the sway has not set that value yet. The order is newPos, then
  // defPos, then the weapon's present position.
  if (sway) base = sway->newPos != engine::Vector3::zero() ? sway->newPos : (sway->defPos != engine::Vector3::zero() ? sway->defPos : p0);
  const engine::Vector3 down = base + ReloadPositionOffset;
  const engine::Quaternion tilted = r0 * engine::Quaternion::Euler(ReloadRotationOffset);

  for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
    if (!weapon) break;
    // Blends between two fixed points, so the speed is constant: at half time the weapon is
    // halfway down.
    weapon->SetLocalPosition(engine::Vector3::Lerp(p0, down, t / d));
    co_await engine::NextFrame{};
  }
  for (float t = 0.0f; t < half; t += engine::Time::deltaTime()) {
    if (!weapon) break;
    // Here the start is the current rotation, so the tilt gathers pace instead of turning evenly.
    // The loop that turns back to r0 works the same way.
    weapon->SetLocalRotation(engine::Quaternion::Lerp(weapon->localRotation(), tilted, t / half));
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds(half);
  for (float t = 0.0f; t < half; t += engine::Time::deltaTime()) {
    if (!weapon) break;
    weapon->SetLocalRotation(engine::Quaternion::Lerp(weapon->localRotation(), r0, t / half));
    co_await engine::NextFrame{};
  }
  for (float t = 0.0f; t < half; t += engine::Time::deltaTime()) {
    if (!weapon) break;
    // Returns to base and not to p0, so the weapon ends near where the sway was taking it. That
    // point was read once at the start and does not follow later sway.
    weapon->SetLocalPosition(engine::Vector3::Lerp(weapon->localPosition(), base, t / half));
    co_await engine::NextFrame{};
  }
  SetReloading(false);
}

}  // namespace Korvane
