/*
 * Treats a row of boards as a stack: BarricadeIndex is both the number standing and the slot to
 * build next. A player inside the trigger who looks at the barricade drives StartContruction,
 * which starts one AddBarricades coroutine per board; OnDamage takes the top board off through
 * DequeBarricade. An attacking zombie, the cooldown after a knock and isAddingBarricade each hold
 * building back. Initialize must run first, because it fills the cached positions and effects that
 * the coroutines index by slot.
 */
#include "game/items/DynamicBarricades.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"

ENGINE_REGISTER_NS(Korvane, DynamicBarricades) {
  using B = Korvane::DynamicBarricades;
  t.Field("ChildBarricades", &B::ChildBarricades)
      .Field("totalContructionLength", &B::totalContructionLength)
      .Field("BarricadeLayer", &B::BarricadeLayer)
      .Field("startDisabled", &B::startDisabled)
      .Field("AddFx", &B::AddFx)
      .Field("AddSFX", &B::AddSFX)
      .Field("CompletionSFX", &B::CompletionSFX)
      .Field("allDequed", &B::allDequed)
      .Field("Zombie", &B::Zombie)
      .Field("eachBarricadeDuration", &B::eachBarricadeDuration)
      .Field("isAddingBarricade", &B::isAddingBarricade)
      .Field("BarricadeIndex", &B::BarricadeIndex)
      .Field("lastDestroyedBarricade", &B::lastDestroyedBarricade)
      .Field("cooldown", &B::cooldown)
      .Field("cooldownTimer", &B::cooldownTimer)
      .Field("SliderAmount", &B::SliderAmount)
      .Field("cacheSliderValue", &B::cacheSliderValue)
      .Method("StartContruction", &B::StartContruction)
      .Method("OnDamage", &B::OnDamage);
}

