/*
 * Feeds mouse, touch and key input to the UI event system and checks which object hears what, and
 * in which order. Input calls only queue state; the next rt.Tick routes it by casting the pointer
 * against graphics and added raycasters, taking the front hit, and sending events to that object
 * or a parent that handles them. PointerProbe records what arrives, while buttons count clicks.
 * Several moves set before one tick therefore count as a single frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

// Records every pointer event it gets, with the data the handlers are given.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  ENGINE_COMPONENT(PointerProbe, Behaviour)

 public:
  std::vector<std::string> events;
  std::vector<Vector2> dragDeltas;
  // Starts at an id that no test uses, so a probe that was never reached cannot pass for the mouse
  // (-1) or a finger.
  int lastPointerId = 99;
  void Note(const char* what, const PointerEventData& e) {
    events.push_back(what);
    lastPointerId = e.pointerId;
  }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override {
    Note("drag", e);
    dragDeltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  // Not a pointer handler: wired calls look it up by name, so its entry in the log tells them
  // apart from routed events.
  void Hover() { events.push_back("hover-call"); }
};
// Makes the method reachable under the text "Hover", which the event calls in these tests use;
// renaming one without the other would break them.
ENGINE_REGISTER(PointerProbe) { t.Method("Hover", &PointerProbe::Hover); }

namespace {

using Events = UiFixture;

TEST_F(Events, TheTopmostOfTwoOverlappingButtonsGetsTheClick) {
  int below = 0, above = 0;
  MakeButton("Below", 100, 100, 200, 100, &below);
  MakeButton("Above", 150, 120, 200, 100, &above);  // a later sibling draws on top
  // Below spans x 100 to 300 and y 100 to 200, Above x 150 to 350 and y 120 to 220, so this point
  // lies in both.
  Click(200, 150);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Click(120, 110);  // only the lower one is there
  EXPECT_EQ(below, 1);
  // A canvas with a higher sorting order is on top of both, whatever the creation order.
  auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
  popup->sortingOrder = 5;
  int top = 0;
  MakeButton("Front", 150, 120, 50, 50, &top, popup->transform());
  canvas->sortingOrder = 1;
  rt.Tick();
  // The point is inside all three buttons. Front wins because its canvas has order 5 against 1,
  // and the count of Above stays where it was.
  Click(160, 130);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(Events, AButtonInsideAHiddenCanvasGroupTakesNoClicks) {
  int behind = 0, inGroup = 0;
  MakeButton("Behind", 0, 0, 400, 400, &behind);
  RectTransform* panel = Rect("Panel", 0, 0, 400, 400);
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Button* b = MakeButton("InPanel", 50, 50, 100, 100, &inGroup, panel);
  // A first click with the group in its default state shows that the later refusals come from the
  // flags alone.
  Click(75, 75);
  EXPECT_EQ(inGroup, 1);

  group->SetAlpha(0);
  group->interactable = false;  // hidden, but still catching the pointer
  Click(75, 75);
  EXPECT_EQ(inGroup, 1);
  EXPECT_EQ(behind, 0) << "a group that still blocks raycasts swallows the click";
  EXPECT_FALSE(b->IsInteractable());

  group->blocksRaycasts = false;  // fully hidden: the pointer passes through
  Click(75, 75);
  EXPECT_EQ(inGroup, 1);
  EXPECT_EQ(behind, 1);

  group->blocksRaycasts = true;
  group->interactable = true;
  // This group sits on the button itself. As it ignores its parents, only its own flags count, and
  // the outer group's interactable = false no longer reaches the button.
  auto* inner = b->gameObject()->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  group->interactable = false;
  Click(75, 75);
  EXPECT_EQ(inGroup, 2) << "a group that ignores its parents decides alone";
}

TEST_F(Events, PressReleaseOutsideIsNoClickAndDisabledButtonsIgnoreClicks) {
  int clicks = 0;
  Button* b = MakeButton("B", 100, 100, 100, 100, &clicks);
  input.MouseMove({150, 150});
  input.MouseButton(0, true);
  rt.Tick();
  // The release happens away from the button, in a later frame than the press; a click needs both
  // on the same object.
  input.MouseMove({500, 500});
  input.MouseButton(0, false);
  rt.Tick();
  EXPECT_EQ(clicks, 0);
  b->interactable = false;
  Click(150, 150);
  EXPECT_EQ(clicks, 0);
  // Turned back on so that the inactive object is the only reason for the last click to be
  // ignored.
  b->interactable = true;
  b->gameObject()->SetActive(false);
  Click(150, 150);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Events, DesignerWiredCallsRunBeforeCodeListeners) {
  std::vector<std::string> order;
  Button* b = MakeButton("B", 0, 0, 100, 100, nullptr);
  auto* probe = GameObject::Create("Target")->AddComponent<PointerProbe>();
  EventCall call;
  call.target = probe->gameObject();
  call.method = "Hover";
  b->onClick.calls.push_back(call);
  // The listener notes how many calls the probe had seen when it ran: "listener 1" means the wired
  // call came first, "listener 0" would mean the reverse.
  b->onClick.AddListener([&] { order.push_back("listener " + std::to_string(probe->events.size())); });
  Click(50, 50);
  EXPECT_EQ(probe->events, std::vector<std::string>{"hover-call"});
  EXPECT_EQ(order, std::vector<std::string>{"listener 1"});
}

TEST_F(Events, ADragReportsDeltasAndEndsTheClick) {
  RectTransform* area = Rect("Pad", 0, 0, 400, 400);
  area->gameObject()->AddComponent<Image>();
  auto* probe = area->gameObject()->AddComponent<PointerProbe>();
  input.MouseMove({100, 100});
  rt.Tick();
  input.MouseButton(0, true);
  rt.Tick();
  input.MouseMove({104, 100});  // under the 10-pixel threshold: no drag yet
  rt.Tick();
  // The delta is counted from the last frame, not from the press: (130, 90) − (104, 100) = (26,
  // −10). The 4 pixels moved below the threshold are not added in.
  input.MouseMove({130, 90});
  rt.Tick();
  input.MouseMove({150, 95});
  rt.Tick();
  input.MouseButton(0, false);
  rt.Tick();
  // Dragging what was pressed keeps the click (dragging something else ends it, below).
  EXPECT_EQ(probe->events, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click", "end"}));
  EXPECT_EQ(probe->dragDeltas, (std::vector<Vector2>{{26, -10}, {20, 5}}));
  EXPECT_EQ(probe->lastPointerId, -1) << "the mouse is pointer -1";
}

TEST_F(Events, DraggingAParentLetsGoOfThePressedChildWithoutAClick) {
  RectTransform* list = Rect("List", 0, 0, 400, 400);
  list->gameObject()->AddComponent<Image>();
  auto* dragger = list->gameObject()->AddComponent<PointerProbe>();
  int clicks = 0;
  Button* item = MakeButton("Item", 50, 50, 100, 50, &clicks, list);
  // The button does not handle drags, so the drag goes to the nearest parent that does, the list.
  // The 30-pixel move passes the threshold, and the button loses its press before the finger
  // lifts.
  input.TouchDown(4, {60, 60});
  rt.Tick();
  EXPECT_TRUE(item->isPointerDown());
  input.TouchMove(4, {60, 90});
  rt.Tick();
  input.TouchUp(4);
  rt.Tick();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(item->isPointerDown());
  EXPECT_EQ(dragger->lastPointerId, 4) << "fingers are pointers of their finger id";
  EXPECT_EQ(dragger->events.front(), "enter") << "a finger enters at touch down";
  EXPECT_EQ(dragger->events.back(), "exit") << "and exits at touch up";
}

TEST_F(Events, MouseEnterAndExitFollowTheHoveredChain) {
  RectTransform* panel = Rect("Panel", 0, 0, 300, 300);
  panel->gameObject()->AddComponent<Image>();
  auto* outer = panel->gameObject()->AddComponent<PointerProbe>();
  RectTransform* child = Rect("Child", 0, 0, 100, 100, panel);
  child->gameObject()->AddComponent<Image>();
  auto* inner = child->gameObject()->AddComponent<PointerProbe>();
  // The three stops are the panel alone, the child on top of it, and nothing. Enter and exit go
  // only to objects that join or leave the hovered chain, so the panel hears nothing at the second
  // stop.
  input.MouseMove({200, 200});
  rt.Tick();
  input.MouseMove({50, 50});
  rt.Tick();
  input.MouseMove({500, 500});
  rt.Tick();
  EXPECT_EQ(outer->events, (std::vector<std::string>{"enter", "exit"})) << "moving onto a child stays inside the panel";
  EXPECT_EQ(inner->events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Events, NonTargetGraphicsLetThePointerThroughAndSelectionFollowsPresses) {
  int clicks = 0;
  Button* b = MakeButton("B", 0, 0, 200, 200, &clicks);
  RectTransform* label = Rect("Label", 0, 0, 200, 200);
  // The label is made later and covers the whole button, so as a raycast target it would take the
  // click.
  label->gameObject()->AddComponent<Text>()->raycastTarget = false;
  Click(100, 100);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events->currentSelectedGameObject(), b->gameObject());
  Click(600, 500);  // a press on nothing drops the selection
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  // The click on empty space cleared the selection, and Submit needs a selected object to act on.
  b->Select();
  input.KeyDown(KeyCode::Return);  // Submit presses the selected button
  rt.Tick();
  EXPECT_EQ(clicks, 2);
  // The mouse still rests at (600, 500) from the last click, where there is no graphic.
  EXPECT_FALSE(events->IsPointerOverGameObject());
  input.MouseMove({10, 10});
  rt.Tick();
  EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(Events, ADisabledEventSystemRoutesNothing) {
  int clicks = 0;
  MakeButton("B", 0, 0, 200, 200, &clicks);
  events->SetEnabled(false);
  Click(100, 100);
  EXPECT_EQ(clicks, 0);
  events->SetEnabled(true);
  // One click in total: the click made while the system was disabled is not delivered late.
  Click(100, 100);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, EventTriggersFireTheirListsForTheirEvent) {
  RectTransform* r = Rect("Hover", 0, 0, 100, 100);
  r->gameObject()->AddComponent<Image>();
  auto* trigger = r->gameObject()->AddComponent<EventTrigger>();
  // The probe sits on an object without a graphic, so the pointer cannot reach it and its log
  // holds only what the trigger calls.
  auto* probe = GameObject::Create("Sound")->AddComponent<PointerProbe>();
  EventTriggerEntry entry;
  entry.eventID = EventTriggerType::PointerEnter;
  entry.callback.calls.push_back({probe->gameObject(), "", "Hover", {}});
  trigger->triggers.push_back(entry);
  input.MouseMove({50, 50});
  rt.Tick();
  // Still inside the same graphic, so no second enter fires and the list runs just once.
  input.MouseMove({60, 50});
  rt.Tick();
  EXPECT_EQ(probe->events, std::vector<std::string>{"hover-call"});
}

TEST_F(Events, FingerAndMouseAreNotSeenTwice) {
  RectTransform* r = Rect("Pad", 0, 0, 400, 400);
  r->gameObject()->AddComponent<Image>();
  auto* probe = r->gameObject()->AddComponent<PointerProbe>();
  Tap(0, 100, 100);
  // Extra frames after the finger has lifted give a leftover mouse position the chance to cause a
  // second enter.
  rt.RunFrames(3);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}))
      << "the simulated mouse does not enter again after the finger left";
}

}  // namespace

namespace {

// Stands in for a world raycaster: everything under the pointer is one object in the world.
struct WorldHits : PointerRaycaster {
  Ref<GameObject> object;
  // Ignores the position and reports its object everywhere, so when the button gets the click,
  // that is due to ordering and not to a miss.
  void Raycast(Vector2, std::vector<RaycastResult>& results) override {
    RaycastResult r;
    r.gameObject = object;
    results.push_back(r);
  }
};

TEST_F(Events, WorldTargetsFromAddedRaycastersLieBehindTheUi) {
  auto* character = GameObject::Create("Character");
  auto* probe = character->AddComponent<PointerProbe>();
  WorldHits world;
  world.object = character;
  // The UI system is handed the address of a local, so it has to be removed again before this test
  // returns.
  UISystem::Get().AddRaycaster(&world);
  int clicks = 0;
  MakeButton("Menu", 0, 0, 100, 100, &clicks);
  Click(50, 50);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(probe->events.empty()) << "the button is in front";
  input.MouseMove({300, 300});
  input.MouseButton(0, true);
  rt.Tick();
  // 40 pixels pass the drag threshold, and begin and the first drag come in the same frame. The
  // dragged object is also the pressed one, so the click is kept.
  input.MouseMove({340, 300});
  rt.Tick();
  input.MouseButton(0, false);
  rt.Tick();
  // Moved and pressed in one frame: the press is handled before the hover.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "enter", "begin", "drag", "up", "click", "end"}));
  UISystem::Get().RemoveRaycaster(&world);
}

}  // namespace
