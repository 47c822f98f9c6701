/*
 * Follows UI panels through opening, closing and destruction under a CanvasManager. The test panel
 * writes each hook it receives into one list shared by all panels, and the fixture builds a canvas
 * with one active and one inactive panel before switching it on. Tests call a panel or raise
 * GamePaused, let time run, and take the notes to compare them in order. As the list and the event
 * hub are static, both must be left without traces of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "game/core/CanvasManager.h"
#include "game/core/Events.h"

namespace coretest {

// A panel that opens on GamePaused and notes its hooks as "<name>.<hook>".
class Panel : public Quillet::UI::CanvasElement {
  ENGINE_COMPONENT(Panel, Quillet::UI::CanvasElement)
 public:
  // One list for all panels, so the order of hooks between different panels can be checked as
  // well.
  static std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
  }
  using CanvasElement::Hide;
  using CanvasElement::InstantHide;
  using CanvasElement::InstantShow;
  using CanvasElement::Show;

  void Awake() override { Note("Awake"); }
  void Subscribe() override {
    Note("Subscribe");
    // Subscribing and unsubscribing each build their own Callback; the two match because they name
    // the same object and method. Both places must therefore be changed together.
    Quillet::Core::Events::GamePaused += Quillet::Core::Callback<>(this, &Panel::Open);
  }
  void Unsubscribe() override {
    Note("Unsubscribe");
    Quillet::Core::Events::GamePaused -= Quillet::Core::Callback<>(this, &Panel::Open);
  }
  void Open() { Show(); }

 protected:
  void OnStartShowing() override { Note("StartShowing"); }
  void OnFinishShowing() override { Note("FinishShowing"); }
  void OnStartHiding() override { Note("StartHiding"); }
  void OnFinishHiding() override { Note("FinishHiding"); }

 private:
  void Note(const std::string& what) { Notes().push_back(name() + "." + what); }
};

}  // namespace coretest

ENGINE_REGISTER_NS(coretest, Panel) {}

namespace {

using coretest::Panel;
using Quillet::Core::Events;

// Hands over the notes and leaves the list empty, so each comparison covers just what happened
// since the last one.
std::vector<std::string> Take() { return std::exchange(Panel::Notes(), {}); }

struct CanvasTest : ::testing::Test {
  engine::Runtime rt;
  engine::GameObject* canvas = nullptr;
  Quillet::UI::CanvasManager* manager = nullptr;
  Panel *pause = nullptr, *finish = nullptr;

  void SetUp() override {
    engine::Log::Clear();
    // The previous test's teardown destroys panels, and their unsubscribing is noted in the static
    // list.
    Take();
    canvas = engine::GameObject::Create("Canvas");
    // Kept inactive while it is put together, so that panels and manager are all in place when the
    // canvas is switched on.
    canvas->SetActive(false);
    pause = AddPanel("Pause", true);
    finish = AddPanel("Finish", false);  // inactive panels count too
    manager = canvas->AddComponent<Quillet::UI::CanvasManager>();
    canvas->SetActive(true);
    rt.Tick();
  }
  void TearDown() override {
    // Takes the remaining panels with it, which has to happen before the count. The pointer is
    // null if the test has destroyed the canvas itself.
    if (canvas) engine::DestroyImmediate(canvas);
    EXPECT_EQ(Events::GamePaused.SubscriberCount(), 0u) << "a panel stayed in the hub";
  }
  Panel* AddPanel(const std::string& name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(canvas->transform(), false);
    go->SetActive(active);
    auto* p = go->AddComponent<Panel>();
    // Showing takes twice as long as hiding; the running times in the tests are chosen around
    // these two values.
    p->showTime = 0.5f;
    p->hideTime = 0.25f;
    return p;
  }
};

TEST_F(CanvasTest, PanelsStartHiddenAndListening) {
  EXPECT_EQ(manager->canvasElements.size(), 2u);
  // The manager wakes and subscribes each panel before it turns to the next, including the one
  // that began inactive.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Pause.Awake", "Pause.Subscribe", "Finish.Awake", "Finish.Subscribe"}));
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_FALSE(finish->gameObject()->activeSelf());
  EXPECT_EQ(Events::GamePaused.SubscriberCount(), 2u);

  // Opened by their event while time stands: the show wait counts real time.
  engine::Time::SetTimeScale(0.0f);
  Events::GamePaused.Call();
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_TRUE(pause->showWait.IsRunning());
  // The event calls its subscribers last to first, so the panel that subscribed second opens
  // first. Both were inactive, which does not keep the event from reaching them.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Finish.StartShowing", "Pause.StartShowing"}));
  // 0.45 s is just short of the show time of 0.5 s, and the next step goes just past it.
  rt.RunSeconds(0.45f);
  EXPECT_TRUE(Take().empty());
  rt.RunSeconds(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Finish.FinishShowing", "Pause.FinishShowing"}));
  EXPECT_FALSE(pause->showWait) << "no wait runs once shown";
  EXPECT_FALSE(pause->hideWait);
}

TEST_F(CanvasTest, ShowAndHideGoThroughTheirStates) {
  Take();
  // Hiding what is hidden must not run any hook, whether with a wait or at once.
  pause->Hide();  // already hidden
  EXPECT_TRUE(Take().empty());
  pause->InstantHide();
  EXPECT_TRUE(Take().empty());

  pause->Show();
  rt.RunSeconds(0.6f);
  pause->Hide();
  // Less than the hide time of 0.25 s, so the panel is caught halfway.
  rt.RunSeconds(0.1f);
  EXPECT_TRUE(pause->gameObject()->activeSelf()) << "still hiding";
  // Showing again starts the full show from the beginning and drops the hide wait, so no
  // FinishHiding appears in the notes.
  pause->Show();  // cancels the hide
  rt.RunSeconds(1.0f);
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"Pause.StartShowing", "Pause.FinishShowing", "Pause.StartHiding",
                                              "Pause.StartShowing", "Pause.FinishShowing"}));

  // Each call replaces the wait of the one before. Three starts are noted, but only the last hide
  // reaches its end.
  pause->Hide();
  pause->Show();  // within the same frame
  pause->Hide();
  rt.RunSeconds(0.3f);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"Pause.StartHiding", "Pause.StartShowing", "Pause.StartHiding",
                                              "Pause.FinishHiding"}));

  // The instant forms run the same start and finish hooks as the timed ones, but within the call.
  pause->InstantShow();
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  pause->InstantHide();
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  // Time for a forgotten wait to fire; it would add a second finish note.
  rt.RunSeconds(1.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Pause.StartShowing", "Pause.FinishShowing", "Pause.StartHiding",
                                              "Pause.FinishHiding"}));
}

TEST_F(CanvasTest, EveryPanelUnsubscribesWhenItOrItsManagerGoes) {
  Take();
  // This panel is hidden and inactive at this point, and still has to unsubscribe.
  engine::DestroyImmediate(finish->gameObject());
  EXPECT_EQ(Take(), (std::vector<std::string>{"Finish.Unsubscribe"}));
  EXPECT_EQ(Events::GamePaused.SubscriberCount(), 1u);
  engine::DestroyImmediate(canvas);
  // Keeps the teardown from destroying the canvas a second time.
  canvas = nullptr;
  EXPECT_EQ(Take(), (std::vector<std::string>{"Pause.Unsubscribe"}));
  Events::GamePaused.Call();
  // The event logs this when it meets a dead subscriber, so its absence shows that the panels left
  // by themselves.
  EXPECT_FALSE(engine::Log::Contains("dropped a subscriber"));
}

}  // namespace
