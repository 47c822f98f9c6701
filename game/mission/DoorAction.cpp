/*
 * Takes the player from looking at a door to moving it. The trigger callbacks pick up the player's
 * camera on entry and cast a ray from it during the stay, which sets canInteract; Update turns a
 * fresh press into CheckDoorStatus, which refuses, opens or closes. OpenDoor and CloseDoor flip
 * isOpen at once, start an animation or lerp routines, then copy the state to the linked doors.
 * While inCorutine is set, presses are ignored; EndMove clears it here and on the linked doors.
 */
#include "game/mission/DoorAction.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/fps/CameraController.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Korvane, DoorAction) {
  using D = Korvane::DoorAction;
  t.Field("_DoorActionType", &D::_DoorActionType)
      .Field("needsKey", &D::needsKey)
      .Field("InteractionText_Open", &D::InteractionText_Open)
      .Field("InteractionText_Close", &D::InteractionText_Close)
      .Field("InteractionText_Locked", &D::InteractionText_Locked)
      .Field("DoorAnimation", &D::DoorAnimation)
      .Field("OpenAnimation", &D::OpenAnimation)
      .Field("CloseAnimation", &D::CloseAnimation)
      .Field("LerpDuration", &D::LerpDuration)
      .Field("FromRotation", &D::FromRotation)
      .Field("ToRotation", &D::ToRotation)
      .Field("FromPosition", &D::FromPosition)
      .Field("ToPosition", &D::ToPosition)
      .Field("OpenSound", &D::OpenSound)
      .Field("CloseSound", &D::CloseSound)
      .Field("LockedSound", &D::LockedSound)
      .Field("CorrespondingSwitches", &D::CorrespondingSwitches)
      .Field("OnOpen", &D::OnOpen)
      .Field("OnClose", &D::OnClose)
      .Field("OnLocked", &D::OnLocked)
      .Field("isOpen", &D::isOpen)
      .Field("canInteract", &D::canInteract)
      .Field("inCorutine", &D::inCorutine)
      .Method("CheckDoorStatus", &D::CheckDoorStatus)
      .Method("OpenDoor", &D::OpenDoor)
      .Method("CloseDoor", &D::CloseDoor)
      .Method("UpdateCorrespondingSwitches", &D::UpdateCorrespondingSwitches)
      .Method("ToogleDoorFromMethod", &D::ToogleDoorFromMethod);
}

namespace Korvane {

namespace {

// Depth first, and without t itself, so the door's own root object is not one of the parts the
// look test accepts.
void CollectUnder(engine::Transform* t, std::vector<engine::Ref<engine::Transform>>& out) {
  for (engine::Transform* child : t->children()) {
    out.emplace_back(child);
    CollectUnder(child, out);
  }
}

}  // namespace

void DoorAction::Awake() { Initialize(); }

void DoorAction::Initialize() {
  _source = gameObject()->AddComponent<engine::AudioSource>();
  _source->playOnAwake = false;
  // The parts are gathered once here; a child attached to the door later is not recognised by the
  // look test until this runs again.
  allTransforms.clear();
  CollectUnder(transform(), allTransforms);
  if (engine::GameObject* icon = engine::ObjectOps::Find("InteractionIcon"))
    InteractionIcon = icon->GetComponent<engine::CanvasGroup>();
  if (engine::GameObject* text = engine::ObjectOps::Find("InteractionText"))
    InteractionTextComponent = text->GetComponent<engine::Text>();
  if (engine::GameObject* crosshair = engine::ObjectOps::Find("Crosshair")) _cpm = crosshair->GetComponent<engine::CanvasGroup>();
  if (auto* collider = GetComponent<engine::Collider>()) collider->isTrigger = true;
  // Links are made mutual at start, so a switch listed on one side alone still shares its state
  // from the first press.
  UpdateCorrespondingSwitches();
}

void DoorAction::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Player")) return;
  // OnTriggerStay does nothing until cam is set, so a player object without a CameraController
  // below it gets no prompt.
  if (auto* controller = other->gameObject()->GetComponentInChildren<CameraController>()) cam = controller->transform();
}

void DoorAction::OnTriggerStay(engine::Collider* other) {
  if (!other || !other->CompareTag("Player") || !cam) return;
  // Trigger volumes (this zone seen from its edge, pickups, sensors) are not parts one can see.
  const bool hit = engine::Physics::Raycast(cam->position(), cam->forward(), hitInfo, kLookDistance,
                                            engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
  const engine::Transform* seen = hit && hitInfo.collider ? hitInfo.collider->transform() : nullptr;
  // The ray reports the first thing hit within kLookDistance, so a wall in front of the door hides
  // it. The hit must be one of the collected parts, compared by identity.
  const bool onDoor = seen && std::any_of(allTransforms.begin(), allTransforms.end(),
                                          [seen](const auto& t) { return t.Get() == seen; });
  if (onDoor) {
    canInteract = true;
    ToggleInteractionText(true);
  } else {
    canInteract = false;
    HidePrompt();
  }
}

void DoorAction::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag("Player")) return;
  canInteract = false;
  HidePrompt();
}

void DoorAction::Update() {
  KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  const bool interacting = player && player->Inputs.interactionInput;
  const bool pressed = interacting && !wasInteracting_;
  // Recorded before the early returns below, so an input already held when the view reaches the
  // door is not taken as a new press. Held for frames 1 to 3, it acts in frame 1 alone.
  wasInteracting_ = interacting;
  if (!canInteract) return;
  if (engine::Animation* animation = DoorAnimation.Get()) {
    // With an Animation set, the busy flag is read afresh from the two clips, as no routine of
    // this class clears it at their end.
    inCorutine = animation->IsPlaying(OpenAnimation) || animation->IsPlaying(CloseAnimation);
    if (inCorutine) return;
  } else if (inCorutine) {
    return;  // a lerped move is running
  }
  if (pressed) CheckDoorStatus();
}

