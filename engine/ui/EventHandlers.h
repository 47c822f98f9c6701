/*
 * Declares one small interface per UI event, so that a behaviour takes on just the events it
 * wants. Pointer, drag and scroll events carry PointerEventData, while selection, submit and
 * cancel carry the plainer BaseEventData. EventSystem picks the interface as a template argument
 * of ExecuteEvents and calls its single method.
 */
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Interfaces a behaviour implements to receive UI events; the event system calls them on the
// enabled behaviours of the object it routes an event to.
struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
// Inheritance is virtual here and below, so a class with several handlers, such as Button, holds
// one IEventSystemHandler base and converts to it without ambiguity.
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
// Goes to the object that took the press, even if the pointer has since moved off it.
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press, before any movement, so a handler can still clear useDragThreshold for this
// drag.
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Sent from the object under the pointer at release, before the dragged object gets OnEndDrag.
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler {
  virtual void OnSubmit(BaseEventData& eventData) = 0;
};
struct ICancelHandler : virtual IEventSystemHandler {
  virtual void OnCancel(BaseEventData& eventData) = 0;
};

}  // namespace engine
