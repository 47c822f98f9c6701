/*
 * Turns touches, the mouse and the navigation buttons into events on UI objects. Process handles
 * each touch, then the mouse if there is no touch, then submit and cancel for the selected object.
 * ProcessPointer raycasts once per pointer and works through press, release, hover and drag in
 * that order, keeping its state between calls in pointers_, keyed by finger id, or -1 for the
 * mouse. Handlers may disable the system, change the selection or destroy objects, so references
 * and flags are read again after they run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER(EventSystem) {
  t.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

namespace {
constexpr float kDoubleClickTime = 0.3f;

bool Contains(const std::vector<Ref<GameObject>>& v, const GameObject* go) {
  return std::any_of(v.begin(), v.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}
}  // namespace

EventSystem::~EventSystem() {
  if (UISystem* s = UISystem::Find()) s->Remove(this);
}

EventSystem* EventSystem::current() {
  UISystem* s = UISystem::Find();
  return s ? s->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UISystem::Get().Add(this); }
void EventSystem::OnDisable() {
  if (UISystem* s = UISystem::Find()) s->Remove(this);
  // Pointers held over a disabled system are let go without clicks (not now: a handler of this
  // very system may be running).
  forgetPointers_ = true;
}

void EventSystem::Start() {
  if (GameObject* go = firstSelectedGameObject.Get()) SetSelectedGameObject(go);
}

// The old object hears OnDeselect while it is still selected_, and the new one hears OnSelect once
// it is. Calls made by those handlers return at once because selecting_ is set, so a selection
// change cannot nest.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_ || selected_.Get() == go) return;
  selecting_ = true;
  BaseEventData data;
  if (GameObject* old = selected_.Get()) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_ = go;
  data.selectedObject = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  if (UISystem* s = UISystem::Find()) s->RaycastAll(data.position, results);
}

// False for an unknown id, which includes a finger already lifted, as its entry is erased.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pointerCurrentRaycast.isValid();
}

// The pointer leads into pointers_, so do not keep it: the entry goes when the finger lifts or the
// pointers are forgotten.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

// Moves the hover from the old object to the target, telling only objects whose state changes. If
// B holds C and D, going from C to D exits C and enters D while B hears nothing; going from C up
// to B only exits C.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.Get();
  if (!target || !old) {
    // Everything hovered gets its exit, innermost first.
    std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
    // The list is moved out first, so handlers see an empty hovered list and cannot disturb the
    // loop.
    data.hovered.clear();
    for (auto& h : hovered)
      if (GameObject* g = h.Get()) ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    data.pointerEnter = nullptr;
    if (!target) return;
    old = nullptr;
  }
  if (old == target) return;
  // The nearest object both chains share stays hovered.
  GameObject* common = nullptr;
  for (Transform* t = old ? old->transform() : nullptr; t && !common; t = t->parent())
    for (Transform* n = target->transform(); n; n = n->parent())
      if (n == t) {
        common = t->gameObject();
        break;
      }
  for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->parent()) {
    GameObject* g = t->gameObject();
    ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    // Also drops references to objects that no longer exist.
    data.hovered.erase(std::remove_if(data.hovered.begin(), data.hovered.end(), [g](const Ref<GameObject>& r) { return r.Get() == g || !r; }),
                       data.hovered.end());
  }
  data.pointerEnter = target;
  std::vector<GameObject*> entering;
  // Collected before any OnPointerEnter runs, so a handler that reparents objects does not alter
  // who is entered. The order is innermost first.
  for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent()) entering.push_back(t->gameObject());
  for (GameObject* g : entering) {
    if (!Contains(data.hovered, g)) data.hovered.emplace_back(g);
    ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
  }
}

// Ends a press in a fixed order: up, then click or drop, then end of drag, then hover. Handlers of
// the later steps can rely on the earlier ones having run.
void EventSystem::ReleasePointer(PointerEventData& data, GameObject* target, bool touch) {
  if (GameObject* press = data.pointerPress.Get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  // Read again because OnPointerUp may have destroyed the pressed object.
  GameObject* press = data.pointerPress.Get();
  // A click needs the release to lead to the same handler that was pressed. A drop is considered
  // only when there is no click.
  if (press && press == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  } else if (data.pointerDrag && data.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(target, [&](IDropHandler& h) { h.OnDrop(data); });
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.pointerDrag = nullptr;
  // A lifted finger hovers over nothing, so everything exits; the mouse stays and hovers over
  // whatever is under it now.
  if (touch)
    HandleEnterExit(data, nullptr);
  else if (target != data.pointerEnter.Get())
    HandleEnterExit(data, target);
}

void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool held,
                                 bool touch) {
  Runtime& rt = Runtime::Get();
  data.delta = position - data.position;
  data.position = position;
  // The jump to the place of a press is not movement.
  if (pressed) data.delta = Vector2();
  std::vector<RaycastResult> hits;
  RaycastAll(data, hits);
  // The first hit counts as the topmost; without hits the target is null.
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
  GameObject* target = data.pointerCurrentRaycast.gameObject.Get();

  if (pressed) {
    data.eligibleForClick = true;
    data.dragging = false;
    // Restored at each press, so a handler that turned it off affects one drag only.
    data.useDragThreshold = true;
    data.pressPosition = position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // A press elsewhere drops the selection (a selectable that is pressed takes it again).
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(target) != selected_.Get()) SetSelectedGameObject(nullptr);
    // A finger has no hover before it lands, so its enter events come just ahead of OnPointerDown.
    if (touch) HandleEnterExit(data, target);
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses still has to be remembered, or the release
    // could not match it.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    const float now = rt.time().unscaledTime;
    // Timed from the previous press, in unscaled time. Mouse presses on one object at 1.0, 1.2 and
    // 1.6 seconds count 1, 2 and then 1 again, since 0.4 is too long.
    if (newPressed && newPressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickTime)
      ++data.clickCount;
    else
      data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = newPressed;
    data.lastPress = newPressed;
    data.rawPointerPress = target;
    // Chosen once, at the press, so the drag stays with this object wherever the pointer goes.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
    if (GameObject* drag = data.pointerDrag.Get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data);
      });
  }
  // Not an else: a press and release reported together run both blocks and can still click. The
  // return keeps drag events out of the release step.
  if (released) {
    ReleasePointer(data, target, touch);
    return;
  }
  if (!touch) HandleEnterExit(data, target);
  if (held && !pressed) {
    if (GameObject* drag = data.pointerDrag.Get()) {
      if (!data.dragging) {
        const float moved = (position - data.pressPosition).magnitude();
        // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10
        // pixels away.
        if (!data.useDragThreshold || moved >= static_cast<float>(pixelDragThreshold)) {
          ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
          // Set after OnBeginDrag, so that handler still sees dragging as false.
          data.dragging = true;
        }
      }
      // pointerDrag is tested again because OnBeginDrag may have cleared it or destroyed the
      // object.
      if (data.dragging && data.IsPointerMoving() && data.pointerDrag) {
        if (GameObject* press = data.pointerPress.Get(); press && press != data.pointerDrag.Get()) {
          // Dragging something else than what was pressed lets go of the press: no click.
          ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
          data.eligibleForClick = false;
          // With the press cleared, ReleasePointer sends no second OnPointerUp and goes on to the
          // drop.
          data.pointerPress = nullptr;
          data.rawPointerPress = nullptr;
        }
        if (GameObject* d = data.pointerDrag.Get())
          ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
      }
    }
  }
}

void EventSystem::Process() {
  if (!isActiveAndEnabled()) return;
  if (forgetPointers_) {
    // The delayed clean-up asked for by OnDisable, done here before any reference into the map is
    // taken.
    pointers_.clear();
    forgetPointers_ = false;
  }
  InputSystem& in = InputSystem::Get();
  bool anyTouch = false;
  // A copy, so the loop does not depend on what handlers do to the input state.
  const std::vector<Touch> touches = in.touches();
  for (const Touch& t : touches) {
    // Handlers of the previous touch may have disabled the system; the rest of the input is then
    // left alone.
    if (!isActiveAndEnabled() || forgetPointers_) return;
    anyTouch = true;
    PointerEventData& data = pointers_[t.fingerId];
    const bool began = t.phase == TouchPhase::Began;
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (began) data.position = t.position;
    data.pointerId = t.fingerId;
    data.button = PointerEventData::InputButton::Left;
    ProcessPointer(data, t.position, began, ended, !ended, true);
    // A later touch that reuses the id starts with fresh press and hover state.
    if (ended) pointers_.erase(t.fingerId);
  }
  // The mouse, unless it is only the first finger again.
  if (!isActiveAndEnabled() || forgetPointers_) return;
  if (!anyTouch && in.mousePresent && !in.mouseFollowsTouch()) {
    // This entry outlives the call, which lets hover, press and click count carry over to the next
    // one.
    PointerEventData& data = pointers_[-1];
    data.pointerId = -1;
    data.button = PointerEventData::InputButton::Left;
    ProcessPointer(data, in.mousePosition(), in.GetKeyDown(KeyCode::Mouse0), in.GetKeyUp(KeyCode::Mouse0),
                   in.GetKey(KeyCode::Mouse0), false);
    if (in.mouseScrollDelta() != Vector2(0, 0)) {
      data.scrollDelta = in.mouseScrollDelta();
      // Uses the raycast that ProcessPointer has just stored and starts from the object under the
      // mouse, not the selected one.
      ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                                      [&](IScrollHandler& h) { h.OnScroll(data); });
    }
  }
  if (!isActiveAndEnabled() || forgetPointers_) return;
  if (sendNavigationEvents && selected_) {
    BaseEventData data;
    data.selectedObject = selected_;
    // Has is asked first, so a project without this axis skips the button query.
    if (in.axes().Has("Submit") && in.GetButton("Submit", InputSystem::Edge::Down))
      ExecuteEvents::Execute<ISubmitHandler>(selected_.Get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
    // The selection is checked again, since OnSubmit may have cleared it; if it moved, the new
    // object gets the cancel.
    if (selected_ && in.axes().Has("Cancel") && in.GetButton("Cancel", InputSystem::Edge::Down))
      ExecuteEvents::Execute<ICancelHandler>(selected_.Get(), [&](ICancelHandler& h) { h.OnCancel(data); });
  }
}

}  // namespace engine
