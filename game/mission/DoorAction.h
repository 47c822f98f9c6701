#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/CustomEvents.h"

namespace Korvane {
enum class DoorActionType { Animation = 0, LerpPosition = 1, LerpRotation = 2, LerpPositionRotation = 3 };
}
ENGINE_ENUM_NAMES(Korvane::DoorActionType, {"Animation", 0}, {"LerpPosition", 1}, {"LerpRotation", 2},
                  {"LerpPositionRotation", 3})

namespace Korvane {

// A door or a switch the player uses by looking at one of its parts from inside its trigger zone
// and pressing the interaction input. A locked door (needsKey) stays shut until a DoorKey or an
// event clears the lock. Doors and switches listed in CorrespondingSwitches share one open state.
class DoorAction : public engine::Behaviour {
  ENGINE_COMPONENT(DoorAction, engine::Behaviour)

 public:
  static constexpr float kLookDistance = 10.0f;

  DoorActionType _DoorActionType = DoorActionType::Animation;
  bool needsKey = false;
  std::string InteractionText_Open = "Open Door";
  std::string InteractionText_Close = "Close Door";
  std::string InteractionText_Locked = "Locked !!!";
  engine::Ref<engine::Animation> DoorAnimation;
  std::string OpenAnimation = "Door_Open";
  std::string CloseAnimation = "Door_Close";
  float LerpDuration = 2.0f;
  engine::Vector3 FromRotation, ToRotation, FromPosition, ToPosition;  // closed and open, world
  std::shared_ptr<engine::AudioClip> OpenSound, CloseSound, LockedSound;
  std::vector<engine::Ref<DoorAction>> CorrespondingSwitches;
  CustomEvents OnOpen, OnClose, OnLocked;
  engine::Ref<engine::AudioSource> _source;
  engine::Ref<engine::Transform> cam;
  bool isOpen = false;
  bool canInteract = false;
  engine::RaycastHit hitInfo;
  std::vector<engine::Ref<engine::Transform>> allTransforms;
  engine::Ref<engine::CanvasGroup> InteractionIcon;
  engine::Ref<engine::Text> InteractionTextComponent;
  engine::Ref<engine::CanvasGroup> _cpm;  // the HUD's "Crosshair", hidden while a prompt shows
  bool inCorutine = false;

  void Awake() override;
  void Initialize();
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void CheckDoorStatus();
  void OpenDoor();
  void CloseDoor();
  void ToggleInteractionText(bool on);
  void UpdateCorrespondingSwitches();
  void ToogleDoorFromMethod(bool locked);

 private:
  engine::Routine MovePosition(bool open);
  engine::Routine MoveRotation(bool open);
  void StartMoves(bool open);
  void EndMove();
  void HidePrompt();
  bool wasInteracting_ = false;  // the interaction input last frame: a press acts once
};

}  // namespace Korvane
