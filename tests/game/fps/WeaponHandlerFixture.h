#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/math/Vector3.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponType.h"
#include "game/fps/gc_AmmoManager.h"

namespace fpstest {

// The player of PlayerTest carrying a list of weapons under its camera, with the ammunition
// manager and the weapon handler. Preferences go to a file of this test only.
struct HandlerTest : PlayerTest {
  struct WeaponDesc {
    std::string name;
    bool owned = true;
    Korvane::WeaponType type = Korvane::WeaponType::Shooter;
  };

  Korvane::gc_AmmoManager* ammo = nullptr;
  Korvane::WeaponHandler* handler = nullptr;
  std::vector<engine::GameObject*> weapons;
  std::filesystem::path prefsDir;

  void SetUp() override;
  void TearDown() override;

  // A weapon under the camera at a pose of its own (ScenePose), with its procedural motion
  // frozen so that only the equip motion moves it.
  engine::GameObject* MakeWeapon(const WeaponDesc& desc);
  // The handler on the player with one entry per weapon made so far.
  void AddHandler();
  // Both of the above, then the start-up runs through to the end of the first draw and
  // weapon 0 is in hand.
  void Arm(const std::vector<WeaponDesc>& descs, float equipDuration = 1.0f);
  // Stands in for the ammunition manager's Initialize, which registers the weapon in hand.
  void PutInHand(int index);
  Korvane::WeaponProceduralKorvane* Motion(int index) const;
  bool Active(int index) const { return weapons[static_cast<size_t>(index)]->activeSelf(); }
  static engine::Vector3 ScenePose(int index) { return {0.1f * static_cast<float>(index), -0.2f, 0.5f}; }
  // Runs frames until `done` holds (at most `limit` frames); the frames taken.
  template <class F>
  int RunUntil(F done, int limit = 600) {
    int frames = 0;
    while (!done() && frames < limit) {
      rt.Tick();
      ++frames;
    }
    return frames;
  }
};

}  // namespace fpstest
