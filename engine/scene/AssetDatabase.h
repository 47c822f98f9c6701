#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

// Content files (scenes, prefabs, controllers, sounds) live under one content folder; asset paths
// are relative to it and can never leave it.
class ContentPaths {
 public:
  static const std::string& Root();
  static void SetRoot(const std::string& dir);
  // Full path of a relative asset path, or empty with an error for absolute paths and "..".
  static std::string Resolve(const std::string& assetPath, std::string& error);
  static bool ReadText(const std::string& assetPath, std::string& text, std::string& error);
  // An absolute file path is read as it is; anything else is an asset path.
  static bool ReadFileOrAsset(const std::string& path, std::string& text, std::string& error);
};

// Prefab templates, loaded once per runtime from their files and kept in a scene that is never
// live, so templates run no code and are never found by scene searches.
class AssetDatabase : public RuntimeSystem {
 public:
  AssetDatabase();
  ~AssetDatabase() override;
  static AssetDatabase& Get();

  // The template root of a prefab file, or null with an error naming the file and the fault.
  GameObject* LoadPrefab(const std::string& assetPath, std::string& error);
  // Like LoadPrefab, but logs the error.
  static GameObject* Prefab(const std::string& assetPath);
  Scene& templates() { return *templates_; }

 private:
  std::unique_ptr<Scene> templates_;
  std::map<std::string, Ref<GameObject>> prefabs_;
  std::vector<std::string> loading_;  // to refuse a prefab that contains itself
};

}  // namespace engine
