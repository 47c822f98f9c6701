/*
 * Checks that a runtime calls its modules' hooks by the place each module type declares, and that
 * module lookups stay within one runtime. Two small modules take their places through SystemPlace
 * specialisations and append words to a shared list, so the order of a tick can be compared as
 * strings. The later tests compare module addresses instead, first across runtimes and then along
 * the frame order of the engine's own modules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"

namespace systemordertest {

// One list serves the hooks of both modules in whatever runtime ticks, so a test must clear it
// before the tick it wants to read.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
// Two modules sharing step 9 and step 13 that record their hooks.
struct Walker : engine::RuntimeSystem {
  void OnAnimate() override { Calls().push_back("walk"); }
  void OnEndOfFrame() override { Calls().push_back("walker end"); }
};
struct Poser : engine::RuntimeSystem {
  void OnAnimate() override { Calls().push_back("pose"); }
  void OnEndOfFrame() override { Calls().push_back("poser end"); }
};

}  // namespace systemordertest

namespace engine {
// A specialisation has to be declared before anything instantiates SystemPlace for that type, so
// both stand above the tests that call System with these modules.
template <>
struct SystemPlace<systemordertest::Walker> {
  static constexpr SystemOrder value = SystemOrder::Navigation;
};
template <>
struct SystemPlace<systemordertest::Poser> {
  static constexpr SystemOrder value = SystemOrder::Animation;
};

namespace {

using systemordertest::Calls;

TEST(SystemOrder, HooksRunInTheDeclaredOrderWhateverWasTouchedFirst) {
  for (bool poserFirst : {true, false}) {
    Runtime rt;
    Calls().clear();
    // With poserFirst the Poser is created before the Walker, otherwise after it. The later
    // request for a Poser finds the one already made.
    if (poserFirst) rt.System<systemordertest::Poser>();
    rt.System<systemordertest::Walker>();
    rt.System<systemordertest::Poser>();
    rt.Tick();
    // Navigation comes before Animation within each hook, and all of OnAnimate comes before
    // OnEndOfFrame, so both creation orders give the same four words.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"walk", "pose", "walker end", "poser end"})) << poserFirst;
  }
}

// Module lookups are remembered per type; a runtime must never be handed another's modules,
// whether the other is gone (its memory reused) or alive beside it.
TEST(SystemOrder, EachRuntimeFindsOnlyItsOwnModules) {
  {
    Runtime gone;
    gone.System<systemordertest::Walker>();
  }
  Runtime rt;
  auto* poser = &rt.System<systemordertest::Poser>();  // takes the index the walker had
  // A lookup that trusted a remembered index alone would hand back the Poser here as if it were a
  // Walker.
  EXPECT_EQ(rt.FindSystem<systemordertest::Walker>(), nullptr);
  auto* walker = &rt.System<systemordertest::Walker>();
  EXPECT_NE(static_cast<RuntimeSystem*>(walker), static_cast<RuntimeSystem*>(poser));
  EXPECT_EQ(rt.FindSystem<systemordertest::Walker>(), walker);
  {
    Runtime inner;
    EXPECT_EQ(inner.FindSystem<systemordertest::Poser>(), nullptr);
    auto* innerWalker = &inner.System<systemordertest::Walker>();
    EXPECT_NE(innerWalker, walker);
    // Asked again after the inner runtime made its own Walker, so that a lookup remembered for one
    // runtime does not answer for the other.
    EXPECT_EQ(rt.FindSystem<systemordertest::Walker>(), walker);
    EXPECT_EQ(inner.FindSystem<systemordertest::Walker>(), innerWalker);
    EXPECT_EQ(&rt.System<systemordertest::Poser>(), poser);
  }
  EXPECT_EQ(&rt.System<systemordertest::Walker>(), walker);
}

// The shipped modules that share a step, touched in the reverse of their order.
TEST(SystemOrder, TheEngineModulesTakeTheirDeclaredPlaces) {
  Runtime rt;
  std::vector<RuntimeSystem*> made;
  made.push_back(&rt.System<AudioSystem>());
  made.push_back(&rt.System<RenderWorld>());
  made.push_back(&rt.System<AnimationSystem>());
  made.push_back(&rt.System<NavSystem>());
  made.push_back(&rt.System<UISystem>());
  made.push_back(&rt.System<LoadingScreen>());
  made.push_back(&rt.System<SceneLoader>());
  made.push_back(&rt.System<HttpClient>());
  made.push_back(&rt.System<InputSystem>());
  std::vector<RuntimeSystem*> order;
  // The runtime may hold modules this test did not ask for, so only those in made are compared,
  // kept in frame order.
  for (RuntimeSystem* s : rt.systemsInFrameOrder())
    if (std::find(made.begin(), made.end(), s) != made.end()) order.push_back(s);
  const std::vector<RuntimeSystem*> expected(made.rbegin(), made.rend());
  EXPECT_EQ(order, expected) << "input, network, scene loading, loading screen, UI, navigation, animation, effects, audio";
}

}  // namespace
}  // namespace engine
