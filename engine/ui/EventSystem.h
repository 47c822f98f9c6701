#pragma once
#include <map>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Routes the mouse and the fingers to the UI: each pointer goes to the topmost raycast target
// under it, and each event to the nearest object from there up that handles it (see
// EventHandlers.h). A press and release on the same handler is a click; moving a pressed
// pointer past pixelDragThreshold starts a drag, which ends the click. Fingers get enter on
// touch down and exit on touch up; the mouse gets them as it moves. The first enabled event
// system is the current one; a disabled one routes nothing.
class EventSystem : public Behaviour {
  ENGINE_COMPONENT(EventSystem, Behaviour)

 public:
  ~EventSystem() override;
  static EventSystem* current();

  Ref<GameObject> firstSelectedGameObject;
  int pixelDragThreshold = 10;
  bool sendNavigationEvents = true;  // Submit and Cancel buttons to the selected object

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }
  // Whether the pointer (-1 for the mouse) is over a UI raycast target.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  const PointerEventData* GetPointerData(int pointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Process();  // by the UI system at the pointer step

 private:
  void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool held, bool touch);
  void HandleEnterExit(PointerEventData& data, GameObject* target);
  void ReleasePointer(PointerEventData& data, GameObject* target, bool touch);
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  bool forgetPointers_ = false;
};

}  // namespace engine