// The lock matters only for a closed door: one that is open can still be shut while needsKey is
// set. On a refusal the sound is not started over a playing one, but OnLocked fires each time.
void DoorAction::CheckDoorStatus() {
  if (!isOpen && needsKey) {
    if (LockedSound && _source && !_source->isPlaying()) _source->PlayOneShot(LockedSound);
    OnLocked.Invoke();
  } else if (!isOpen) {
    OpenDoor();
  } else {
    CloseDoor();
  }
}

// Does not look at needsKey, which is tested in CheckDoorStatus; an event bound directly to this
// method opens a locked door as well.
void DoorAction::OpenDoor() {
  if (isOpen) return;
  isOpen = true;
  if (OpenSound && _source) _source->PlayOneShot(OpenSound);
  if (_DoorActionType == DoorActionType::Animation) {
    if (DoorAnimation) DoorAnimation->Play(OpenAnimation);
  } else {
    StartMoves(true);
  }
  // Must follow the flip of isOpen and the start of the move, since it copies isOpen and
  // inCorutine as they stand now. OnOpen comes last, so its listeners find the linked doors
  // already updated.
  UpdateCorrespondingSwitches();
  OnOpen.Invoke();
}

void DoorAction::CloseDoor() {
  if (!isOpen) return;
  isOpen = false;
  if (CloseSound && _source) _source->PlayOneShot(CloseSound);
  if (_DoorActionType == DoorActionType::Animation) {
    if (DoorAnimation) DoorAnimation->Play(CloseAnimation);
  } else {
    StartMoves(false);
  }
  UpdateCorrespondingSwitches();
  OnClose.Invoke();
}

// LerpPositionRotation matches both tests and starts two routines side by side, each of which
// calls EndMove when it is through.
void DoorAction::StartMoves(bool open) {
  if (_DoorActionType == DoorActionType::LerpPosition || _DoorActionType == DoorActionType::LerpPositionRotation)
    StartCoroutine(MovePosition(open));
  if (_DoorActionType == DoorActionType::LerpRotation || _DoorActionType == DoorActionType::LerpPositionRotation)
    StartCoroutine(MoveRotation(open));
}

engine::Routine DoorAction::MovePosition(bool open) {
  const engine::Vector3 from = open ? FromPosition : ToPosition;
  const engine::Vector3 to = open ? ToPosition : FromPosition;
  // The fraction is time over duration: at t = 0.5 with LerpDuration 2 the door is a quarter of
  // the way. A duration of 0 never reaches the division, as the loop is not entered.
  for (float t = 0.0f; t < LerpDuration; t += engine::Time::deltaTime()) {
    inCorutine = true;
    transform()->SetPosition(engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(t / LerpDuration)));
    co_await engine::NextFrame{};
  }
  EndMove();
}

engine::Routine DoorAction::MoveRotation(bool open) {
  // The angles become quaternions first, so the blend is between two orientations and not between
  // three separate angles.
  const engine::Quaternion closed = engine::Quaternion::Euler(FromRotation);
  const engine::Quaternion opened = engine::Quaternion::Euler(ToRotation);
  const engine::Quaternion from = open ? closed : opened;
  const engine::Quaternion to = open ? opened : closed;
  for (float t = 0.0f; t < LerpDuration; t += engine::Time::deltaTime()) {
    inCorutine = true;
    transform()->SetRotation(engine::Quaternion::Lerp(from, to, t / LerpDuration));
    co_await engine::NextFrame{};
  }
  EndMove();
}

void DoorAction::EndMove() {
  inCorutine = false;
  // The linked doors took this door's busy flag when it started; they were only waiting for it.
  for (const auto& d : CorrespondingSwitches)
    if (d && d.Get() != this) d->inCorutine = false;
}

// Drops unset and repeated entries, adds this door and gives every member the same list: if A
// lists B, both end up with B and A. The caller's flags overwrite those of the others. Only flags
// are passed on; a linked door does not play its own move, sound or events.
void DoorAction::UpdateCorrespondingSwitches() {
  if (CorrespondingSwitches.empty()) return;
  // Built from a copy: the list being walked must not grow under the walk.
  std::vector<engine::Ref<DoorAction>> shared;
  for (const auto& d : CorrespondingSwitches)
    if (d && std::find(shared.begin(), shared.end(), d) == shared.end()) shared.push_back(d);
  if (std::find(shared.begin(), shared.end(), this) == shared.end()) shared.emplace_back(this);
  for (const auto& d : shared) d->CorrespondingSwitches = shared;
  for (const auto& d : shared) {
    d->isOpen = isOpen;
    d->inCorutine = inCorutine;
  }
}

// Sets the lock to the given value rather than flipping it, and leaves the door where it is.
void DoorAction::ToogleDoorFromMethod(bool locked) { needsKey = locked; }

void DoorAction::ToggleInteractionText(bool on) {
  if (!on) {
    HidePrompt();
    return;
  }
  if (InteractionIcon) InteractionIcon->SetAlpha(1.0f);
  if (_cpm) _cpm->SetAlpha(0.0f);
  // The open state is tested first, so an open door offers closing even while needsKey is set.
  if (InteractionTextComponent)
    InteractionTextComponent->text = isOpen ? InteractionText_Close : needsKey ? InteractionText_Locked : InteractionText_Open;
}

void DoorAction::HidePrompt() {
  if (InteractionIcon) InteractionIcon->SetAlpha(0.0f);
  if (_cpm) _cpm->SetAlpha(1.0f);
}

}  // namespace Korvane
