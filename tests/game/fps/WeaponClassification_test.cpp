/*
 * Checks when a weapon's saved pose replaces its scene pose, and that the equip sway keeps the
 * hold and offset poses of its first set-up. PoseTest opens an empty preferences store for each
 * test, places a weapon and captures that pose in the entry. The pose tests then store values,
 * call SetWeaponTransform and compare the entry with either the stored numbers or the captured
 * pose. The sway test uses neither scene nor preferences and works on plain values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/fps/ProceduralEquipSway.h"
#include "game/fps/WeaponClassification.h"

namespace {

using engine::Log;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A weapon object at a scene pose, its entry, and preferences in a file of this test only.
struct PoseTest : ::testing::Test {
  // Declared first, so it is built before the other members and destroyed after them.
  engine::Runtime rt;
  std::filesystem::path dir;
  engine::GameObject* weapon = nullptr;
  Korvane::WeaponClassification entry;
  const Vector3 scenePos{0.2f, -0.1f, 0.4f}, sceneRot{0, 30, 0}, sceneScale{1, 1, 1};

  void SetUp() override {
    std::string stem = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests contain a slash, as in
    // IsUsedOnlyWhenWholeAndFinite/NaNRotation, which would otherwise turn into a nested
    // directory.
    for (char& c : stem)
      if (c == '/') c = '_';
    dir = std::filesystem::temp_directory_path() / ("pose_test_" + stem);
    // An interrupted run may have left its directory behind, and its stored keys would make
    // NoSavedPose find a pose.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    rt.System<engine::PreferencesSystem>().OpenAt(dir / "prefs.db");
    Log::Clear();
    weapon = engine::GameObject::Create("Rifle");
    weapon->transform()->SetLocalPosition(scenePos);
    weapon->transform()->SetLocalEulerAngles(sceneRot);
    entry.WeaponObject = weapon->transform();
    entry.WeaponName = "Rifle";
    // Must follow the placement above, since it captures the pose the weapon has at this moment.
    entry.InitializeOriginalValues();
  }
  void TearDown() override {
    // The store is closed before its directory is deleted, because some platforms refuse to remove
    // an open file. The error code overload keeps a failed clean-up from throwing.
    rt.System<engine::PreferencesSystem>().store().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void ExpectScenePose() const {
    EXPECT_EQ(entry.WeaponPosition, scenePos);
    // Compared with the captured angles and not with sceneRot, because the angles go through a
    // quaternion and may come back slightly different from 30.
    EXPECT_EQ(entry.WeaponRotation, entry.originalWeaponRotation);
    EXPECT_EQ(entry.WeaponScale, sceneScale);
  }
};

// The order matches SavedCase::values. The weapon's name completes each key, as in PosX_Rifle.
const char* const kKeys[9] = {"PosX_", "PosY_", "PosZ_", "RotX_", "RotY_", "RotZ_", "ScaleX_", "ScaleY_", "ScaleZ_"};

struct SavedCase {
  const char* name;
  int keys;  // how many of the nine keys are stored, in the order above
  float values[9];
  bool used;
};
// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class SavedPose : public PoseTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedPose, IsUsedOnlyWhenWholeAndFinite) {
  const SavedCase& c = GetParam();
  // Stores only the first keys, so a count of 1 leaves a partial pose with PosX_ alone.
  for (int i = 0; i < c.keys; ++i) PlayerPrefs::SetFloat(std::string(kKeys[i]) + "Rifle", c.values[i]);
  entry.SetWeaponTransform();
  if (c.used) {
    EXPECT_EQ(entry.WeaponPosition, Vector3(c.values[0], c.values[1], c.values[2]));
    EXPECT_EQ(entry.WeaponRotation, Vector3(c.values[3], c.values[4], c.values[5]));
    EXPECT_EQ(entry.WeaponScale, Vector3(c.values[6], c.values[7], c.values[8]));
    EXPECT_EQ(Log::Texts().back(), "WeaponRotation" + entry.WeaponRotation.ToString());
    EXPECT_EQ(Log::Count("WeaponRotation("), 1);
  } else {
    ExpectScenePose();
    EXPECT_EQ(Log::Count("WeaponRotation("), 0);
  }
  // The complaint is expected only when something was stored but could not be used:
  // OnlyPositionXSaved gives one line, NoSavedPose none.
  EXPECT_EQ(Log::Count("Saved pose of weapon \"Rifle\" is not usable"), c.keys > 0 && !c.used ? 1 : 0);
}

// Each unusable row spoils a single component of an otherwise complete pose, or leaves the pose
// incomplete, and the whole pose is then rejected, not just that component.
INSTANTIATE_TEST_SUITE_P(
    Weapon, SavedPose,
    ::testing::Values(SavedCase{"NoSavedPose", 0, {}, false},
                      SavedCase{"SavedPoseWins", 9, {0.1f, 0.2f, 0.3f, 0, 90, 0, 2, 2, 2}, true},
                      SavedCase{"NaNRotation", 9, {0.1f, 0.2f, 0.3f, 0, kNaN, 0, 1, 1, 1}, false},
                      SavedCase{"InfinitePosition", 9, {0.1f, 0.2f, kInf, 0, 0, 0, 1, 1, 1}, false},
                      SavedCase{"ZeroScaleComponent", 9, {0.1f, 0.2f, 0.3f, 0, 0, 0, 1, 0, 1}, false},
                      SavedCase{"OnlyPositionXSaved", 1, {0.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoseTest, SavedTransformIsReadBackAndTheScenePoseIsCapturedOnce) {
  weapon->transform()->SetLocalPosition({1, 2, 3});
  weapon->transform()->SetLocalScale({2, 2, 2});
  // Saves the moved pose, which differs from the scene pose, so the checks below can tell the two
  // apart.
  entry.SaveWeaponTransform();
  entry.InitializeOriginalValues();  // already captured: the scene pose stays
  EXPECT_EQ(entry.originalWeaponPosition, scenePos);

  entry.SetWeaponTransform();
  EXPECT_EQ(entry.WeaponPosition, Vector3(1, 2, 3));
  EXPECT_NEAR(entry.WeaponRotation.y, 30.0f, 1e-3f);
  EXPECT_EQ(entry.WeaponScale, Vector3(2, 2, 2));
}

TEST(ProceduralEquipSway, TheFirstSetUpFixesTheHoldAndOffsetPose) {
  Korvane::ProceduralEquipSway sway;
  sway.equipPositionOffset = {0, -0.5f, 0};
  sway.equipRotationOffset = {40, 0, 0};
  // The offset is added to the hold position: 0.2 - 0.5 gives -0.3 in y.
  EXPECT_EQ(sway.GetOffsetPositionForInit({0.1f, 0.2f, 0.3f}), Vector3(0.1f, -0.3f, 0.3f));
  const Quaternion away = sway.GetOffsetRotationForInit({0, 90, 0});
  // The offset is multiplied on the right, so it turns the weapon about its own axes after the
  // hold rotation.
  EXPECT_LT(Quaternion::Angle(away, Quaternion::Euler(0, 90, 0) * Quaternion::Euler(40, 0, 0)), 0.01f);

  // A later set-up (a weapon picked up) leaves both as they were.
  EXPECT_EQ(sway.GetOffsetPositionForInit({5, 5, 5}), Vector3(0.1f, -0.3f, 0.3f));
  // Exact equality is possible because the stored rotation is returned and not computed again from
  // the new angles.
  EXPECT_EQ(sway.GetOffsetRotationForInit({10, 0, 0}), away);
  EXPECT_EQ(sway.myLocalPos, Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_LT(Quaternion::Angle(sway.myLocalRot, Quaternion::Euler(0, 90, 0)), 0.01f);
}

}  // namespace
