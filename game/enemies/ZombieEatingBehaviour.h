#pragma once
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Routine.h"

namespace Dravik {

class DravikZombieStateManager;

// Hunger: after its belly-full time a zombie grows hungry, walks to food it sees and eats until
// full again.
struct ZombieEatingBehaviour {
  std::string FoodTag = "Food";
  engine::Ref<engine::GameObject> EatingPfx;  // effect template; a copy rides the head bone
  engine::Ref<engine::Transform> currentFoodSource;
  float Hunger = 100.0f;
  float currentHunger = 0.0f;
  float depletionRate = 3.0f;  // hunger lost per second once the belly is empty
  float replenishRate = 6.0f;  // regained per second while eating
  float bellyFilledDuration = 15.0f;
  float _timer = 0.0f;  // belly timer
  bool isEating = false;
  bool canEat = false;

  void Init(DravikZombieStateManager& zombie);
  // Runs every frame for the zombie's life.
  engine::Routine HungerRoutine();
  // A seen object with the food tag: taken while hungry and the food is available.
  void OfferFood(engine::Transform* food);
  void Run(float dt);
  void StopEating();

  static void Reflect(engine::RecordBuilder<ZombieEatingBehaviour>& b);

 private:
  DravikZombieStateManager* zombie_ = nullptr;
  engine::Ref<engine::ParticleSystem> effect_;
  bool headTrackSetting_ = true;
};

}  // namespace Dravik
