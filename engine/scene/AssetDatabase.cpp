/*
 * Turns content-relative asset paths into file text, parsed JSON and prefab templates. ReadText
 * sends a path through the checks in Resolve before any file is opened, while ReadFileOrAsset
 * reads absolute paths directly. LoadPrefab builds a file with SceneBuilder and moves its single
 * root into the shared template scene, cached by path. A build can call LoadPrefab again for
 * nested prefabs, so the list of paths being loaded is shared across that recursion.
 */
#include "engine/scene/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Asset.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneFile.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the root is ready even when another static
// initialiser asks for it.
std::string& RootStorage() {
  static std::string root = SHOOTER_CONTENT_DIR;
  return root;
}
}  // namespace

const std::string& ContentPaths::Root() { return RootStorage(); }
void ContentPaths::SetRoot(const std::string& dir) { RootStorage() = dir; }

std::string ContentPaths::Resolve(const std::string& assetPath, std::string& error) {
  if (assetPath.empty()) {
    error = "empty asset path";
    return {};
  }
  if (assetPath.front() == '/' || assetPath.find('\\') != std::string::npos) {
    error = "asset path \"" + assetPath + "\" must be relative to the content folder";
    return {};
  }
  // Compares whole segments, so "a/../b" is refused while a file named "a..b" passes.
  std::stringstream parts(assetPath);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == "..") {
      error = "asset path \"" + assetPath + "\" may not leave the content folder";
      return {};
    }
  return Root() + "/" + assetPath;
}

namespace {
bool ReadWhole(const std::string& full, const std::string& label, std::string& text, std::string& error) {
  // Binary mode keeps the bytes as they are on disk, without newline translation. An empty file
  // gives empty text and still counts as success.
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = "cannot open " + label;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}
}  // namespace

bool ReadJsonAsset(const std::string& fullPath, const std::string& assetPath, nlohmann::json& doc, std::string& error) {
  std::string text;
  if (!ReadWhole(fullPath, assetPath, text, error)) return false;
  std::string why;
  if (!JsonRead::Parse(text, doc, why)) {
    error = assetPath + ": " + why;
    return false;
  }
  return true;
}

// Cuts at the first dot, so "prefabs/door.wood.json" gives "door". Without a slash, find_last_of
// returns npos, and adding 1 wraps to 0, which keeps the whole path.
std::string AssetStem(const std::string& assetPath) {
  std::string file = assetPath.substr(assetPath.find_last_of('/') + 1);
  return file.substr(0, file.find('.'));
}

bool ContentPaths::ReadText(const std::string& assetPath, std::string& text, std::string& error) {
  std::string full = Resolve(assetPath, error);
  return !full.empty() && ReadWhole(full, assetPath, text, error);
}

bool ContentPaths::ReadFileOrAsset(const std::string& path, std::string& text, std::string& error) {
  if (!path.empty() && path.front() == '/') return ReadWhole(path, path, text, error);
  return ReadText(path, text, error);
}

AssetDatabase::AssetDatabase() : templates_(std::make_unique<Scene>("Prefabs")) {}
AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Get() { return Runtime::Get().System<AssetDatabase>(); }

GameObject* AssetDatabase::LoadPrefab(const std::string& assetPath, std::string& error) {
  auto it = prefabs_.find(assetPath);
  // An entry whose reference no longer tests true is ignored; the file is built again and the
  // entry overwritten.
  if (it != prefabs_.end() && it->second) return it->second.Get();
  // If A contains B and B contains A, the list holds A and B when A is asked for again, which
  // stops the recursion here.
  if (std::find(loading_.begin(), loading_.end(), assetPath) != loading_.end()) {
    error = "prefab " + assetPath + " contains itself";
    return nullptr;
  }
  std::string text;
  if (!ContentPaths::ReadText(assetPath, text, error)) return nullptr;
  // Build into a scratch scene first so a faulty file leaves nothing behind.
  Scene scratch("PrefabLoad");
  loading_.push_back(assetPath);
  SceneBuilder builder(assetPath, scratch);
  bool ok = builder.BuildAll(text);
  // Popped before the result is looked at, so a failed build does not leave its path marked as
  // loading.
  loading_.pop_back();
  if (!ok) {
    error = builder.error();
    return nullptr;
  }
  auto roots = builder.roots();
  if (roots.size() != 1) {
    error = assetPath + ": a prefab file needs exactly one root object, it has " + std::to_string(roots.size());
    return nullptr;
  }
  GameObject* root = roots.front();
  // The scratch scene ends with this call, so the root has to move out before returning.
  scratch.MoveRootTo(root, *templates_);
  prefabs_[assetPath] = root;
  return root;
}

GameObject* AssetDatabase::Prefab(const std::string& assetPath) {
  std::string error;
  GameObject* go = Get().LoadPrefab(assetPath, error);
  if (!go) Log::Error("Prefab load failed: " + error);
  return go;
}

}  // namespace engine
