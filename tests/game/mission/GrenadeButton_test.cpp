/*
 * Loads the Hangar level with stored weapon keys and simulated touch input, then follows one press
 * from the on-screen button to the throwables handler. Touch support and the key must be set
 * before the load, and the finger goes down only once the level has run for two seconds.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/fps/ThrowablesHandler.h"
#include "game/mission/UIControllerScript.h"
#include "support/UiDriver.h"

namespace missiontest {
namespace {

class GrenadeButton : public MissionTest {
 protected:
  // Also runs when an ASSERT leaves the test early, so touch mode does not leak into later tests.
  ~GrenadeButton() override { engine::InputSystem::Get().touchSupported = false; }
};

// With the key of weapon 4 owned the level shows the touch rig's grenade button, and a finger on
// it throws the selected throwable.
TEST_F(GrenadeButton, OwnedItShowsAndAPressThrows) {
  engine::InputSystem::Get().touchSupported = true;
  engine::PlayerPrefs::SetInt("Weapon4", 1);
  MainMenuControllerSc::GameEnviroment = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);
  auto* uic = engine::FindObjectOfType<UIControllerScript>();
  ASSERT_TRUE(uic && uic->ThrowGrenadeBtn);
  ASSERT_TRUE(uic->ThrowGrenadeBtn->activeInHierarchy());
  Korvane::ThrowablesHandler* throwables = Korvane::ThrowablesHandler::Instance.Get();
  ASSERT_NE(throwables, nullptr);
  const int before = throwables->AllThrowables[0]._ItemQuantity;

  auto& input = engine::InputSystem::Get();
  input.TouchDown(0, testsupport::ScreenCentre(*uic->ThrowGrenadeBtn->GetComponent<engine::RectTransform>()));
  rt->Tick();
  rt->Tick();
  input.TouchUp(0);
  rt->RunSeconds(1.0f);
  // One press must use up exactly one item and leave one object in the pool, though the finger
  // stays down for two frames.
  EXPECT_EQ(throwables->AllThrowables[0]._ItemQuantity, before - 1);
  EXPECT_EQ(throwables->ThrowablesPool->childCount(), 1);
}

}  // namespace
}  // namespace missiontest
