/*
 * Follows the weapon handler from start-up through switching, direct slot calls and a weapon added
 * later. Start-up runs on timers, so the early tests advance a chosen number of frames and look
 * between its stages. The switching tests call Arm first, give one input, and then watch the
 * holster and the draw through isEquipSway, the active flags and the clock. Which branch chose the
 * next weapon is read from the logged lines, so changing those texts breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WeaponHandlerFixture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"

namespace fpstest {
namespace {

using engine::Log;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;
using Korvane::KorvaneFPSInputs;
using Korvane::WeaponType;

constexpr float kHandlerFrame = 1.0f / 60.0f;

// Compares whole lines, so that "Not Available" does not also count "Not Available - Looped".
int Lines(const std::string& text) {
  int n = 0;
  for (const std::string& t : Log::Texts()) n += t == text;
  return n;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(HandlerTest, SetUpNumbersTheWeaponsCopiesOwnershipAndHidesThemAtTheirOffsetPose) {
  MakeWeapon({"Pistol", false});
  MakeWeapon({"Rifle", true});
  MakeWeapon({"Knife", true, WeaponType::Melee});
  AddHandler();
  handler->Weapons[0].isAvailable = true;  // the component's flag wins
  // A wrong number to start with, so the check for 2 at the end proves that set-up overwrites it.
  weapons[2]->GetComponent<Korvane::WeaponMelee>()->Weapon_ID = 7;

  rt.RunFrames(5);  // under 0.1 s: the level controller may still be setting the owned flags
  EXPECT_TRUE(Active(1));
  EXPECT_EQ(handler->Weapons[1].WeaponName, "");

  // Nine frames in all, 0.15 s: past the set-up at 0.1 s but before the first equip at 0.2 s, so
  // all three weapons are still hidden.
  rt.RunFrames(4);
  const char* names[] = {"Pistol", "Rifle", "Knife"};
  const bool owned[] = {false, true, true};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const Korvane::WeaponClassification& e = handler->Weapons[static_cast<size_t>(i)];
    EXPECT_EQ(e.WeaponName, names[i]);
    EXPECT_EQ(e.isAvailable, owned[i]);
    EXPECT_EQ(e.Weapon_ID, i);
    EXPECT_FALSE(Active(i));
    EXPECT_EQ(e.originalWeaponPosition, ScenePose(i));
    const auto& sway = Motion(i)->_equipSway;
    EXPECT_EQ(sway.myLocalPos, ScenePose(i));
    // Hidden weapons wait at the start of their draw: 0.5 below the hold position and turned by 40
    // degrees about x.
    ExpectNear(weapons[static_cast<size_t>(i)]->transform()->localPosition(), ScenePose(i) + Vector3(0, -0.5f, 0));
    EXPECT_LT(Quaternion::Angle(weapons[static_cast<size_t>(i)]->transform()->localRotation(), Quaternion::Euler(40, 0, 0)),
              0.01f);
    EXPECT_EQ(weapons[static_cast<size_t>(i)]->transform()->localScale(), Vector3::one());
  }
  EXPECT_EQ(weapons[0]->GetComponent<Korvane::WeaponShooter>()->Weapon_ID, 0);
  EXPECT_EQ(weapons[1]->GetComponent<Korvane::WeaponShooter>()->Weapon_ID, 1);
  EXPECT_EQ(weapons[2]->GetComponent<Korvane::WeaponMelee>()->Weapon_ID, 2);
}

TEST_F(HandlerTest, FirstEntryIsDrawnAtStartEvenWhenNotOwned) {
  // A turn other than identity shows that the hold rotation is taken from the scene and is where
  // the draw ends.
  MakeWeapon({"Pistol", false})->transform()->SetLocalEulerAngles({0, 10, 0});
  MakeWeapon({"Rifle", true});
  AddHandler();
  rt.RunFrames(40);  // 0.67 s: registered at 0.2 s, drawn from 0.7 s
  EXPECT_FALSE(Active(0));
  // Registration hands the hold pose to the sway and the recoil while the weapon is still hidden,
  // ahead of the draw.
  EXPECT_EQ(Motion(0)->_weaponSway.defPos, ScenePose(0));
  ExpectNear(weapons[0]->GetComponent<Korvane::WeaponShooter>()->recoilProperties.defRot, {0, 10, 0});

  // Now 45 frames, or 0.75 s, just past the start of the draw at 0.7 s.
  rt.RunFrames(5);
  EXPECT_TRUE(Active(0));
  EXPECT_TRUE(Motion(0)->_equipSway.isEquipSway);
  EXPECT_TRUE(ammo->isEquipping);
  EXPECT_FALSE(Active(1));

  const int frames = RunUntil([&] { return !Motion(0)->_equipSway.isEquipSway; });
  // The draw starts around frame 42 and counting begins after frame 45, so up to three of its
  // frames are missing from the count.
  EXPECT_NEAR(static_cast<float>(frames) * kHandlerFrame, 1.0f, 3 * kHandlerFrame);
  EXPECT_FALSE(ammo->isEquipping);
  ExpectNear(weapons[0]->transform()->localPosition(), ScenePose(0));  // drawn back to the hold pose
  EXPECT_LT(Quaternion::Angle(weapons[0]->transform()->localRotation(), Quaternion::Euler(0, 10, 0)), 0.01f);
}

TEST_F(HandlerTest, AmmunitionIsSetUpFromTheEntries) {
  MakeWeapon({"Pistol"});
  MakeWeapon({"Rifle"});
  MakeWeapon({"Knife", true, WeaponType::Melee});
  AddHandler();
  // Ammo and Capacity keep the entry's defaults here, which the checks below show as 100 and 15. A
  // current count of 0 is filled up to the capacity, while the rifle's 7 is kept as it is.
  handler->Weapons[0].CurrentAmmo = 0;  // a full magazine
  handler->Weapons[1].Ammo = 40;
  handler->Weapons[1].Capacity = 30;
  handler->Weapons[1].CurrentAmmo = 7;
  rt.RunFrames(9);
  const Korvane::Shoot& pistol = weapons[0]->GetComponent<Korvane::WeaponShooter>()->shooterProperties;
  EXPECT_EQ(pistol.currentAmmo, 15);
  EXPECT_EQ(pistol.ammoCapacity, 15);
  EXPECT_EQ(pistol.totalAmmo, 100);
  const Korvane::Shoot& rifle = weapons[1]->GetComponent<Korvane::WeaponShooter>()->shooterProperties;
  EXPECT_EQ(rifle.currentAmmo, 7);
  EXPECT_EQ(rifle.ammoCapacity, 30);
  EXPECT_EQ(rifle.totalAmmo, 40);
}

// ---- switching ----

struct TimingCase {
  float holster;  // equipDuration of the weapon in hand
  float draw;     // equipDuration of the next one
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << "holster " << c.holster << " s, draw " << c.draw << " s"; }

class SwitchTiming : public HandlerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SwitchTiming, HolstersThenDrawsEachForItsDurationIgnoringInputMeanwhile) {
  const TimingCase c = GetParam();
  Arm({{"Pistol"}, {"Rifle"}});
  // Changed only after Arm, so start-up takes its usual time and the new durations apply to the
  // switch alone.
  Motion(0)->_equipSway.equipDuration = c.holster;
  Motion(1)->_equipSway.equipDuration = c.draw;
  const Vector3 held = weapons[0]->transform()->localPosition();
  Log::Clear();

  player->Inputs.nextWeaponInput = true;  // held through the whole switch
  rt.Tick();
  // Read after the tick that starts the holster, so both measured times count from the same frame.
  const float start = Time::time();
  EXPECT_EQ(Lines("isAvailable"), 1);
  EXPECT_TRUE(Motion(0)->_equipSway.isEquipSway);
  EXPECT_TRUE(ammo->isEquipping);

  // Whole frames late at most (a float's worth over them is still on time).
  constexpr float kSlack = 1e-4f;
  RunUntil([&] { return Active(1); });
  // The next weapon appears once the holster has run: with 0.5 and 1.0 it shows after about 0.5 s
  // and is fully drawn after about 1.5 s.
  EXPECT_NEAR(Time::time() - start, c.holster, 2 * kHandlerFrame + kSlack);
  EXPECT_FALSE(Active(0));
  EXPECT_EQ(weapons[0]->transform()->localPosition(), held);  // back for its next draw
  EXPECT_TRUE(Motion(1)->_equipSway.isEquipSway);

  RunUntil([&] { return !Motion(1)->_equipSway.isEquipSway; });
  // One more frame of tolerance than above, because the ends of two phases are each rounded to a
  // whole frame.
  EXPECT_NEAR(Time::time() - start, c.holster + c.draw, 3 * kHandlerFrame + kSlack);
  EXPECT_EQ(Lines("isAvailable"), 1);  // the held input started nothing else
  EXPECT_FALSE(Active(0));

  player->Inputs.nextWeaponInput = false;
  // Half a second with the input released would reveal a second switch that had been queued during
  // the first.
  rt.RunFrames(30);
  EXPECT_EQ(Lines("isAvailable"), 1);
  EXPECT_TRUE(Active(1));
}

// The unequal pairs would fail if one weapon's duration were used for both halves.
INSTANTIATE_TEST_SUITE_P(Handler, SwitchTiming,
                         ::testing::Values(TimingCase{1.0f, 1.0f}, TimingCase{0.5f, 1.0f}, TimingCase{1.0f, 0.25f}));

TEST_F(HandlerTest, NoSwitchWhileReloadingEquippingOrThrowingOrWithOneWeapon) {
  Arm({{"Pistol"}, {"Rifle"}});
  player->Inputs.nextWeaponInput = true;
  bool* flags[] = {&ammo->isReloading, &ammo->isEquipping, &ammo->isThrowing};
  // Next stays held throughout. No frame runs between lowering one flag and raising the next, so
  // each frame is blocked by exactly one flag.
  for (bool* flag : flags) {
    *flag = true;
    rt.RunFrames(2);
    *flag = false;
  }
  EXPECT_FALSE(Motion(0)->_equipSway.isEquipSway);
  // This fragment matches both "isAvailable" and "Not Available", so a rejected attempt to switch
  // would be noticed too.
  EXPECT_EQ(Log::Count("vailable"), 0);

  // With the flags down, the single remaining entry is the only thing that stops the switch.
  handler->Weapons.pop_back();
  rt.RunFrames(2);
  EXPECT_EQ(Log::Count("vailable"), 0);
}

enum class Ask { NextButton, PreviousButton, WheelUp, WheelDown };

// The last three numbers are the expected counts of the lines "Not Available", "Not Available -
// Looped" and "isAvailable".
struct SwitchStepCase {
  const char* name;
  std::vector<bool> owned;
  int inHand;
  Ask ask;
  int expected;
  int notAvailable, looped, available;
};
void PrintTo(const SwitchStepCase& c, std::ostream* os) { *os << c.name; }

class Stepping : public HandlerTest, public ::testing::WithParamInterface<SwitchStepCase> {};

TEST_P(Stepping, ChoosesTheNextWeaponByOwnershipAndWrap) {
  const SwitchStepCase& c = GetParam();
  std::vector<WeaponDesc> descs;
  for (size_t i = 0; i < c.owned.size(); ++i) descs.push_back({"W" + std::to_string(i), c.owned[i]});
  Arm(descs, 0.25f);
  // Arm leaves weapon 0 in hand, so the starting weapon of the case is set afterwards.
  PutInHand(c.inHand);
  Log::Clear();

  KorvaneFPSInputs& in = player->Inputs;
  switch (c.ask) {
    case Ask::NextButton: in.nextWeaponInput = true; break;
    case Ask::PreviousButton: in.previousWeaponInput = true; break;
    case Ask::WheelUp: input.SetAxis("Mouse ScrollWheel", 0.1f); break;
    case Ask::WheelDown: input.SetAxis("Mouse ScrollWheel", -0.1f); break;
  }
  rt.Tick();
  // The request lasts one frame. If it stayed on, another switch would start once the draw had
  // ended.
  in.nextWeaponInput = in.previousWeaponInput = false;
  input.SetAxis("Mouse ScrollWheel", 0.0f);

  // Both ids are settled in the frame of the request, before the holster has finished.
  EXPECT_EQ(handler->currentWeapon_ID, c.inHand);
  EXPECT_EQ(handler->nextWeapon_ID, c.expected);
  EXPECT_EQ(Lines("Not Available"), c.notAvailable);
  EXPECT_EQ(Lines("Not Available - Looped"), c.looped);
  EXPECT_EQ(Lines("isAvailable"), c.available);

  // 45 frames are 0.75 s, enough for the 0.5 s of holster and draw with some to spare.
  rt.RunFrames(45);  // holster and draw of 0.25 s each
  for (int i = 0; i < static_cast<int>(c.owned.size()); ++i) EXPECT_EQ(Active(i), i == c.expected) << "weapon " << i;
  EXPECT_FALSE(Motion(c.expected)->_equipSway.isEquipSway);
}

// In OnlyTheCurrentOwnedRedrawsIt the search from 1 rejects 2, wraps and rejects 0 with the looped
// line, then arrives back at 1. "isAvailable" is logged only when the first step forward succeeds,
// so SkipsAnUnownedWeapon expects none. Stepping back with the wheel logs nothing in these cases,
// and from the first weapon it takes the last without regard to ownership.
INSTANTIATE_TEST_SUITE_P(
    Handler, Stepping,
    ::testing::Values(
        SwitchStepCase{"SkipsAnUnownedWeapon", {true, false, true}, 0, Ask::NextButton, 2, 1, 0, 0},
        SwitchStepCase{"WrapsFromTheLastToTheFirst", {true, true, true}, 2, Ask::NextButton, 0, 0, 0, 1},
        SwitchStepCase{"OnlyTheCurrentOwnedRedrawsIt", {false, true, false}, 1, Ask::NextButton, 1, 1, 1, 0},
        SwitchStepCase{"PreviousButtonStepsForward", {true, true, true}, 1, Ask::PreviousButton, 2, 0, 0, 1},
        SwitchStepCase{"WheelUpStepsForward", {true, true, true}, 1, Ask::WheelUp, 2, 0, 0, 1},
        SwitchStepCase{"WheelDownFromFirstTakesLastEvenUnowned", {true, true, false}, 0, Ask::WheelDown, 2, 0, 0, 0},
        SwitchStepCase{"WheelDownStepsBack", {true, true, true}, 2, Ask::WheelDown, 1, 0, 0, 0},
        SwitchStepCase{"NoneOwnedGivesUpAfterTwentySteps", {false, false, false}, 0, Ask::NextButton, 0, 1, 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandlerTest, SlotCallsHolsterOrDrawWithoutTheOtherHalf) {
  Arm({{"Pistol"}, {"Rifle"}}, 0.25f);
  const Vector3 held = weapons[0]->transform()->localPosition();
  handler->UnequipCurrentWeapon(0);
  EXPECT_TRUE(Motion(0)->_equipSway.isEquipSway);
  // 20 frames are about 0.33 s, longer than the 0.25 s holster.
  rt.RunFrames(20);
  EXPECT_FALSE(Active(0));
  EXPECT_FALSE(Active(1));
  // The position is back at the hold pose once the weapon is hidden, but the rotation checked next
  // is still turned away.
  EXPECT_EQ(weapons[0]->transform()->localPosition(), held);
  const Quaternion away = Quaternion::Euler(40, 0, 0);  // held at identity, then turned by the offset
  EXPECT_LT(Quaternion::Angle(weapons[0]->transform()->localRotation(), away), 0.5f);

  handler->EquipCurrentWeapon(0);
  // A direct draw activates the weapon within the call, without a holster or a delay before it.
  EXPECT_TRUE(Active(0));
  EXPECT_TRUE(Motion(0)->_equipSway.isEquipSway);
  EXPECT_FALSE(Active(1));
  rt.RunFrames(20);
  EXPECT_FALSE(Motion(0)->_equipSway.isEquipSway);
  EXPECT_LT(Quaternion::Angle(weapons[0]->transform()->localRotation(), Quaternion::identity()), 0.5f);

  handler->EquipWeapon(0, 5);  // a bad id changes nothing
  EXPECT_TRUE(Log::Contains("no weapon with id 5"));
  // The valid weapon 0 is not holstered either, so a bad target id leaves the weapon in hand where
  // it is.
  EXPECT_FALSE(Motion(0)->_equipSway.isEquipSway);
}

TEST_F(HandlerTest, AddedWeaponIsNumberedPlacedAndHiddenWhileTheOneInHandStays) {
  Arm({{"Pistol"}, {"Rifle", false}});
  // Made after start-up has finished, so only OnWeaponAdded can number, place and hide it.
  engine::GameObject* shotgun = MakeWeapon({"Shotgun", true});
  Korvane::WeaponClassification entry;
  entry.WeaponObject = shotgun->transform();
  // Deliberately opposite to the component's owned flag, so that a copy of that flag would show up
  // below.
  entry.isAvailable = false;
  handler->Weapons.push_back(entry);
  handler->OnWeaponAdded();

  // Taken after the push, which may move the entries and would invalidate an earlier reference.
  const Korvane::WeaponClassification& added = handler->Weapons[2];
  EXPECT_EQ(added.Weapon_ID, 2);
  EXPECT_EQ(added.WeaponName, "Shotgun");
  EXPECT_FALSE(added.isAvailable);  // owned flags are not copied here
  EXPECT_EQ(shotgun->GetComponent<Korvane::WeaponShooter>()->Weapon_ID, 2);
  EXPECT_FALSE(shotgun->activeSelf());
  EXPECT_EQ(Motion(2)->_equipSway.myLocalPos, ScenePose(2));
  ExpectNear(shotgun->transform()->localPosition(), ScenePose(2) + Vector3(0, -0.5f, 0));
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));

  EXPECT_EQ(handler->GetWeaponID(shotgun->transform()), 2);
  // A transform that belongs to no weapon gives 0, which is also the id of the first weapon, so
  // the result alone cannot tell a caller that nothing was found.
  EXPECT_EQ(handler->GetWeaponID(camera), 0);
}

}  // namespace
}  // namespace fpstest
