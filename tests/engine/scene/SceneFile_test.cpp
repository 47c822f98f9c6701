/*
 * Loads scene files written to a temporary content folder and checks the objects, fields,
 * references and prefab instances that come out of them. The fixture writes a build list, a prefab
 * and two scenes before each test, and a test overwrites or adds files to reach its own case.
 * Loads are made at once, at the end of a frame, in the background or behind the loading screen. A
 * failed load must leave the active scene as it was. The content root, build list, recorder notes
 * and log outlive a test, so they are reset around each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/LayerTable.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StateDump.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::Recorder;

namespace {

// Scene files give the value by the name registered below, so "Angry" in the level loads as 1.
enum class Mood { Calm = 0, Angry = 1 };

// A plain record nested in a component. Reflect ties its JSON keys to its members, and a key left
// out of the file leaves the default given here.
struct Settings {
  float speed = 1.5f;
  std::vector<int> steps;
  static void Reflect(RecordBuilder<Settings>& b) { b.Field("speed", &Settings::speed).Field("steps", &Settings::steps); }
};

// Carries one field for each kind of value the loader is tested on: numbers, text, vectors, an
// enum, references, lists, a nested record and events. The failing cases name its fields in their
// expected errors.
class Sample : public Behaviour {
  ENGINE_COMPONENT(Sample, Behaviour)
 public:
  int count = 0;
  float ratio = 0.0f;
  bool flag = false;
  std::string label;
  Vector3 offset;
  Color tint;
  Mood mood = Mood::Calm;
  Ref<Transform> target;
  // Refers to a component, so the object named in the file must have a Recorder. A reference to an
  // object without one fails the load.
  Ref<Recorder> recorder;
  Ref<GameObject> prefab;
  std::vector<Ref<GameObject>> group;
  Settings settings;
  CustomEvents onDone;
  // Fires the event list from the test, and also gives the bad event cases a method that exists,
  // so that only their argument is wrong.
  void Finish() { onDone.Invoke(); }
};

}  // namespace

ENGINE_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 1})

ENGINE_REGISTER(Sample) {
  // These strings are the keys a scene file may use and the names that load errors print. A key
  // outside the list, such as "cuont", refuses the whole file.
  t.Field("count", &Sample::count)
      .Field("ratio", &Sample::ratio)
      .Field("flag", &Sample::flag)
      .Field("label", &Sample::label)
      .Field("offset", &Sample::offset)
      .Field("tint", &Sample::tint)
      .Field("mood", &Sample::mood)
      .Field("target", &Sample::target)
      .Field("recorder", &Sample::recorder)
      .Field("prefab", &Sample::prefab)
      .Field("group", &Sample::group)
      .Field("settings", &Sample::settings)
      .Field("onDone", &Sample::onDone)
      .Method("Finish", &Sample::Finish);
}

namespace {

// Gives each test a content folder and a runtime of its own. The runtime is a member, so it is
// built before SetUp and destroyed only after TearDown has removed the folder.
class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests run in parallel, or one after another, from
    // sharing a folder.
    dir = std::filesystem::temp_directory_path() / ("scenes_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    ContentPaths::SetRoot(dir.string());
    // The order sets the build indices: Menu is 0 and Level is 1.
    Write("build.json", R"({"scenes": ["scenes/Menu.json", "scenes/Level.json"]})");
    // The values here are the ones an instance must override or keep: the root's Recorder holds 4,
    // and Head sits 1.7 above its parent.
    Write("prefabs/enemy.json", R"({"objects": [
      {"id": 1, "name": "Enemy", "tag": "Enemy", "components": [{"type": "Recorder", "value": 4}]},
      {"id": 2, "name": "Head", "parent": 1, "position": [0, 1.7, 0], "components": [{"type": "Recorder"}]}]})");
    Write("scenes/Menu.json", R"({"objects": [{"id": 1, "name": "MenuRoot", "components": [{"type": "Recorder"}]}]})");
    Write("scenes/Level.json", kLevel);
    // Must follow both the new root and the writing of build.json, or the list would still
    // describe the previous content.
    BuildList::Reload();
    // Recorder notes and log lines are shared, so anything left by an earlier test is dropped
    // before this one counts its own.
    Recorder::Take();
    Log::Clear();
  }
  void TearDown() override {
    ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
    BuildList::Reload();
    std::filesystem::remove_all(dir);
  }
  // Replaces the file if it exists. The stream is a temporary, so the text is flushed and closed
  // before the call returns. The folder has to exist already, since a stream does not create one.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  // Controller refers to ids 20 and 21, which come later in the list, so references can only be
  // resolved once the objects are known. An event target may be written as {"ref": 20} or as the
  // bare id 21. Override keys name a component on the instance's root, or a child path and a
  // component, as in "Head:Recorder".
  static constexpr const char* kLevel = R"({"objects": [
    {"id": 10, "name": "Controller", "layer": 5, "components": [
      {"type": "Sample", "count": 3, "ratio": 0.25, "flag": true, "label": "hi", "offset": [1, 2, 3],
       "tint": [1, 0, 0], "mood": "Angry", "target": {"ref": 20}, "recorder": {"ref": 21, "path": "Head"},
       "prefab": {"asset": "prefabs/enemy.json"}, "group": [{"ref": 20}, {"ref": 21}, null],
       "settings": {"speed": 3, "steps": [1, 2]},
       "onDone": [{"target": {"ref": 20}, "method": "Ping"}, {"target": 21, "method": "SetActive", "arg": false}]},
      {"type": "Recorder"}]},
    {"id": 20, "name": "Marker", "parent": 10, "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Recorder", "enabled": false}]},
    {"id": 21, "prefab": "prefabs/enemy.json", "name": "Enemy_1", "position": [4, 0, 0],
     "overrides": {"Recorder": {"value": 9}, "Head:Recorder": {"value": 2}}},
    {"id": 22, "name": "Hidden", "active": false, "components": [{"type": "Recorder"}]}]})";

  Runtime rt;
  std::filesystem::path dir;
};

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesAndPrefabInstances) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  EXPECT_EQ(rt.activeScene().name, "Level");
  EXPECT_EQ(rt.activeScene().buildIndex, 1);
  GameObject* controller = ObjectOps::Find("Controller");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->layer, 5);
  auto* s = controller->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 3);
  EXPECT_FLOAT_EQ(s->ratio, 0.25f);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->label, "hi");
  EXPECT_EQ(s->offset, Vector3(1, 2, 3));
  EXPECT_EQ(s->tint, Color(1, 0, 0, 1));
  EXPECT_EQ(s->mood, Mood::Angry);
  GameObject* marker = ObjectOps::Find("Controller/Marker");
  ASSERT_NE(marker, nullptr);
  // The file names only the object with id 20. The field's type, a Ref to Transform, decides which
  // part of it is stored.
  EXPECT_EQ(s->target.Get(), marker->transform());
  EXPECT_FALSE(marker->GetComponent<Recorder>()->enabled());
  EXPECT_NEAR(marker->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  GameObject* enemy = ObjectOps::Find("Enemy_1");
  ASSERT_NE(enemy, nullptr);
  // The tag comes from the prefab while the name comes from the scene entry, so an instance
  // changes only what its entry states.
  EXPECT_EQ(enemy->tag, "Enemy");
  // The override's 9 replaces the prefab's 4.
  EXPECT_EQ(enemy->GetComponent<Recorder>()->value, 9);
  GameObject* head = enemy->transform()->Find("Head")->gameObject();
  EXPECT_EQ(head->GetComponent<Recorder>()->value, 2);
  // The reference has id 21 plus the path "Head", so it must reach the child inside this instance
  // and not the one in the prefab template.
  EXPECT_EQ(s->recorder.Get(), head->GetComponent<Recorder>());
  EXPECT_NEAR(head->transform()->position().y, 1.7f, 1e-5f);
  EXPECT_EQ(s->group.size(), 3u);
  // A null entry keeps its place as an empty reference, which is why the size is still 3.
  EXPECT_FALSE(s->group[2]);
  EXPECT_FLOAT_EQ(s->settings.speed, 3.0f);
  EXPECT_EQ(s->settings.steps, (std::vector<int>{1, 2}));
  ASSERT_TRUE(s->prefab);
  EXPECT_EQ(s->prefab->name, "Enemy");
  EXPECT_EQ(ObjectOps::FindGameObjectsWithTag("Enemy").size(), 1u) << "prefab templates are not in the scene";
  // Find passes over inactive objects, so Hidden is loaded but not found.
  EXPECT_FALSE(ObjectOps::Find("Hidden"));
  // Awake and OnEnable ran in scene order; the inactive object only later.
  EXPECT_EQ(Recorder::Only("Awake"), (std::vector<std::string>{"Controller", "Marker", "Enemy_1", "Head"}));
  Recorder::Take();
  s->Finish();
  // The events run in list order. Ping reaches Marker although its Recorder is disabled, then
  // SetActive(false) on Enemy_1 disables the parent before its child.
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"Marker.Ping", "Enemy_1.OnDisable", "Head.OnDisable"}));
  GameObject* spawned = Instantiate(s->prefab.Get(), Vector3{0, 0, 9}, Quaternion::identity());
  // The copy comes from the template, so it has the prefab's 4 and not the 9 that the scene gave
  // Enemy_1.
  EXPECT_EQ(spawned->GetComponent<Recorder>()->value, 4);
}

TEST_F(SceneFiles, StateDumpListsObjectsAndFields) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  rt.Tick();
  nlohmann::json dump = StateDump::Capture(rt);
  EXPECT_EQ(dump["scene"], "Level");
  EXPECT_EQ(dump["frame"], 1);
  // Points into dump, so it holds only while dump is neither changed nor destroyed.
  const nlohmann::json* controller = nullptr;
  for (const auto& o : dump["objects"])
    if (o["path"] == "Controller") controller = &o;
  ASSERT_NE(controller, nullptr);
  // Sample is the first component in the scene file but has index 1 in the dump, because another
  // entry stands before it.
  const auto& sample = (*controller)["components"][1];
  EXPECT_EQ(sample["type"], "Sample");
  EXPECT_EQ(sample["label"], "hi");
  // A reference to a Transform is written as the object's path, while one to another component is
  // a record whose "path" leads to its object.
  EXPECT_EQ(sample["target"], "Controller/Marker");
  EXPECT_EQ(sample["recorder"]["path"], "Enemy_1/Head");
  EXPECT_EQ(sample["onDone"][1]["method"], "SetActive");
  bool sawHidden = false;
  // Inactive objects belong in the dump too, marked by activeSelf, although Find does not return
  // them.
  for (const auto& o : dump["objects"])
    if (o["name"] == "Hidden") sawHidden = !o["activeSelf"].get<bool>();
  EXPECT_TRUE(sawHidden);
}

// One file that must be refused, with the pieces of text its error has to contain. Slots that are
// not needed hold "", which the loop skips.
struct BadCase {
  const char* what;
  std::string text;
  const char* mustMention[3];
};

TEST_F(SceneFiles, BadFilesLoadNothingAndNameFileObjectAndField) {
  // Several numbers are picked so that a careless cast would give a valid value. 4294967297 is
  // 2^32 + 1 and would wrap to 1, the id of an object that exists. 1099511627776 is 2^40 and would
  // wrap to 0, a valid layer. 1e39 fits a double but not a float, whose largest value is about
  // 3.4e38, while 1e400 does not even fit a double and is refused by the parser.
  const BadCase cases[] = {
      {"not json", "{\"objects\": [", {"scenes/Bad.json", "not a JSON document", ""}},
      {"unknown type", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "NoSuchType"}]}]})",
       {"object \"X\" (id 1)", "NoSuchType", ""}},
      {"unknown field", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "cuont": 1}]}]})",
       {"object \"X\" (id 1)", "Sample.cuont", "unknown field"}},
      {"wrong kind", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "count": "three"}]}]})",
       {"object \"X\" (id 1)", "Sample.count", "expected an integer"}},
      {"missing ref", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "target": {"ref": 99}}]}]})",
       {"object \"X\" (id 1)", "Sample.target", "missing id 99"}},
      {"unknown method",
       R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "onDone": [{"target": 1, "method": "Nope"}]}]}]})",
       {"object \"X\" (id 1)", "Sample.onDone", "no method \"Nope\""}},
      {"missing parent", R"({"objects": [{"id": 1, "name": "X", "parent": 5}]})", {"object \"X\" (id 1)", "parent", "missing id 5"}},
      {"duplicate id", R"({"objects": [{"id": 1, "name": "X"}, {"id": 1, "name": "Y"}]})", {"duplicate id 1", "", ""}},
      {"missing prefab", R"({"objects": [{"id": 1, "name": "X", "prefab": "prefabs/none.json"}]})",
       {"object \"X\" (id 1)", "prefabs/none.json", ""}},
      {"wrong component ref",
       R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "recorder": {"ref": 1}}]}]})",
       {"Sample.recorder", "has no Recorder", ""}},
      {"unknown object key", R"({"objects": [{"id": 1, "name": "X", "positon": [0, 0, 0]}]})", {"positon", "unknown", ""}},
      {"float out of range", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "ratio": 1e300}]}]})",
       {"object \"X\" (id 1)", "Sample.ratio", "expected a number that fits a float"}},
      {"position out of range", R"({"objects": [{"id": 1, "name": "X", "position": [0, 1e300, 0]}]})",
       {"object \"X\" (id 1)", "position", "expected a list of 3 numbers"}},
      {"vector field out of range", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "offset": [1e39, 0, 0]}]}]})",
       {"object \"X\" (id 1)", "Sample.offset", "fits a float"}},
      // Numbers that must not be wrapped, cast or rounded into their fields.
      {"layer beyond 64 bits of int", R"({"objects": [{"id": 1, "name": "X", "layer": 1099511627776}]})",
       {"object \"X\" (id 1)", "field \"layer\"", "from 0 to 31"}},
      {"layer 32", R"({"objects": [{"id": 1, "name": "X", "layer": 32}]})", {"object \"X\" (id 1)", "field \"layer\"", "from 0 to 31"}},
      {"layer fraction", R"({"objects": [{"id": 1, "name": "X", "layer": 1.5}]})", {"object \"X\" (id 1)", "field \"layer\"", "1.5"}},
      {"id beyond int", R"({"objects": [{"id": 4294967297, "name": "X"}]})", {"object #0", "\"id\"", "fits an int"}},
      {"parent beyond int", R"({"objects": [{"id": 1, "name": "X", "parent": 1e30}]})", {"object \"X\" (id 1)", "parent", "fits an int"}},
      {"int field beyond int", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "count": 3e9}]}]})",
       {"object \"X\" (id 1)", "Sample.count", "fits an int"}},
      {"int field fraction", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "count": 2.5}]}]})",
       {"object \"X\" (id 1)", "Sample.count", "2.5"}},
      {"int list entry beyond int",
       R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "settings": {"steps": [1, 1099511627776]}}]}]})",
       {"object \"X\" (id 1)", "Sample.settings", "fits an int"}},
      {"enum beyond int", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "mood": -1e30}]}]})",
       {"object \"X\" (id 1)", "Sample.mood", "fits an int"}},
      {"reference id beyond int", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "target": {"ref": 4294967297}}]}]})",
       {"object \"X\" (id 1)", "Sample.target", "fits an int"}},
      {"event argument beyond float",
       R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "onDone": [{"target": 1, "method": "Finish", "arg": 1e39}]}]}]})",
       {"object \"X\" (id 1)", "Sample.onDone", "fits a float"}},
      {"event argument beyond int",
       R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "onDone": [{"target": 1, "method": "Finish", "arg": 1099511627776}]}]}]})",
       {"object \"X\" (id 1)", "Sample.onDone", "fits an int"}},
      {"rotation beyond float", R"({"objects": [{"id": 1, "name": "X", "rotation": [0, -1e39, 0]}]})",
       {"object \"X\" (id 1)", "rotation", "fits a float"}},
      {"color beyond float", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "tint": [1, 1, 1e39, 1]}]}]})",
       {"object \"X\" (id 1)", "Sample.tint", ""}},
      {"infinite position", R"({"objects": [{"id": 1, "name": "X", "position": [0, 1e400, 0]}]})",
       {"not a JSON document", "number overflow parsing '1e400'", ""}},
      {"nested 200,000 deep",
       R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Sample", "label": )" + std::string(200000, '[') +
           std::string(200000, ']') + "}]}]}",
       {"scenes/Bad.json: nested deeper than 256 levels", "", ""}},
  };
  // Menu is the scene that must survive every refused load below.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  rt.Tick();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("scenes/Bad.json", c.text);
    // Drops the notes of the Menu load or the previous case, so that the check for silence covers
    // this load alone.
    Recorder::Take();
    std::string error;
    EXPECT_FALSE(SceneManager::LoadSceneNow("scenes/Bad.json", &error));
    for (const char* m : c.mustMention)
      if (*m) {
        EXPECT_NE(error.find(m), std::string::npos) << error;
      }
    EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
    EXPECT_EQ(rt.activeScene().name, "Menu");
    EXPECT_NE(ObjectOps::Find("MenuRoot"), nullptr);
    EXPECT_TRUE(Recorder::Take().empty()) << "nothing of the bad file woke up, nothing of the scene went down";
    // Most of the bad files name their object X, so finding one would mean that part of a refused
    // file had been built.
    EXPECT_EQ(ObjectOps::Find("X"), nullptr);
  }
  // The deferred form logs one line and keeps the scene.
  Log::Clear();
  // This form returns no error to the caller. The load runs during the next tick, so the log is
  // read only after it.
  SceneManager::LoadScene("scenes/Bad.json");
  rt.Tick();
  EXPECT_EQ(Log::Count("Scene load failed"), 1);
  EXPECT_EQ(rt.activeScene().name, "Menu");
  SceneManager::LoadScene("NoSuchScene");
  // Checked without a tick, because an unknown name is reported by the call itself.
  EXPECT_TRUE(Log::Contains("no scene named \"NoSuchScene\""));
  // Paths may not leave the content folder.
  std::string error;
  EXPECT_FALSE(SceneManager::LoadSceneNow("../outside.json", &error));
  EXPECT_NE(error.find("may not leave"), std::string::npos);
}

// Layer names come from layers.json; without a usable file the built-in table stands in (one log
// line from the table) and the names it lacks put objects on Default rather than refusing the scene.
TEST_F(SceneFiles, LayerNamesResolveAgainstTheTableOrItsBuiltInStandIn) {
  // The layer table is shared as well, and TearDown does not reload it. A destructor does so even
  // when an ASSERT leaves the test early, and the root is set first so that the reload reads the
  // real file.
  struct Restore {
    ~Restore() {
      ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
      LayerTable::ReloadShared();
    }
  } restore;
  Write("scenes/Layers.json", R"({"objects": [{"id": 1, "name": "Wall", "layer": "Obstacle"}, {"id": 2, "name": "Ui", "layer": "UI"}]})");

  Write("layers.json", R"({"layers": [{"number": 16, "name": "Obstacle"}]})");
  LayerTable::ReloadShared();
  ASSERT_FALSE(LayerTable::Shared().fallback());
  ASSERT_TRUE(SceneManager::LoadSceneNow("scenes/Layers.json"));
  EXPECT_EQ(ObjectOps::Find("Wall")->layer, 16);
  Write("scenes/Nowhere.json", R"({"objects": [{"id": 1, "name": "X", "layer": "Nowhere"}]})");
  std::string error;
  EXPECT_FALSE(SceneManager::LoadSceneNow("scenes/Nowhere.json", &error));
  EXPECT_NE(error.find("scenes/Nowhere.json: object \"X\" (id 1): field \"layer\""), std::string::npos) << error;
  EXPECT_NE(error.find("no layer is named \"Nowhere\""), std::string::npos) << error;

  // The number is now a string, which makes the file unusable and brings in the built-in table.
  Write("layers.json", R"({"layers": [{"number": "16", "name": "Obstacle"}]})");
  Log::Clear();
  LayerTable::ReloadShared();
  ASSERT_TRUE(LayerTable::Shared().fallback());
  ASSERT_TRUE(SceneManager::LoadSceneNow("scenes/Layers.json", &error)) << error;
  // The built-in table has no Obstacle, so Wall falls to layer 0, where the file's table had put
  // it on 16. UI is a built-in name and keeps its 5.
  EXPECT_EQ(ObjectOps::Find("Wall")->layer, 0);
  EXPECT_EQ(ObjectOps::Find("Ui")->layer, 5);
  // Two scene objects looked up their layers, but the fallback is reported once, at the reload,
  // and not for each lookup.
  EXPECT_EQ(Log::Count("Layer table"), 1);
  EXPECT_TRUE(Log::Contains("using the built-in layers"));
  // Numbers are checked against the range whatever the table.
  Write("scenes/Far.json", R"({"objects": [{"id": 1, "name": "X", "layer": 40}]})");
  // The built-in table is still in use here, and its leniency covers unknown names only: 40 is
  // refused.
  EXPECT_FALSE(SceneManager::LoadSceneNow("scenes/Far.json", &error));
  EXPECT_NE(error.find("from 0 to 31"), std::string::npos) << error;
}

TEST_F(SceneFiles, DirectLoadsHappenAtTheEndOfTheFrame) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  rt.Tick();
  SceneManager::LoadScene(1);
  // The call only books the load, so code that runs later in the same frame still sees the old
  // scene.
  EXPECT_EQ(rt.activeScene().name, "Menu");
  rt.Tick();
  EXPECT_EQ(rt.activeScene().name, "Level");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  Log::Clear();
  SceneManager::LoadScene(7);
  // The list has two scenes, so index 7 is refused when asked for, with no tick needed.
  EXPECT_TRUE(Log::Contains("no scene with build index 7"));
}

TEST_F(SceneFiles, BackgroundLoadReportsProgressAndHoldsActivation) {
  std::string big = R"({"objects": [)";
  // Writes ids 1 to 1000, since a repeated id would refuse the file. The comma goes before each
  // entry except the first.
  for (int i = 0; i < 1000; ++i) big += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i + 1) + R"(, "name": "O"})";
  big += "]}";
  Write("scenes/Level.json", big);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  auto op = SceneManager::LoadSceneAsync("Level");
  // Has to be set before the first tick, or the scene could become active as soon as it is ready.
  op->allowSceneActivation = false;
  float last = -1;
  int frames = 0;
  // A held load waits at 0.9 or above without finishing. The limit of 100 frames turns a stuck
  // load into a failed check instead of an endless loop.
  while (op->progress() < 0.9f && frames < 100) {
    rt.Tick();
    // Progress may pause but never go back. Starting last at -1 lets the first reading pass
    // whatever it is.
    EXPECT_GE(op->progress(), last);
    last = op->progress();
    ++frames;
  }
  EXPECT_GT(frames, 3) << "the build is spread over frames";
  // Extra frames show that the finished build stays waiting, and does not merely need one more
  // tick.
  rt.RunFrames(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(rt.activeScene().name, "Menu") << "activation is held";
  op->allowSceneActivation = true;
  // One tick is enough once the hold is lifted, as the objects are already built.
  rt.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(rt.activeScene().name, "Level");
  // Exactly the 1000 objects of the file, so nothing of Menu remains in the count.
  EXPECT_EQ(rt.activeScene().objectCount(), 1000u);
}

TEST_F(SceneFiles, LoadingScreenShowsProgressUntilTheSceneIsActive) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  auto op = LoadingScreen::Load("Level");
  EXPECT_TRUE(LoadingScreen::IsShowing());
  EXPECT_EQ(LoadingScreen::SceneName(), "Level");
  int frames = 0;
  // The screen closes by itself when the scene is active, so the test only has to tick. The frame
  // limit keeps a stuck load from hanging it.
  while (LoadingScreen::IsShowing() && frames < 100) {
    rt.Tick();
    ++frames;
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(rt.activeScene().name, "Level");
  EXPECT_TRUE(Log::Contains("Loading screen: Level 100%"));
  EXPECT_FALSE(LoadingScreen::IsShowing());
  auto bad = LoadingScreen::Load("Nowhere");
  // An unknown scene fails inside the call, and the screen must not stay up for a load that will
  // never finish.
  EXPECT_TRUE(bad->failed());
  EXPECT_FALSE(LoadingScreen::IsShowing());
}

TEST_F(SceneFiles, BuildListEntriesMayCarryTheTitlePlayersSee) {
  // A plain path and a record with a title may stand in the same list, and both take an index by
  // position.
  Write("build.json", R"({"scenes": ["scenes/Menu.json", {"path": "scenes/Level.json", "title": "THE DOCKS"}]})");
  BuildList::Reload();
  ASSERT_EQ(BuildList::Paths().size(), 2u);
  EXPECT_EQ(BuildList::IndexOfName("Level"), 1);
  EXPECT_EQ(BuildList::TitleOf(0), "Menu") << "no title: the scene name";
  EXPECT_EQ(BuildList::TitleOf(1), "THE DOCKS");
  // An index past the end gives an empty title, not an error.
  EXPECT_EQ(BuildList::TitleOf(5), "");
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  LoadingScreen::Load("Level");
  // The scene name stays the file's own name, which loading and lookups use. Only Title gives the
  // text meant for players.
  EXPECT_EQ(LoadingScreen::SceneName(), "Level");
  EXPECT_EQ(LoadingScreen::Title(), "THE DOCKS");
  // The first load has to finish before the next one is asked for, so the titles of the two do not
  // mix.
  for (int frames = 0; LoadingScreen::IsShowing() && frames < 100; ++frames) rt.Tick();
  EXPECT_EQ(rt.activeScene().name, "Level");
  LoadingScreen::Load("scenes/Menu.json");
  EXPECT_EQ(LoadingScreen::Title(), "Menu") << "asked by path, a scene of the list still has its title";
}

}  // namespace