namespace Korvane {

namespace {

// Scales the local z alone: z = 0.2 with a factor of 3 gives 0.6, while a board at z = 0 stays
// where it is.
engine::Vector3 BoardPushedOut(const engine::Vector3& p, float factor) { return {p.x, p.y, factor * p.z}; }

template <typename T>
T* BoardPart(engine::Transform* board) {
  return board ? board->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void DynamicBarricades::Awake() { Initialize(); }

void DynamicBarricades::Initialize() {
  if (ChildBarricades.empty()) {
    // Nothing to build or knock; the shares below would divide by zero.
    engine::Log::Warning("DynamicBarricades: no boards");
    // StartContruction tests enabled(), so this also keeps trigger events from building on an
    // empty list.
    SetEnabled(false);
    return;
  }
  if (engine::Camera* main = engine::Camera::main()) _cam = main->transform();
  // The timer starts full, so the first board needs no wait.
  cooldownTimer = cooldown;
  if (engine::GameObject* hud = engine::ObjectOps::Find("BarricadesHUD")) {
    BarricadesHUD = hud->GetComponent<engine::CanvasGroup>();
    if (engine::GameObject* go = engine::ObjectOps::Find("BarricadesSlider"))
      BarricadesSlider = go->GetComponent<engine::Slider>();
    if (engine::GameObject* go = engine::ObjectOps::Find("BarricadeRotary")) BarricadeRotary = go->transform();
    if (engine::GameObject* go = engine::ObjectOps::Find("BarricadeText")) BarricadeText = go->GetComponent<engine::Text>();
    ShowPanel(false);
    if (BarricadesSlider) {
      BarricadesSlider->SetMinValue(0.0f);
      BarricadesSlider->SetMaxValue(100.0f);
    }
    // Whole-number share of the slider: three boards get 33 each and add up to 99, which is why a
    // finished barricade is set to the maximum explicitly.
    SliderAmount = 100 / BoardCount();
  }
  eachBarricadeDuration = totalContructionLength / static_cast<float>(BoardCount());
  _source = gameObject()->AddComponent<engine::AudioSource>();
  _source->playOnAwake = false;

  for (const auto& ref : ChildBarricades) {
    engine::Transform* board = ref.Get();
    if (!board) {
      // Empty entries keep both caches in step with ChildBarricades, so one index serves all
      // three.
      cachePositions.emplace_back();
      cacheFX.emplace_back();
      continue;
    }
    board->gameObject()->SetActive(!startDisabled);
    if (auto* body = BoardPart<engine::Rigidbody>(board)) body->isKinematic = true;
    auto* collider = BoardPart<engine::Collider>(board);
    // Boards begin as triggers that block nobody; the ones that start out standing are made solid
    // below.
    if (collider) collider->isTrigger = true;
    // The resting place must be stored before the board is pushed out, since AddBarricades flies
    // it back to this position.
    cachePositions.push_back(board->localPosition());
    if (AddFx) {
      engine::GameObject* fx = engine::ObjectOps::Instantiate(AddFx.Get(), board);
      fx->transform()->SetLocalPosition(engine::Vector3::zero());
      fx->SetActive(false);
      cacheFX.emplace_back(fx->GetComponent<engine::ParticleSystem>());
    }
    if (!startDisabled) {
      if (collider) collider->isTrigger = false;
    } else {
      board->SetLocalPosition(BoardPushedOut(board->localPosition(), kStartOffset));
    }
  }
  if (!startDisabled) {
    // A full barricade keeps this flag set, just as AddBarricades leaves it after the last board;
    // DequeBarricade clears it.
    isAddingBarricade = true;
    BarricadeIndex = BoardCount();
    SetText("Done");
    SliderToMax();
  } else {
    allDequed = false;
  }
  // Index of the top standing board, or -1 when BarricadeIndex is 0.
  lastDestroyedBarricade = BarricadeIndex - 1;
}

void DynamicBarricades::Update() {
  if (cooldownTimer < cooldown) cooldownTimer += engine::Time::deltaTime();
  ReleaseZombie();
}

void DynamicBarricades::ReleaseZombie() {
  Dravik::DravikZombieStateManager* zombie = Zombie.Get();
  if (!Zombie) return;
  // A zombie that has turned to another barricade no longer counts as attacking this one. Holding
  // on to it, or to a dead one, would block building for good.
  const bool busyElsewhere = zombie->attackBehaviour.Barricade.Get() != this;
  if (zombie->currentZombieState == Dravik::ZombieStates::Die || zombie->ZombieHealthStats.Health <= 0 || busyElsewhere)
    Zombie = nullptr;
}

void DynamicBarricades::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Player")) return;
  // The slider is found by name, so another barricade may have moved it; entering puts this one's
  // own progress back.
  if (BarricadesSlider) BarricadesSlider->SetValue(static_cast<float>(cacheSliderValue));
  ShowProgress();
  if (BarricadeIndex >= BoardCount()) {
    SliderToMax();
    SetText("Done");
  }
}

void DynamicBarricades::OnTriggerStay(engine::Collider* other) {
  if (other && other->CompareTag("Player")) StartContruction();
}

void DynamicBarricades::OnTriggerExit(engine::Collider* other) {
  if (other && other->CompareTag("Player")) ShowPanel(false);
}

void DynamicBarricades::StartContruction() {
  // The look test also shows or hides the panel, so it comes before the checks that write messages
  // to it.
  if (!enabled() || !LookingAtBarricade()) return;
  // Clears a zombie that has died or moved on before it is tested, without waiting for the next
  // Update.
  ReleaseZombie();
  if (Zombie) {
    SetText("Under Attack!");
    return;
  }
  if (cooldownTimer < cooldown) {
    ShowPanel(true);
    SetText("Preparing Barricades!");
    SpinRotary();
    return;
  }
  // This is reached again on each trigger-stay event, so the flag is what keeps two coroutines
  // from building the same slot.
  if (!isAddingBarricade && BarricadeIndex < BoardCount()) StartCoroutine(AddBarricades());
}

bool DynamicBarricades::LookingAtBarricade() {
  engine::RaycastHit hit;
  const bool looking = _cam && engine::Physics::Raycast(_cam->position(), _cam->forward(), hit, kLookDistance, BarricadeLayer) &&
                       hit.collider && hit.collider->CompareTag("BarricadesLookAt");
  ShowPanel(looking);
  return looking;
}

engine::Routine DynamicBarricades::AddBarricades() {
  const int i = BarricadeIndex;
  // Raised before the first wait, so the next trigger-stay event already finds it set.
  isAddingBarricade = true;
  engine::Ref<engine::Transform> board = ChildBarricades[static_cast<size_t>(i)];
  const engine::Vector3 to = cachePositions[static_cast<size_t>(i)];
  // The start is derived from the resting place, not from where the board is now, because a
  // knocked board may lie anywhere.
  const engine::Vector3 from = BoardPushedOut(to, kFlyInOffset);
  if (board) {
    // A board knocked off earlier was handed to physics; it must be kinematic again or the
    // simulation would fight the movement.
    if (auto* body = BoardPart<engine::Rigidbody>(board.Get())) body->isKinematic = true;
    board->SetLocalPosition(from);
    board->gameObject()->SetActive(true);
  }
  const float startValue = BarricadesSlider ? BarricadesSlider->value() : 0.0f;
  // A slider at 33 with a share of 33 aims for 66; the cast drops any fraction of the old value.
  const float target = static_cast<float>(SliderAmount + static_cast<int>(startValue));
  const float duration = eachBarricadeDuration;
  for (float t = 0.0f; t <= duration; t += engine::Time::deltaTime()) {
    // With a duration of 0 the loop still runs once, and f = 1 puts the board straight in place.
    const float f = duration > 0.0f ? engine::Mathf::Clamp01(t / duration) : 1.0f;
    if (board) board->SetLocalPosition(from + (to - from) * f);
    if (BarricadesSlider) {
      BarricadesSlider->SetValue(engine::Mathf::Lerp(BarricadesSlider->value(), target, f));
      // Stored so that OnTriggerEnter can restore the progress later.
      cacheSliderValue = static_cast<int>(BarricadesSlider->value());
      if (BarricadesSlider->value() >= BarricadesSlider->maxValue())
        SetText("Done");
      else
        ShowProgress();
    }
    SpinRotary();
    co_await engine::NextFrame{};
  }
  allDequed = false;
  if (i < static_cast<int>(cacheFX.size()) && cacheFX[static_cast<size_t>(i)]) {
    cacheFX[static_cast<size_t>(i)]->gameObject()->SetActive(true);
    cacheFX[static_cast<size_t>(i)]->Play();
  }
  if (AddSFX && _source) {
    _source->SetPitch(engine::Random::RangeFloat(1.0f, 1.2f));
    _source->PlayOneShot(AddSFX, 1.0f);
  }
  // The board turns solid only after it has arrived, so it does not shove anyone on its way in.
  if (auto* collider = BoardPart<engine::Collider>(board.Get())) collider->isTrigger = false;
  BarricadeIndex += 1;
  lastDestroyedBarricade = BarricadeIndex - 1;
  // The flag is released only while slots remain, which lets the next trigger-stay event start
  // another board.
  if (BarricadeIndex < BoardCount()) {
    isAddingBarricade = false;
  } else {
    SetText("Done");
    SliderToMax();
    if (CompletionSFX && _source) _source->PlayOneShot(CompletionSFX, 1.0f);
  }
}

void DynamicBarricades::OnDamage() {
  if (BarricadeIndex <= 0) return;  // nothing standing to knock
  StartCoroutine(DequeBarricade(BarricadeIndex - 1));
}

engine::Routine DynamicBarricades::DequeBarricade(int k) {
  isAddingBarricade = false;
  // Restarts the cooldown, so each knock delays rebuilding by the full time.
  cooldownTimer = 0.0f;
  lastDestroyedBarricade = k;
  engine::Ref<engine::Transform> board = ChildBarricades[static_cast<size_t>(k)];
  if (board) {
    if (auto* body = BoardPart<engine::Rigidbody>(board.Get())) {
      // Forces have no effect on a kinematic body, so this must come before the impulse.
      body->isKinematic = false;
      body->AddForce(board->forward() * -kKnockImpulse, engine::ForceMode::Impulse);
    }
    if (auto* collider = BoardPart<engine::Collider>(board.Get())) collider->isTrigger = true;
  }
  // Lowered before the wait, so a second hit meanwhile takes the next board: with four standing,
  // the first removes 3 and the second removes 2.
  BarricadeIndex = k;
  lastDestroyedBarricade = BarricadeIndex - 1;
  if (k == 0) allDequed = true;
  // After the wait, an index above k means the slot was filled again: with k = 2, a rebuilt board
  // brings the index to 3 and stays visible.
  co_await engine::WaitForSeconds(kKnockedBoardSeconds);
  // A rebuild may have taken the board back meanwhile.
  if (board && BarricadeIndex <= k) board->gameObject()->SetActive(false);
}

void DynamicBarricades::ShowPanel(bool on) {
  if (BarricadesHUD) BarricadesHUD->SetAlpha(on ? 1.0f : 0.0f);
}

void DynamicBarricades::SetText(const std::string& text) {
  if (BarricadeText) BarricadeText->text = text;
}

void DynamicBarricades::SpinRotary() {
  // A fixed step per call, so the speed depends on how often the callers run.
  if (BarricadeRotary) BarricadeRotary->Rotate({0.0f, 0.0f, kRotaryStep});
}

void DynamicBarricades::ShowProgress() {
  // The cast cuts the fraction off: 66.7 shows as "66 %".
  if (BarricadesSlider) SetText(std::to_string(static_cast<int>(BarricadesSlider->value())) + " %");
}

void DynamicBarricades::SliderToMax() {
  if (BarricadesSlider) BarricadesSlider->SetValue(BarricadesSlider->maxValue());
}

}  // namespace Korvane
