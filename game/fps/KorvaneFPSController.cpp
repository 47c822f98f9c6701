/*
 * Runs the first-person player from input to movement, sound, health effects and death. Each
 * Update reads the inputs and derives the player state, and LateUpdate then moves the capsule with
 * those inputs. The state is shared through Locomotion with the FootSteps routine, which runs
 * beside the frame loop, and is copied to gc_StateManager. moveDir lasts between frames, so jump
 * and gravity speed build up in its y part. Die shuts down the camera control and the weapon,
 * drops or hides the weapon, starts the death camera and finally disables this component.
 */
#include "game/fps/KorvaneFPSController.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/fps/gc_PlayerHealthManager.h"
#include "game/fps/gc_StateManager.h"
#include "game/items/PowerupsManager.h"

ENGINE_REGISTER_NS(Korvane, KorvaneFPSController) {
  using C = Korvane::KorvaneFPSController;
  t.Field("Inputs", &C::Inputs)
      .Field("Locomotion", &C::Locomotion)
      .Field("Health", &C::Health)
      .Field("lockMovement", &C::lockMovement)
      .Field("camController", &C::camController)
      .Field("_camera", &C::_camera)
      .Field("moveDir", &C::moveDir)
      .Field("wasGrounded", &C::wasGrounded)
      .Field("Walking", &C::Walking)
      .Field("Jumping", &C::Jumping)
      .Field("fallTimer", &C::fallTimer)
      .Field("charController", &C::charController)
      .Method("HealthkitPickup", &C::HealthkitPickup)
      .Method("TakeDamageEffect", &C::TakeDamageEffect)
      .Method("Die", &C::Die);
}

