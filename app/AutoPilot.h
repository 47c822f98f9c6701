#pragma once
#include <string>
#include <vector>

#include "app/PilotInput.h"
#include "app/PilotSenses.h"
#include "engine/runtime/RuntimeSystem.h"
#include "engine/runtime/SystemOrder.h"

namespace app {

// Plays the running level as a person would (--autoplay). After each frame it looks at the world
// (where the player, the view and the enemies are, what a shot would hit, the navigation mesh)
// and answers with keyboard and mouse events for the next frame: it turns the view toward the
// nearest enemy it can see, fires when the crosshair is on it (at the head when close), backs
// away from zombies that come too near, takes cover behind a crate from soldiers once hurt,
// reloads when the magazine runs empty or runs low between fights, changes weapons when one is
// dry (to the knife when a zombie or dog comes near), and walks the navigation mesh toward
// enemies it cannot see. It stops the run once the level is won or lost and its end screens
// have run.
class AutoPilot : public engine::RuntimeSystem {
 public:
  enum class Outcome { Playing, Won, Failed };

  void OnEndOfFrame() override;

  Outcome outcome() const { return outcome_; }
  // Seconds of game time from the level's start to the win or the death (or to now, while playing).
  float playTime() const;
  int kills() const { return kills_; }
  int enemies() const { return total_; }

 private:
  struct Sight {
    const PilotEnemy* enemy = nullptr;
    engine::Vector3 aim;
    float distance = 0.0f;
  };

  void Decide(float now);
  // An enemy in sight: aim, fire when the crosshair is on it, keep zombies off.
  void Engage(const Sight& sight, const PilotEnemy* tooClose, float now, float dt);
  // None in sight: walk to the nearest one.
  void Search(float now, float dt);
  void CheckOutcome(float now);
  Sight NearestVisible() const;
  const PilotEnemy* NearestWalker(float within) const;
  void AimAt(const engine::Vector3& point, float dt);
  void Turn(float yaw, float pitch, float dt);
  void Fire(bool wanted);
  void LookAfterWeapon(bool inFight, float now);
  // The knife: out when the firearm in hand is empty and a zombie or dog is within reach, used on
  // the nearest one that comes close, and put away for a loaded firearm once none is near. True
  // when it steered, aimed and struck this frame itself.
  bool CloseCombat(float now, float dt);
  bool OtherFirearmLoaded() const;
  // Walks toward a point: along the navigation mesh when there is one, around what blocks the
  // way, and out of corners it sticks in.
  void WalkToward(const engine::Vector3& goal, bool run, float now, float dt, bool faceWay);
  void BackAwayFrom(const engine::Vector3& threat, float now);
  // Hurt and under fire: the spot behind the nearest crate, seen from the nearest soldier
  // (false when there is none near or no soldier shoots).
  bool FindCover(float now, engine::Vector3& spot);
  // Holds the movement keys for a direction on the ground (zero: stand).
  void Steer(const engine::Vector3& direction, bool run);
  engine::Vector3 AroundObstacles(const engine::Vector3& direction);
  void Stand();
  // Supplies: with nothing in sight and nothing near, a pilot low on health uses a health kit
  // from the inventory screen (Tab held, the power-up tab and the kit's slot clicked), or walks
  // to the nearest health kit, or, low on rounds, to the nearest ammunition pickup. True when it
  // acted this frame itself.
  bool TendToSupplies(float now, float dt);
  // Walks to a door key in sight and takes it with the interaction key, when no fight is on.
  bool FetchKeys(float now, float dt);
  bool UseHealthKit();

  PilotSenses senses_;
  PilotInput input_;
  Outcome outcome_ = Outcome::Playing;
  bool levelSeen_ = false;
  bool sawPlayerAlive_ = false;
  float levelStart_ = 0.0f;       // game time
  float outcomeAt_ = 0.0f;        // game time
  float outcomeUnscaled_ = 0.0f;  // unscaled time, for the wait on the end screens
  int kills_ = 0;
  int total_ = 0;

  engine::Ref<engine::GameObject> target_;  // for the log: who the pilot is after
  float nextKeyAt_ = 0.0f;                  // reload and weapon keys wait for their action to show
  bool backingOff_ = false;
  // Walking.
  std::vector<engine::Vector3> path_;
  size_t pathCorner_ = 0;
  engine::Vector3 pathGoal_;
  float pathAt_ = -1.0f;
  engine::Vector3 lastSpot_;
  float lastSpotAt_ = 0.0f;
  float unstickUntil_ = 0.0f;
  engine::Vector3 unstickDir_;
  int unstickSide_ = 1;
  int detourSide_ = 1;
  // Cover.
  bool haveCover_ = false;
  engine::Vector3 cover_;
  float coverAt_ = -1.0f;
  // Supplies.
  int kitStep_ = 0;  // the frame of the health-kit clicks, 0 when none runs
  int kitsBefore_ = 0;
  bool kitsFail_ = false;  // a use that took no kit is not tried again in this level
  engine::Ref<engine::GameObject> supplyGoal_;
};

}  // namespace app

template <>
struct engine::SystemPlace<app::AutoPilot> {
  static constexpr SystemOrder value = SystemOrder::Automation;
};
