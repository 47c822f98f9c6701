/*
 * Checks that a save record survives the trip through its JSON text and that a damaged text is
 * refused. One sample record feeds both tests. The first writes it, inspects the text as a JSON
 * document and reads it into an empty record. The second takes the same text, spoils one thing per
 * case and expects a false return, a reason with the right words and a record that still writes
 * the original text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/fps/ThrowableItem.h"
#include "game/fps/WeaponThrowable.h"
#include "game/tpkit/PlayerSaveRecord.h"

namespace {

using Korvane::PlayerSaveRecord;

// The values have to stay inside the limits the second test probes, such as health within
// 1..1000000, because each of its cases must fail for its one spoiled value alone. Two weapons and
// one throwable let the cases address the elements /PlayerWeapons/0, /PlayerWeapons/1 and
// /PlayerThrowables/0.
PlayerSaveRecord SampleSaveRecord() {
  PlayerSaveRecord r;
  r.SlotKey = "KitSlot1";
  r.PlayerCurrentHealth = 64;
  // -7.25 has an exact binary form, so the float z can be compared with the double literal in the
  // parsed text; 0.05 would not allow that.
  r.PlayerPosition = {1.5f, 0.05f, -7.25f};
  Korvane::WeaponClassification pistol;
  pistol.isAvailable = true;
  pistol.WeaponName = "Pistol";
  pistol.Ammo = 41;
  pistol.Capacity = 12;
  pistol.CurrentAmmo = 5;
  pistol.Weapon_ID = 0;
  pistol.WeaponPosition = {0.15f, -0.13f, 0.6f};
  pistol.WeaponScale = {1, 1, 1};
  // The knife leaves its object, icon and vectors unset, so the text also has to carry defaults.
  Korvane::WeaponClassification knife;
  knife.WeaponType = Korvane::WeaponType::Melee;
  knife.WeaponName = "Knife";
  knife.Ammo = 0;
  knife.Capacity = 0;
  knife.Weapon_ID = 1;
  r.PlayerWeapons = {pistol, knife};
  Korvane::Throwables grenade;
  grenade.ItemName = "Grenade";
  grenade._ThrowForce = 18.0f;
  grenade._ItemQuantity = 2;
  r.PlayerThrowables = {grenade};
  return r;
}

// The text keeps the slot's keys in their order, and reading it back gives every value again.
TEST(PlayerSaveRecord, WritesTheSlotKeysInOrderAndReadsBackEveryValue) {
  // Declared first, so it is destroyed last and outlives the records below.
  engine::Runtime rt;
  const PlayerSaveRecord saved = SampleSaveRecord();
  const std::string text = saved.ToJson();
  // Plain nlohmann::json sorts its keys, which would put SlotKey last and hide the order written;
  // ordered_json keeps the order of the text.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  // Comparing the whole list catches a missing or an extra key as well as a moved one.
  EXPECT_EQ(keys, (std::vector<std::string>{"SlotKey", "PlayerCurrentHealth", "PlayerPosition", "PlayerWeapons",
                                            "PlayerThrowables"}));
  // The sample sets no weapon object, and an unset reference is written as instance 0.
  EXPECT_EQ(doc["PlayerWeapons"][0]["WeaponObject"], nlohmann::ordered_json({{"instanceID", 0}}));
  // The type is stored as a number, with Melee as 1, so renumbering the enum would change what
  // existing slots mean.
  EXPECT_EQ(doc["PlayerWeapons"][1]["WeaponType"], 1);
  EXPECT_EQ(doc["PlayerPosition"]["z"], -7.25);

  // Starting from an empty record means the sample's values can only have come from the text.
  PlayerSaveRecord read;
  std::string reason;
  ASSERT_TRUE(read.FromJsonOverwrite(text, reason)) << reason;
  EXPECT_EQ(read.SlotKey, "KitSlot1");
  EXPECT_EQ(read.PlayerCurrentHealth, 64);
  EXPECT_EQ(read.PlayerPosition, saved.PlayerPosition);
  // Fatal on a wrong size, since the lines below index both elements.
  ASSERT_EQ(read.PlayerWeapons.size(), 2u);
  EXPECT_EQ(read.PlayerWeapons[0].WeaponName, "Pistol");
  EXPECT_EQ(read.PlayerWeapons[0].Ammo, 41);
  EXPECT_EQ(read.PlayerWeapons[0].CurrentAmmo, 5);
  EXPECT_EQ(read.PlayerWeapons[0].WeaponPosition, saved.PlayerWeapons[0].WeaponPosition);
  EXPECT_EQ(read.PlayerWeapons[1].WeaponType, Korvane::WeaponType::Melee);
  ASSERT_EQ(read.PlayerThrowables.size(), 1u);
  EXPECT_EQ(read.PlayerThrowables[0].ItemName, "Grenade");
  EXPECT_EQ(read.PlayerThrowables[0]._ItemQuantity, 2);
  EXPECT_FLOAT_EQ(read.PlayerThrowables[0]._ThrowForce, 18.0f);

  // A key the text does not hold keeps the field's value, as an overwrite does.
  PlayerSaveRecord partial = saved;
  // Health goes from 64 to 10 while the two weapons, absent from the text, remain.
  ASSERT_TRUE(partial.FromJsonOverwrite(R"({"PlayerCurrentHealth": 10})", reason)) << reason;
  EXPECT_EQ(partial.PlayerCurrentHealth, 10);
  EXPECT_EQ(partial.PlayerWeapons.size(), 2u);
}

// Bad slot texts are refused whole, with a reason naming the key, and change nothing.
TEST(PlayerSaveRecord, BadSlotTextsAreRefusedWithTheKeyAndChangeNothing) {
  engine::Runtime rt;
  // Serves twice: as the text that gets patched and as the yardstick for an unchanged record.
  const std::string good = SampleSaveRecord().ToJson();
  struct Case {
    std::string label;
    std::string text;    // the whole text, or empty to patch the good one
    std::string where;   // JSON pointer into the good text
    nlohmann::json value;
    std::string reason;  // what the reason must say
  };
  // A case with its own text ignores where and value. The blank one holds a space because an empty
  // string would select patching. 2u << 20 makes 2097152 spaces, which must be refused for their
  // length and not as bad JSON. json(65, object) is a list of 65 empty objects, and
  // 18446744073709551615 is the largest 64-bit unsigned value, too big for int64.
  const std::vector<Case> cases = {
      {"cut short", good.substr(0, good.size() / 2), "", nullptr, "not JSON"},
      {"empty", " ", "", nullptr, "not JSON"},
      {"a list", "[1, 2]", "", nullptr, "expected an object"},
      {"oversized", std::string(2u << 20, ' '), "", nullptr, "characters"},
      {"health as text", "", "/PlayerCurrentHealth", "100", "PlayerCurrentHealth: expected an integer"},
      {"health zero", "", "/PlayerCurrentHealth", 0, "PlayerCurrentHealth: expected an integer in 1..1000000"},
      {"health negative", "", "/PlayerCurrentHealth", -20, "PlayerCurrentHealth"},
      {"health huge", "", "/PlayerCurrentHealth", 1e12, "PlayerCurrentHealth"},
      {"health beyond int64", "", "/PlayerCurrentHealth", 18446744073709551615ull, "PlayerCurrentHealth"},
      {"position a list", "", "/PlayerPosition", nlohmann::json::array({1, 2, 3}), "PlayerPosition: expected an object"},
      {"position far away", "", "/PlayerPosition/y", 1e30, "PlayerPosition.y"},
      {"position not a number", "", "/PlayerPosition/x", "nan", "PlayerPosition.x: expected a number"},
      {"weapons an object", "", "/PlayerWeapons", nlohmann::json::object(), "PlayerWeapons: expected a list"},
      {"too many weapons", "", "/PlayerWeapons", nlohmann::json(65, nlohmann::json::object()), "PlayerWeapons: a list of 65"},
      {"weapon a number", "", "/PlayerWeapons/1", 7, "PlayerWeapons[1]: expected an object"},
      {"weapon type outside", "", "/PlayerWeapons/0/WeaponType", 7, "PlayerWeapons[0].WeaponType"},
      {"negative spare rounds", "", "/PlayerWeapons/0/Ammo", -1, "PlayerWeapons[0].Ammo"},
      {"fractional rounds", "", "/PlayerWeapons/0/CurrentAmmo", 2.5, "PlayerWeapons[0].CurrentAmmo: expected an integer"},
      {"long name", "", "/PlayerWeapons/0/WeaponName", std::string(300, 'x'), "PlayerWeapons[0].WeaponName"},
      {"name a number", "", "/PlayerWeapons/1/WeaponName", 3, "PlayerWeapons[1].WeaponName: expected a string"},
      {"owned flag a number", "", "/PlayerWeapons/0/isAvailable", 1, "PlayerWeapons[0].isAvailable: expected a bool"},
      {"reference with more keys", "", "/PlayerWeapons/0/WeaponObject", {{"instanceID", 3}, {"ref", 4}},
       "PlayerWeapons[0].WeaponObject: expected a reference"},
      {"reference a number", "", "/PlayerWeapons/0/UIIcon", 12, "PlayerWeapons[0].UIIcon"},
      {"scale far out", "", "/PlayerWeapons/0/WeaponScale/z", -1e300, "PlayerWeapons[0].WeaponScale.z"},
      {"throw force negative", "", "/PlayerThrowables/0/_ThrowForce", -3, "PlayerThrowables[0]._ThrowForce"},
      {"quantity as text", "", "/PlayerThrowables/0/_ItemQuantity", "3", "PlayerThrowables[0]._ItemQuantity"},
      {"throwables a string", "", "/PlayerThrowables", "Grenade", "PlayerThrowables: expected a list"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    if (text.empty()) {
      // Parsed anew for each case, so patches never add up. This json type sorts its keys, so the
      // patched text is in another order than the good one.
      nlohmann::json doc = nlohmann::json::parse(good);
      // The pointer replaces what is there: /PlayerWeapons/1 with 7 turns the knife's whole object
      // into a number, and the reason must then name PlayerWeapons[1].
      doc[nlohmann::json::json_pointer(c.where)] = c.value;
      text = doc.dump();
    }
    // A filled record, so that a field overwritten before the refusal would show in the last
    // check.
    PlayerSaveRecord r = SampleSaveRecord();
    std::string reason;
    // Non-fatal checks let the remaining cases run after one fails.
    EXPECT_FALSE(r.FromJsonOverwrite(text, reason)) << c.label;
    // A substring is enough, so a case may name just the key and leave the rest of the wording
    // open.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.label << ": " << reason;
    EXPECT_EQ(r.ToJson(), good) << c.label << ": a refused text changes nothing";
  }
}

}  // namespace