namespace Korvane {
engine::Ref<KorvaneFPSController> KorvaneFPSController::Instance;

namespace {

// Sets the object itself and then its children at every depth, so the whole subtree ends up on one
// layer.
void SetLayerRecursively(engine::Transform* t, int layer) {
  t->gameObject()->layer = layer;
  for (engine::Transform* child : t->children()) SetLayerRecursively(child, layer);
}

}  // namespace

void KorvaneFPSController::Awake() { Instance = this; }

void KorvaneFPSController::Start() {
  charController = GetComponent<engine::CharacterController>();
  _camera = engine::Camera::main();
  camController = GetComponentInChildren<CameraController>();
  Locomotion.CurrentPlayerState = PlayerStates::Idle;
  // Created before FootSteps starts, since that routine and the jump and landing sounds play
  // through it.
  Locomotion.footStepSource = gameObject()->AddComponent<engine::AudioSource>();
  StartCoroutine(FootSteps());
  fallTimer = 0.0f;
  if (gc_StateManager::Instance) gc_StateManager::Instance->radiusWhileRunning = Locomotion.HearRange;
  Inputs.camController = camController;
  // Must come before the health bar is set up, because the bar is given the values that Health
  // holds after this call.
  Health.Initialize(this);
  if (gc_PlayerHealthManager::Instance) gc_PlayerHealthManager::Instance->Initialize(Health.Health, Health.currentHealth);
}

void KorvaneFPSController::Update() {
  // Inputs come first because UpdateState reads crouchInput. Walking and the velocity still date
  // from the last Move, so the state trails the movement by a frame.
  Inputs.HandleInputs();
  UpdateState();
}

void KorvaneFPSController::UpdateState() {
  const bool grounded = charController && charController->isGrounded();
  PlayerStates& state = Locomotion.CurrentPlayerState;
  if (!grounded) fallTimer += engine::Time::deltaTime();
  // Holds only on the frame where contact returns, so Landing lasts a single frame. wasGrounded
  // starts false, so the first grounded frame after the start passes through here as well.
  if (!wasGrounded && grounded) {
    // fallTimer holds the whole time in the air, the rise of a jump included, and must be read
    // before the reset below.
    Health.CalculateFallDamage(fallTimer);
    if (Locomotion.footStepSource)
      if (auto clip = RandomClip(Locomotion.LandSound)) Locomotion.footStepSource->PlayOneShot(clip);
    Jumping = false;
    moveDir.y = 0.0f;
    state = PlayerStates::Landing;
    fallTimer = 0.0f;
  } else if (!grounded) {
    state = PlayerStates::Jumping;
  } else {
    const float speed2 = charController ? charController->velocity().sqrMagnitude() : 0.0f;
    // Compares squared values to avoid a square root: 0.01 stands for a speed of 0.1.
    if (speed2 < 0.01f)
      state = PlayerStates::Idle;
    else if (Walking && !Inputs.crouchInput)
      state = PlayerStates::Walking;
    else if (!Walking && !Inputs.crouchInput)
      state = PlayerStates::Running;
    else if (Inputs.crouchInput)
      state = PlayerStates::Crouching;
  }
  wasGrounded = grounded;
  if (gc_StateManager::Instance) gc_StateManager::Instance->currentPlayerState = state;
}

void KorvaneFPSController::LateUpdate() {
  // Locking skips Move altogether, so gravity, jumping and the crouch height stop with it.
  if (!lockMovement) Move();
}

void KorvaneFPSController::Move() {
  Walking = !Inputs.runInput;
  float speed = Inputs.runInput ? Locomotion.runSpeed : Locomotion.walkSpeed;
  // Crouching overrides running. The boost is added afterwards, so it applies to every stance: a
  // walk speed of 4 with a boost of 2 gives 6.
  if (Inputs.crouchInput) speed = Locomotion.crouchSpeed;
  if (PowerupsManager::Instance) speed += PowerupsManager::Instance->_SpeedBoost.GetSpeedBoost();

  engine::Transform* view = _camera ? _camera->transform() : transform();
  const engine::Vector3 f = view->forward();
  const engine::Vector3 r = view->right();
  const engine::Vector2 in = Inputs.inputVector;
  // Only x and z are replaced, so the vertical speed survives. With input (0, 1), a view facing
  // (1, 0, 0) and speed 4, x becomes 4 and z becomes 0.
  moveDir.x = speed * (f.x * in.y + r.x * in.x);
  moveDir.z = speed * (f.z * in.y + r.z * in.x);

  const bool grounded = charController && charController->isGrounded();
  if (!grounded) {
    // Adds to the fall speed each frame. Gravity of -9.81 with an effector of 2 over a 0.02 second
    // frame adds about -0.39.
    moveDir += engine::Physics::gravity() * Locomotion.gravityEffector * engine::Time::deltaTime();
  } else {
    // Replaces the fall speed built up in the air with a constant one that presses the capsule
    // onto the floor. A jump overwrites it just below.
    moveDir.y = -Locomotion.fallSpeed;
    if (Inputs.jumpInput) {
      moveDir.y = Locomotion.jumpSpeed;
      // Spends the request. HandleInputs polls for a new press only once this is false, and a
      // press made in the air stays set until the player is grounded again.
      Inputs.jumpInput = false;
      Jumping = true;
      if (Locomotion.footStepSource)
        if (auto clip = RandomClip(Locomotion.JumpSound)) Locomotion.footStepSource->PlayOneShot(clip, 1.0f);
    }
  }
  // The fixed step, not the frame time: the game has always moved the player this way.
  if (charController && charController->enabled()) charController->Move(moveDir * engine::Time::fixedDeltaTime());
  // A standing player keeps the last step rhythm.
  if (speed > 0.0f) Locomotion.footSoundDelay = 1.0f / speed;
  if (charController) charController->height = Inputs.crouchInput ? Locomotion.crouchHeight : Locomotion.normalHeight;
}

// Endless loop that plays one step and then waits twice footSoundDelay, which Move sets to 1 /
// speed. At speed 5 the delay is 0.2, so steps come 0.4 seconds apart. Jumping and Landing choose
// no clip, and a player without health makes no step sound.
engine::Routine KorvaneFPSController::FootSteps() {
  while (true) {
    const PlayerStates state = Locomotion.CurrentPlayerState;
    engine::AudioSource* source = Locomotion.footStepSource.Get();
    if (state != PlayerStates::Idle && Health.currentHealth > 0 && source) {
      std::shared_ptr<engine::AudioClip> clip;
      if (state == PlayerStates::Walking || state == PlayerStates::Crouching)
        clip = RandomClip(Locomotion.FootStepSounds_Slow);
      else if (state == PlayerStates::Running)
        clip = RandomClip(Locomotion.FootStepSounds_Fast);
      if (clip) source->PlayOneShot(clip);
      // An empty list only skips the sound: the step still varies the pitch.
      source->SetPitch(engine::Random::RangeFloat(1.0f, 1.2f));
    }
    // Before the first movement step there is no delay yet: wait a frame rather than spin.
    const float wait = 2.0f * Locomotion.footSoundDelay;
    if (wait > 0.0f)
      co_await engine::WaitForSeconds(wait);
    else
      co_await engine::NextFrame{};
  }
}

void KorvaneFPSController::HealthkitPickup(int amount) {
  // The kit may take health above the maximum; only what was there before is clamped.
  Health.currentHealth = engine::Mathf::Clamp(Health.currentHealth, 0, Health.Health);
  // With a maximum of 100, health 90 and a kit of 25 give 115. A second kit first cuts 115 back to
  // 100 and then gives 125, so the excess does not pile up.
  Health.currentHealth += amount;
  if (gc_PlayerHealthManager* bar = gc_PlayerHealthManager::Instance.Get()) {
    bar->currentHealth = Health.currentHealth;
    bar->StartCoroutine(bar->LerpHealthSlider(false));
  }
}

// Shows a hit but takes no health itself: the sliders move to whatever currentHealth is at the
// time of the call. Nothing plays once the death routine is under way.
void KorvaneFPSController::TakeDamageEffect() {
  if (Health.deathKorvane.insideDeathRoutine) return;
  if (camController) camController->StartCoroutine(camController->ShakeCamera(Health.ShakeDuration, Health.ShakeAmount, 0.3f));
  StartCoroutine(Health.DamageVignetteRoutine());
  if (gc_PlayerHealthManager::Instance) gc_PlayerHealthManager::Instance->LerpSliders(Health.currentHealth);
  Health.PlaySound(Health.HitSounds);
}

void KorvaneFPSController::Die() {
  // Aiming may have slowed time through IronSight, and the death sequence should start at normal
  // speed.
  engine::Time::SetTimeScale(1.0f);
  Health.PlaySound(Health.DeathSounds);

  if (camController) camController->SetEnabled(false);
  // The weapon in hand, not the first in the list (hidden weapons included), or it goes on firing
  // on the last input. Mid-switch the one in hand is the weapon about to be drawn.
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  // Read before DropWeapon, which may clear _currentWeapon.
  engine::Transform* inHand = ammo ? ammo->_currentWeapon.Get() : nullptr;
  // A weapon outside this player's hierarchy is not treated as held, and the search among the
  // children takes over.
  if (inHand && !inHand->IsChildOf(transform())) inHand = nullptr;
  auto* motion =
      inHand ? inHand->GetComponent<WeaponProceduralKorvane>() : GetComponentInChildren<WeaponProceduralKorvane>();
  if (motion) motion->SetEnabled(false);
  if (auto* shooter = inHand ? inHand->GetComponent<WeaponShooter>() : GetComponentInChildren<WeaponShooter>())
    shooter->SetEnabled(false);

  DropWeapon();

  if (gc_PlayerHealthManager::Instance) gc_PlayerHealthManager::Instance->LerpSliders(Health.currentHealth);
  StartCoroutine(Health.DamageVignetteRoutine());
  engine::Camera* main = engine::Camera::main();
  Health.StartDeathCamera(main ? main->transform() : nullptr);
  if (gc_PlayerHealthManager::Instance) gc_PlayerHealthManager::Instance->DisableUI();
  SetEnabled(false);
}

// Hides the weapon in hand or, when dismemberWeapon is set, turns it into a loose physics object.
// Does nothing without an ammo manager or a current weapon.
void KorvaneFPSController::DropWeapon() {
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  engine::Transform* weapon = ammo ? ammo->_currentWeapon.Get() : nullptr;
  if (!weapon) return;
  if (!Health.deathKorvane.dismemberWeapon) {
    weapon->gameObject()->SetActive(false);
    return;
  }
  // Cleared first, so a later death finds no weapon and adds nothing to the one already dropped.
  ammo->_currentWeapon = nullptr;
  engine::GameObject* go = weapon->gameObject();
  auto* box = go->GetComponent<engine::BoxCollider>();
  // Existing colliders and bodies are reused, so a weapon prefab that already has them does not
  // get a second one.
  if (!box) box = go->AddComponent<engine::BoxCollider>();
  box->size = engine::Vector3(0.5f, 0.5f, 0.5f);
  auto* body = go->GetComponent<engine::Rigidbody>();
  if (!body) body = go->AddComponent<engine::Rigidbody>();
  const engine::Vector3 push = weapon->forward() * Health.deathKorvane.WeaponDismembermentForce;
  body->AddForce(push, engine::ForceMode::Impulse);
  body->AddRelativeTorque(push, engine::ForceMode::Impulse);
  // Detached from the player, so the weapon no longer follows the body or camera.
  weapon->SetParent(nullptr, true);
  SetLayerRecursively(weapon, engine::LayerMask::NameToLayer("Default"));
}

}  // namespace Korvane
