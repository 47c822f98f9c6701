/*
 * Turns UI events into calls wired up as data. Each handler override passes its event type to
 * Fire, which invokes the callbacks of the entries whose eventID matches; the event data is
 * dropped, so callbacks learn nothing of the pointer from it. ExecuteEvents finds handlers by
 * interface, so an enabled trigger counts as the handler of these events even when its list has no
 * entry for them. An event sent up the hierarchy therefore ends here and doesn't reach a parent's
 * handler.
 */
#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// The values are explicit and leave gaps (8 and 11 are not used). The name table at the end of the
// file repeats them, so a new or changed value must be entered in both places.
enum class EventTriggerType {
  PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
  Scroll = 7, Select = 9, Deselect = 10, InitializePotentialDrag = 12, BeginDrag = 13, EndDrag = 14,
  Submit = 15, Cancel = 16,
};

struct EventTriggerEntry {
  // An entry whose eventID is left at its default answers clicks.
  EventTriggerType eventID = EventTriggerType::PointerClick;
  CustomEvents callback;
  static void Reflect(RecordBuilder<EventTriggerEntry>& b) {
    b.Field("eventID", &EventTriggerEntry::eventID).Field("callback", &EventTriggerEntry::callback);
  }
};

// Designer-wired calls for any pointer or selection event of its object ("play the hover sound
// on pointer enter"). Note that it handles drags too, so a drag that starts on it stays with it.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
  ENGINE_COMPONENT(EventTrigger, Behaviour)

 public:
  // Entries run in list order, and several may share an eventID. Fire walks a copy, so an edit
  // made by a callback takes effect from the next Fire.
  std::vector<EventTriggerEntry> triggers;

  void OnPointerEnter(PointerEventData&) override { Fire(EventTriggerType::PointerEnter); }
  void OnPointerExit(PointerEventData&) override { Fire(EventTriggerType::PointerExit); }
  void OnPointerDown(PointerEventData&) override { Fire(EventTriggerType::PointerDown); }
  void OnPointerUp(PointerEventData&) override { Fire(EventTriggerType::PointerUp); }
  void OnPointerClick(PointerEventData&) override { Fire(EventTriggerType::PointerClick); }
  void OnInitializePotentialDrag(PointerEventData&) override { Fire(EventTriggerType::InitializePotentialDrag); }
  void OnBeginDrag(PointerEventData&) override { Fire(EventTriggerType::BeginDrag); }
  void OnDrag(PointerEventData&) override { Fire(EventTriggerType::Drag); }
  void OnEndDrag(PointerEventData&) override { Fire(EventTriggerType::EndDrag); }
  void OnDrop(PointerEventData&) override { Fire(EventTriggerType::Drop); }
  void OnScroll(PointerEventData&) override { Fire(EventTriggerType::Scroll); }
  void OnSelect(BaseEventData&) override { Fire(EventTriggerType::Select); }
  void OnDeselect(BaseEventData&) override { Fire(EventTriggerType::Deselect); }
  void OnSubmit(BaseEventData&) override { Fire(EventTriggerType::Submit); }
  void OnCancel(BaseEventData&) override { Fire(EventTriggerType::Cancel); }

 private:
  void Fire(EventTriggerType type);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::EventTriggerType, {"PointerEnter", 0}, {"PointerExit", 1}, {"PointerDown", 2}, {"PointerUp", 3},
                  {"PointerClick", 4}, {"Drag", 5}, {"Drop", 6}, {"Scroll", 7}, {"Select", 9}, {"Deselect", 10},
                  {"InitializePotentialDrag", 12}, {"BeginDrag", 13}, {"EndDrag", 14}, {"Submit", 15}, {"Cancel", 16})
