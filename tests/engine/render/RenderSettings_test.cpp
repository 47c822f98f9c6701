/*
 * Checks which RenderSettings component is in force and how scene files fill one in. Current()
 * picks the first active component or falls back to a default object, and the tests compare
 * addresses to see which was returned. No frame is ticked, so changes must take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Scene.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneFile.h"

using namespace engine;

namespace {

TEST(RenderSettingsTest, TheFirstLiveOneIsUsedAndWithoutOneTheDefaults) {
  Runtime rt;
  // Kept as a reference, not a copy, because the last check compares its address to show that the
  // same default object comes back.
  const RenderSettings& defaults = RenderSettings::Current();
  EXPECT_FALSE(defaults.fog);
  auto* first = GameObject::Create("Air")->AddComponent<RenderSettings>();
  first->fog = true;
  auto* second = GameObject::Create("Other air")->AddComponent<RenderSettings>();
  EXPECT_EQ(&RenderSettings::Current(), first);
  // Deactivating the object is enough to pass the role to the second component; the first still
  // exists.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(&RenderSettings::Current(), second);
  // The first object is still there but inactive, so with the second gone no component qualifies
  // and the defaults return.
  DestroyImmediate(second->gameObject());
  EXPECT_EQ(&RenderSettings::Current(), &defaults);
}

TEST(RenderSettingsTest, SceneFilesSetThemAndAWrongKindNamesFileObjectAndField) {
  Runtime rt;
  Scene scene("Test");
  SceneBuilder good("scenes/Air.json", scene);
  ASSERT_TRUE(good.BuildAll(R"({"objects": [{"id": 9, "name": "Render Settings", "components": [
      {"type": "RenderSettings", "fog": true, "fogColor": [0.6, 0.6, 0.7], "fogEndDistance": 90}]}]})"))
      << good.error();
  const auto* s = good.roots()[0]->GetComponent<RenderSettings>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->fog);
  EXPECT_FLOAT_EQ(s->fogEndDistance, 90.0f);
  EXPECT_FLOAT_EQ(s->fogColor.b, 0.7f);

  // Each fragment gives one field a value of the wrong kind or length, and is spliced into an
  // otherwise valid scene.
  for (const char* field : {R"("fog": "yes")", R"("fogStartDistance": "near")", R"("skyTopColor": [1, 0])"}) {
    Scene other("Bad");
    SceneBuilder bad("scenes/Bad.json", other);
    EXPECT_FALSE(bad.BuildAll(std::string(R"({"objects": [{"id": 9, "name": "Render Settings", "components": [
        {"type": "RenderSettings", )") + field + "}]}]}"));
    // Takes the text between the first two quotes. For "fog": "yes" the second quote is at index
    // 4, so 3 characters from index 1 give fog.
    const std::string name = std::string(field).substr(1, std::string(field).find('"', 1) - 1);
    EXPECT_NE(bad.error().find("scenes/Bad.json"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("Render Settings"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find(name), std::string::npos) << bad.error();
  }
}

}  // namespace
