/*
 * Feeds the build list a series of broken build.json files and then a good one, from a content
 * root in a temporary folder. Each broken file must leave the list empty and log a single matching
 * error, even when its other entries are fine. The content root and the list are shared by the
 * process, so the test puts both back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// A build list with one entry of the wrong kind loads nothing (no scene gets a build index from
// it), with one error naming build.json and the entry.
TEST(BuildListKinds, AWrongKindEmptiesTheListNamingTheEntry) {
  // The process id keeps test processes running side by side out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("buildlist_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    std::string json;
    // Text the log must contain, not the whole message, so a case may stop where the parser's own
    // wording begins.
    const char* error;
  } cases[] = {
      {R"({"scenes": ["scenes/A.json", [[["scenes/B.json"]]]]})", "build.json: scenes[1]: expected a string, got a list"},
      {R"({"scenes": ["scenes/A.json", {"path": "scenes/B.json", "title": 1e400}]})", "build.json: not a JSON document (number overflow"},
      {R"({"scenes": ["scenes/A.json"], "x": )" + std::string(200000, '{') + std::string(200000, '}') + "}", "build.json: not a JSON document"},
      {R"({"scenes": ["scenes/A.json", )" + std::string(300, '[') + std::string(300, ']') + "]}", "build.json: nested deeper than 256 levels"},
      {R"({"scenes": ["scenes/A.json", 7, "scenes/B.json"]})", "build.json: scenes[1]: expected a string, got a whole number"},
      {R"({"scenes": ["scenes/A.json", null]})", "build.json: scenes[1]: expected a string, got null"},
      {R"({"scenes": ["scenes/A.json", ""]})", "build.json: scenes[1]: expected a scene path"},
      {R"({"scenes": "scenes/A.json"})", "build.json: expected {\"scenes\": [paths]}"},
      {R"({"scenes": [{"title": "A"}]})", "build.json: scenes[0]: path: missing"},
      {R"({"scenes": [{"path": 3}]})", "build.json: scenes[0]: path: expected a string, got a whole number"},
      {R"({"scenes": [{"path": "scenes/A.json", "title": 7}]})", "build.json: scenes[0]: title: expected a string"},
  };
  ContentPaths::SetRoot(dir.string());
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Reload reads it. Opening it truncates the file, so nothing of the previous case remains.
    std::ofstream(dir / "build.json") << c.json;
    Log::Clear();
    BuildList::Reload();
    EXPECT_TRUE(BuildList::Paths().empty()) << c.json;
    // A.json is a valid entry in many of the cases, yet it must not keep an index when a neighbour
    // is wrong.
    EXPECT_EQ(BuildList::IndexOfName("A"), -1);
    EXPECT_EQ(Log::Count("build.json"), 1) << c.json;
    EXPECT_TRUE(Log::Contains(c.error)) << "wanted " << c.error;
  }
  // A good file read after the failures fills the list again. Indices count from 0 in file order,
  // so B gets 1.
  std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/A.json", "scenes/B.json"]})";
  BuildList::Reload();
  EXPECT_EQ(BuildList::IndexOfName("B"), 1);
  // The root must point back at the real content before the reload, and the folder goes last, once
  // nothing reads from it.
  ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
  BuildList::Reload();
  std::filesystem::remove_all(dir);
}

}  // namespace
