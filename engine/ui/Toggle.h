#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIValueEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it (within a group, turning one on turns the others off, and
// the last one on stays on unless the group allows none). Its graphic (the check mark) is shown
// only while it is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  ENGINE_COMPONENT(Toggle, Selectable)

 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;  // set through SetGroup at run time, so the group knows it
  UIValueEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);               // fires onValueChanged when it changes
  void SetIsOnWithoutNotify(bool value);
  void SetGroup(ToggleGroup* g);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
