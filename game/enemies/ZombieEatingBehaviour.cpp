/*
 * Keeps the zombie's hunger and runs its meals. HungerRoutine counts the belly time and then
 * lowers currentHunger, which measures fullness: Hunger is full and zero is starving. OfferFood
 * makes a seen food source the chase target, Run fills the zombie up, and StopEating ends the meal
 * and sends it back to patrolling. Init must come first, as the other steps, apart from the
 * routine, use the zombie pointer.
 */
#include "game/enemies/ZombieEatingBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieFood.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

void ZombieEatingBehaviour::Reflect(engine::RecordBuilder<ZombieEatingBehaviour>& b) {
  using E = ZombieEatingBehaviour;
  b.Field("FoodTag", &E::FoodTag)
      .Field("EatingPfx", &E::EatingPfx)
      .Field("currentFoodSource", &E::currentFoodSource)
      .Field("Hunger", &E::Hunger)
      .Field("currentHunger", &E::currentHunger)
      .Field("depletionRate", &E::depletionRate)
      .Field("replenishRate", &E::replenishRate)
      .Field("bellyFilledDuration", &E::bellyFilledDuration)
      .Field("_timer", &E::_timer)
      .Field("isEating", &E::isEating)
      .Field("canEat", &E::canEat);
}

void ZombieEatingBehaviour::Init(DravikZombieStateManager& zombie) {
  zombie_ = &zombie;
  // Remembers the configured value, because Run switches head tracking off and StopEating has to
  // restore it.
  headTrackSetting_ = zombie.chaseBehaviour.useHeadTrack;
  if (!EatingPfx) return;
  engine::Transform* head = nullptr;
  if (engine::Animator* animator = zombie._animator.Get()) head = animator->GetBoneTransform(engine::HumanBodyBones::Head);
  // The copy hangs on the head bone, or on the zombie itself when there is no animator or head
  // bone.
  engine::GameObject* copy = engine::Instantiate(EatingPfx.Get(), head ? head : zombie.transform());
  copy->transform()->SetLocalPosition(engine::Vector3::zero());
  effect_ = copy->GetComponentInChildren<engine::ParticleSystem>(true);
}

engine::Routine ZombieEatingBehaviour::HungerRoutine() {
  while (true) {
    const float dt = engine::Time::deltaTime();
    if (!isEating) {
      // The belly timer runs first, 15 s by default, and only then may the zombie eat and its
      // level fall. From 100 at 3 per second it takes about 33 s to reach 1, where it snaps to
      // zero.
      if (_timer < bellyFilledDuration) {
        _timer += dt;
      } else {
        canEat = true;
        currentHunger -= depletionRate * dt;
        if (currentHunger <= 1.0f) currentHunger = 0.0f;
      }
    }
    currentHunger = engine::Mathf::Clamp(currentHunger, 0.0f, Hunger);
    co_await engine::NextFrame{};
  }
}

void ZombieEatingBehaviour::OfferFood(engine::Transform* food) {
  DravikZombieFood* source = food->gameObject()->GetComponent<DravikZombieFood>();
  // A full zombie refuses food, and so does one whose source lacks the food component or is not
  // available.
  if (currentHunger < Hunger && source && source->available()) {
    engine::Log::Info("Started chasing FOOD");
    zombie_->currentZombieState = ZombieStates::Chasing;
    zombie_->chaseBehaviour.targetPosition = food;
    zombie_->chaseBehaviour.currentChasingTargetTag = food->gameObject()->tag;
    currentFoodSource = food;
    // Gives the food source a link back to the zombie that has claimed it.
    source->_Zombie = zombie_;
  } else {
    engine::Log::Info("Food is Un Available");
  }
}

void ZombieEatingBehaviour::Run(float dt) {
  DravikZombieStateManager& z = *zombie_;
  if (currentHunger < Hunger && canEat) {
    isEating = true;
    currentHunger += replenishRate * dt;
    if (engine::Animator* animator = z._animator.Get()) animator->SetBool("Eating", true);
    if (engine::NavMeshAgent* agent = z.Locomotion.DravikAgent.Get()) agent->Stop();
    z.chaseBehaviour.useHeadTrack = false;
    // Run repeats during the meal, so the effect is started only when it is not already playing.
    if (effect_ && !effect_->isPlaying()) effect_->Play();
  }
  // Stops one point short of full. Starting from 40 with the defaults, the meal needs 59 / 6, or
  // nearly 10 s.
  if (currentHunger >= Hunger - 1.0f) StopEating();
}

void ZombieEatingBehaviour::StopEating() {
  DravikZombieStateManager& z = *zombie_;
  if (engine::Animator* animator = z._animator.Get()) animator->SetBool("Eating", false);
  isEating = false;
  // Sets the level to full however much was eaten, so an interrupted meal also counts as a whole
  // one.
  currentHunger = Hunger;
  if (engine::NavMeshAgent* agent = z.Locomotion.DravikAgent.Get()) agent->Resume();
  // Together with the timer reset this starts a new belly-full period, during which Run cannot
  // begin another meal.
  canEat = false;
  _timer = 0.0f;
  z.chaseBehaviour.ClearTarget();
  z.currentZombieState = ZombieStates::Patrolling;
  // The source is marked through currentFoodSource, so this must happen before the reference is
  // dropped.
  if (currentFoodSource)
    if (auto* food = currentFoodSource->gameObject()->GetComponent<DravikZombieFood>()) food->ToggleFoodAvailability(0);
  currentFoodSource = nullptr;
  z.chaseBehaviour.useHeadTrack = headTrackSetting_;
  if (effect_) effect_->Stop();
  engine::Log::Info("Belly Full");
}

}  // namespace Dravik
