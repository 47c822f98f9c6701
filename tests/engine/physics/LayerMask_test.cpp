/*
 * Checks how layer names, layer numbers and mask bits map to one another, and which layers may
 * touch. The LayerMask tests look up names and read mask fields from JSON, where a refused value
 * fills the error text and leaves the mask as it was. The LayerTable tests build tables from JSON,
 * text or a file path and inspect both the result and the log. A table that cannot be used is
 * replaced by the built-in one, with a single log line giving the reason. The log is shared
 * between tests, so those that inspect it clear it first.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include "engine/physics/LayerTable.h"
#include "engine/runtime/Log.h"

namespace {

using engine::LayerMask;
using engine::LayerTable;

// Reading a field requires a context that can resolve object references. A mask holds none, so
// both lookups can return null and leave the error text alone.
class NullContext : public engine::LoadContext {
 public:
  engine::GameObject* ResolveObject(const nlohmann::json&, std::string&) override { return nullptr; }
  engine::GameObject* ResolvePrefab(const std::string&, std::string&) override { return nullptr; }
};

TEST(LayerMask, ContentTableNamesTheGameLayersAndKeepsTheBuiltIns) {
  struct Case {
    int layer;
    const char* name;
  };
  for (Case c : {Case{0, "Default"}, Case{1, "TransparentFX"}, Case{2, "Ignore Raycast"}, Case{4, "Water"},
                 Case{5, "UI"}, Case{11, "Destination"}, Case{12, "ZombieSensor"}, Case{13, "AwarenessTrigger"}}) {
    // Checked in both directions, so a name that finds its number but is not given back for it
    // would fail.
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name) << c.layer;
  }
  // These layers must exist, but their numbers are not fixed here: 0 or more means found, -1 means
  // unknown.
  for (const char* name : {"Player", "Weapon", "DravikZombie", "Target", "Obstacle", "CutScene", "ShooterAISensor",
                           "EnemyDamagable", "Vehicle", "Food"})
    EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  // Layer 31 is a valid number without a name and 40 is beyond the last layer; both give an empty
  // string instead of an error.
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST(LayerMask, GetMaskSetsOneBitPerKnownName) {
  EXPECT_EQ(LayerMask::GetMask("Default"), 1);
  // Water is layer 4, so its bit is 1 << 4 = 16.
  EXPECT_EQ(LayerMask::GetMask("Default", "Water"), 1 | 16);
  // An unknown name adds no bit. Its lookup result of -1 must not be used as a shift count, and
  // the known names keep their bits.
  EXPECT_EQ(LayerMask::GetMask("Destination", "NoSuchLayer"), 1 << 11);
  EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{}), 0);
  // AwarenessTrigger is layer 13, so the mask holds that single bit and the neighbouring layer 12
  // is not in it.
  LayerMask m = LayerMask::GetMask("AwarenessTrigger");
  EXPECT_TRUE(m.Contains(13));
  EXPECT_FALSE(m.Contains(12));
  EXPECT_EQ(static_cast<int>(m), 1 << 13);
}

TEST(LayerMask, SceneFieldsReadNumbersOrNamesAndRejectTheRest) {
  NullContext ctx;
  std::string error;
  LayerMask m;
  // A number is taken as the mask itself, not as a layer: 9 sets bits 0 and 3.
  ASSERT_TRUE(engine::FieldTraits<LayerMask>::Read(m, nlohmann::json(9), ctx, error));
  EXPECT_EQ(m.value, 9);
  // A list of names becomes one bit for each: Default gives 1 and UI, layer 5, gives 32.
  ASSERT_TRUE(engine::FieldTraits<LayerMask>::Read(m, nlohmann::json::parse(R"(["Default", "UI"])"), ctx, error));
  EXPECT_EQ(m.value, 1 | 32);
  // One unknown name fails the whole list. The mask stays at 33 from the read before; a partial
  // result would have left 1, the bit for Default.
  EXPECT_FALSE(engine::FieldTraits<LayerMask>::Read(m, nlohmann::json::parse(R"(["Default", "Nope"])"), ctx, error));
  EXPECT_NE(error.find("Nope"), std::string::npos);
  // A single name must still be written as a list, so a bare string is refused.
  EXPECT_FALSE(engine::FieldTraits<LayerMask>::Read(m, nlohmann::json("Default"), ctx, error));
  EXPECT_EQ(m.value, 1 | 32);  // a failed read leaves the value alone
}

// A mask is 32 bits, written signed or unsigned; anything wider is refused, never cut to its low bits.
TEST(LayerMask, NumbersAreThirtyTwoBitMasks) {
  // The signed and unsigned spellings of one bit pattern agree: -1 and 4294967295 both set all 32
  // bits. A decimal such as 256.0 passes because its value is whole, while 2.5 does not. Cutting
  // 4294967296, which is 2 to the power 32, to its low bits would give an empty mask, so it has to
  // fail instead.
  struct Case {
    const char* json;
    bool ok;
    int value;
  } cases[] = {{"-1", true, -1},          {"4294967295", true, -1},   {"2147483648", true, static_cast<int>(0x80000000u)},
               {"-2147483648", true, static_cast<int>(0x80000000u)}, {"256.0", true, 256},
               {"4294967296", false, 0},  {"1099511627776", false, 0}, {"-2147483649", false, 0},
               {"1e30", false, 0},        {"2.5", false, 0}};
  NullContext ctx;
  for (const auto& c : cases) {
    LayerMask m;
    // No row expects 7, so finding it afterwards proves that a refused read did not write to the
    // mask.
    m.value = 7;
    std::string error;
    EXPECT_EQ(engine::FieldTraits<LayerMask>::Read(m, nlohmann::json::parse(c.json), ctx, error), c.ok) << c.json;
    EXPECT_EQ(m.value, c.ok ? c.value : 7) << c.json;
    if (!c.ok) {
      EXPECT_NE(error.find("expected a layer mask"), std::string::npos) << error;
    }
  }
}

TEST(LayerTable, ContentContactMatrixKeepsSensorsApartFromTheLevel) {
  const LayerTable& t = LayerTable::Shared();
  const int sensor = t.Number("ZombieSensor"), noise = t.Number("AwarenessTrigger"), marker = t.Number("Destination");
  // Both argument orders are checked because a contact rule belongs to the pair, not to a
  // direction.
  EXPECT_TRUE(t.Touches(sensor, noise));
  EXPECT_TRUE(t.Touches(noise, sensor));
  EXPECT_FALSE(t.Touches(sensor, 0));
  EXPECT_FALSE(t.Touches(0, sensor));
  EXPECT_FALSE(t.Touches(marker, sensor));  // the marker is reached by bodies, not by a sight sphere
  EXPECT_TRUE(t.Touches(marker, 0));
  EXPECT_FALSE(t.Touches(t.Number("UI"), 0));
  EXPECT_TRUE(t.Touches(0, 0));
}

TEST(LayerTable, AGoodFileSetsNamesThenOnlyThenIgnore) {
  engine::Log::Clear();
  // Layers can be given by name or number in the contact rules. Here layer 0 is renamed, and the
  // later rules use its new name.
  auto doc = nlohmann::json::parse(R"({
    "layers": [ {"number": 8, "name": "Player"}, {"number": 0, "name": "Ground"} ],
    "contacts": { "only": { "Player": ["Ground", 8] }, "ignore": [ ["Player", "Ground"], [0, 4] ] } })");
  LayerTable t = LayerTable::FromJson(doc, "test.json");
  EXPECT_EQ(t.Number("Player"), 8);
  EXPECT_EQ(t.Name(0), "Ground");
  // The file does not mention layer 2, so its built-in name stays.
  EXPECT_EQ(t.Name(2), "Ignore Raycast");
  // The "only" list lets layer 8 touch 0 and 8, then "ignore" takes the pair 8 and 0 away again.
  // In the other order the pair would have come back.
  EXPECT_FALSE(t.Touches(8, 0));  // "only" then "ignore"
  EXPECT_TRUE(t.Touches(8, 8));
  // Layer 9 is missing from the "only" list of layer 8, which is enough to keep them apart.
  EXPECT_FALSE(t.Touches(8, 9));
  EXPECT_FALSE(t.Touches(0, 4));
  // Ignoring 0 with 4 removes that one pair; layer 4 still touches itself.
  EXPECT_TRUE(t.Touches(4, 4));
  // A good file must load silently, without a single log line that mentions it.
  EXPECT_EQ(engine::Log::Count("test.json"), 0);
}

// One fault anywhere refuses the whole file: one error naming the file and the field, and the
// built-in table (nothing of the file) comes back.
TEST(LayerTable, AFaultyFileIsRefusedWholeNamingTheField) {
  // The second string is the start of the expected message after the file name. It gives the path
  // to the fault, with list positions counted from 0.
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"layers": [{"number": "8", "name": "Player"}]})", "layers[0].number: expected a whole number"},
      {R"({"layers": [{"number": 8, "name": 7}]})", "layers[0].name: expected a string"},
      {R"({"layers": [{"number": 8, "name": "Player"}, {"number": 40, "name": "Far"}]})", "layers[1].number: layer 40 is out of range"},
      {R"({"layers": [{"number": 8, "name": "Player"}, {"name": "NoNumber"}]})", "layers[1]: expected {"},
      {R"({"layers": [{"number": 8, "name": "Player"}, {"number": 9, "name": "Player"}]})", "layers[1].name: \"Player\" is already layer 8"},
      {R"({"layers": {"number": 8}})", "layers: expected a list"},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": []})", "contacts: expected an object"},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": {"only": {"Player": "Ground"}}})", "contacts.only.Player: expected a list"},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": {"only": {"Player": ["Unknown"]}}})", "contacts.only.Player[0]: unknown layer \"Unknown\""},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": {"only": {"Ghost": []}}})", "contacts.only.Ghost: unknown layer \"Ghost\""},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": {"ignore": [["Player"]]}})", "contacts.ignore[0]: expected a pair"},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": {"ignore": [[0, true]]}})", "contacts.ignore[0][1]: unknown layer true"},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": {"ignore": {"a": 1}}})", "contacts.ignore: expected a list"},
      {R"({"layers": [{"number": 8, "name": "Player"}], "contacts": {"only": 3}})", "contacts.only: expected an object"},
      {R"({"layers": [{"number": 8, "name": "Player"}], "layer": []})", "layer: unknown field"},
  };
  for (const auto& c : cases) {
    engine::Log::Clear();
    LayerTable t = LayerTable::FromJson(nlohmann::json::parse(c.json), "bad.json");
    // In the rows where layer 8 is well formed, this shows that good entries are dropped along
    // with the faulty one.
    EXPECT_EQ(t.Number("Player"), -1) << c.json;
    // None of the file's contact rules may be left behind: in the built-in table layers 8 and 0
    // touch.
    EXPECT_TRUE(t.Touches(8, 0)) << c.json;
    EXPECT_EQ(t.Name(5), "UI");
    EXPECT_EQ(engine::Log::Count("bad.json"), 1) << c.json;
    EXPECT_TRUE(engine::Log::Contains(std::string("Layer table bad.json: ") + c.field)) << "wanted " << c.field;
  }
}

TEST(LayerTable, ContactLayersAreNumbersFromZeroTo31) {
  // Values that would turn into a valid layer if narrowed carelessly: 1099511627776 is 2 to the
  // power 40, whose low 32 bits are 0, and 0.5 would be cut to 0.
  for (const char* number : {"32", "-1", "1099511627776", "1e30", "0.5"}) {
    engine::Log::Clear();
    // The text is inserted without quotes so that the parser sees a number, for example [[0, 32]].
    const std::string json = std::string(R"({"contacts": {"ignore": [[0, )") + number + "]]}}";
    LayerTable t = LayerTable::FromJson(nlohmann::json::parse(json), "bad.json");
    EXPECT_TRUE(t.fallback()) << number;
    EXPECT_TRUE(engine::Log::Contains("Layer table bad.json: contacts.ignore[0][1]: unknown layer")) << number;
  }
}

// Whatever makes the file unusable, the built-in table stands in and says so in one line.
TEST(LayerTable, AnUnusableFileGivesTheBuiltInTableMarkedAsTheFallback) {
  // Each row pairs the start of the reason with the text that causes it. The deep nesting row has
  // 100000 brackets, so the depth limit must stop it before recursion can exhaust the stack. 1e400
  // is too large for a double and is reported as an overflow.
  const std::pair<const char*, std::string> cases[] = {
      {"not a JSON document", "{\"layers\": ["},
      {"not a JSON document (number overflow", R"({"layers": [{"number": 1e400, "name": "Far"}]})"},
      {"nested deeper than 256 levels", "{\"layers\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
      {"layers[0].number: expected a whole number", R"({"layers": [{"number": "8", "name": "Player"}]})"},
  };
  for (const auto& [why, text] : cases) {
    engine::Log::Clear();
    // FromText covers parsing as well as checking, so broken syntax and a faulty field must end in
    // the same fallback.
    LayerTable t = LayerTable::FromText(text, "layers.json");
    EXPECT_TRUE(t.fallback()) << why;
    EXPECT_EQ(t.Name(5), "UI");
    EXPECT_EQ(engine::Log::Count("Layer table layers.json"), 1) << why;
    EXPECT_TRUE(engine::Log::Contains(std::string("Layer table layers.json: ") + why)) << why;
    EXPECT_TRUE(engine::Log::Contains("using the built-in layers")) << why;
  }
  EXPECT_FALSE(LayerTable::FromText(R"({"layers": [{"number": 8, "name": "Player"}]})", "good.json").fallback());
  // The flag records that loading failed, not what the table holds, so the built-in table asked
  // for directly does not carry it.
  EXPECT_FALSE(LayerTable::Builtin().fallback());
}

TEST(LayerTable, MissingOrBrokenFileFallsBackToBuiltIns) {
  engine::Log::Clear();
  LayerTable t = LayerTable::FromFile("/nonexistent/layers.json");
  EXPECT_EQ(t.Name(5), "UI");
  // Layers without names touch each other by default in the built-in table.
  EXPECT_TRUE(t.Touches(3, 7));
  EXPECT_TRUE(engine::Log::Contains("/nonexistent/layers.json could not be opened"));
  // An array is valid JSON, so this passes the parser and is refused for its shape.
  LayerTable u = LayerTable::FromJson(nlohmann::json::array(), "array.json");
  EXPECT_EQ(u.Name(0), "Default");
  EXPECT_TRUE(engine::Log::Contains("array.json: expected a JSON object"));
}

}  // namespace
