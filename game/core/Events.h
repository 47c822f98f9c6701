/*
 * Holds the hub through which game components signal each other without pointers to one another.
 * One macro list of names and payload types is expanded twice, into the event objects and into a
 * list of their addresses, so the two can't drift apart. Subscribers add a Callback of the
 * matching signature with += and take it off with -=; Call runs them before it returns.
 * GameManager, for example, subscribes to GamePauseRequested and may answer it by raising
 * GamePaused.
 */
#pragma once
#include <vector>

#include "game/core/Event.h"

namespace Brannoc {
// Declarations are enough, since the payloads name these types only through pointers; a handler
// that looks inside one needs the full definition.
class EnemyBehaviour;
class ZombieBehaviour;
class PlayerWeapon;
class EnemyBullet;
}  // namespace Brannoc

namespace Quillet::Core {

// Every event of the hub in declaration order, with its payload (empty for none). Each event is
// named after its field. ZobmieKilled and PlayerFinishGreandeThrow are spelt as the kit spells
// them.
#define QUILLET_EVENTS(X)                                   \
  X(ApplicationPaused)                                      \
  X(ApplicationResumed)                                     \
  X(SceneLoaded)                                            \
  X(EnemyCreated, Brannoc::EnemyBehaviour*)                 \
  X(EnemyKilled, Brannoc::EnemyBehaviour*)                  \
  X(EnemyHeadshot)                                          \
  X(GamePaused)                                             \
  X(GameResumed)                                            \
  X(GameFinished)                                           \
  X(GameReplay)                                             \
  X(GameLoadHomeScene)                                      \
  X(SceneUnload)                                            \
  X(JumpRequested)                                          \
  X(CrouchRequested)                                        \
  X(FireRequested)                                          \
  X(ReloadRequested)                                        \
  X(AimActivateRequested)                                   \
  X(WeaponChooseStartRequest)                               \
  X(WeaponChooseFinishRequest)                              \
  X(SwapWeaponRequested, int)                               \
  X(DropWeaponRequested, int)                               \
  X(UseVehicleRequested)                                    \
  X(GrenadeStartThrowRequest)                               \
  X(GrenadeFinishThrowRequest)                              \
  X(GamePauseRequested)                                     \
  X(GameResumeRequested)                                    \
  X(GameReplayRequested)                                    \
  X(GameLoadHomeSceneRequested)                             \
  X(RequestMenu)                                            \
  X(RequestMenuSettings)                                    \
  X(RequestMenuWeapon)                                      \
  X(RequestMenuLocation)                                    \
  X(RequestMenuDownloading, int)                            \
  X(MenuClickSound)                                         \
  X(PlayerAimActivated)                                     \
  X(PlayerAimDeactivated)                                   \
  X(PlayerStartGrenadeThrow)                                \
  X(PlayerFinishGreandeThrow)                               \
  X(PlayerPickedUpWeapon, Brannoc::PlayerWeapon*)           \
  X(PlayerDropWeapon, Brannoc::PlayerWeapon*)               \
  X(PlayerHideWeapon)                                       \
  X(PlayerShowWeapon)                                       \
  X(PlayerChangedWeapon)                                    \
  X(PlayerReloaded)                                         \
  X(PlayerStand)                                            \
  X(PlayerCrouch)                                           \
  X(PlayerFire)                                             \
  X(PlayerDied)                                             \
  X(PlayerDetectVehicle)                                    \
  X(PlayerUndetectVehicle)                                  \
  X(PlayerGetInVehicle)                                     \
  X(PlayerGetOutVehicle)                                    \
  X(PlayerChangedHP)                                        \
  X(PlayerBulletHit, Brannoc::EnemyBullet*)                 \
  X(PlayerZombieHit, Brannoc::ZombieBehaviour*)             \
  X(ZombieCreated, Brannoc::ZombieBehaviour*)               \
  X(ZobmieKilled, Brannoc::ZombieBehaviour*)                \
  X(ZombieHeadshot)

// The kit's one event hub. Its events live for the whole process and are never replaced;
// subscribers outlive scenes only by mistake, so each takes itself off when destroyed.
class Events {
 public:
// Turns an entry into a field and its name string: X(SwapWeaponRequested, int) becomes Event<int>
// SwapWeaponRequested{"SwapWeaponRequested"}, while X(GamePaused) has no payload and becomes
// Event<>. Being inline, each field is one object shared by every source that includes this
// header, so a subscriber in one and a caller in another meet at the same list.
#define QUILLET_DECLARE_EVENT(Name, ...) static inline Event<__VA_ARGS__> Name{#Name};
  QUILLET_EVENTS(QUILLET_DECLARE_EVENT)
#undef QUILLET_DECLARE_EVENT

  // Every event in declaration order.
  static const std::vector<IEvent*>& All() {
// The payload is dropped here and only the address kept. The events differ in type but share the
// base IEvent, and the comma left after the last entry is legal in a braced list.
#define QUILLET_LIST_EVENT(Name, ...) &Name,
    // Built on the first call and kept from then on. It holds pointers, not copies, so subscriber
    // counts read through it are current.
    static const std::vector<IEvent*> all{QUILLET_EVENTS(QUILLET_LIST_EVENT)};
#undef QUILLET_LIST_EVENT
    return all;
  }
};

}  // namespace Quillet::Core
