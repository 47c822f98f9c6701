#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeSystem.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

// Reads a JSON asset file whole; false with "cannot open <asset>" or "<asset>: not JSON".
bool ReadJsonAsset(const std::string& fullPath, const std::string& assetPath, nlohmann::json& doc, std::string& error);
// "sounds/door.wav" -> "door".
std::string AssetStem(const std::string& assetPath);

// Base of shared content (sound clips, materials, textures, sprites, animator controllers,
// animation clips). Components hold them as std::shared_ptr<Kind>; scene files name them by
// content path.
class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
  std::string path;  // content path it was loaded from; empty for assets made at run time
};

// Each kind is loaded once per runtime and path. A kind provides
//   static constexpr const char* kKindName = "audio clip";
//   static std::shared_ptr<Kind> LoadAsset(const std::string& fullPath, const std::string& assetPath,
//                                          std::string& error);
// A path that failed stays failed for the runtime, so a broken file is reported once.
template <class T>
class AssetCache : public RuntimeSystem {
 public:
  std::shared_ptr<T> Load(const std::string& assetPath, std::string& error) {
    if (auto it = loaded_.find(assetPath); it != loaded_.end()) return it->second;
    if (auto it = failed_.find(assetPath); it != failed_.end()) {
      error = it->second;
      return nullptr;
    }
    std::shared_ptr<T> asset = LoadUncached(assetPath, error);
    if (asset)
      loaded_[assetPath] = asset;
    else
      failed_[assetPath] = error;
    return asset;
  }

  // Registers an asset under a path (assets made in code that scene files may then name).
  void Put(const std::string& assetPath, std::shared_ptr<T> asset) {
    if (asset && asset->path.empty()) asset->path = assetPath;
    failed_.erase(assetPath);
    loaded_[assetPath] = std::move(asset);
  }
  size_t size() const { return loaded_.size(); }

  static std::shared_ptr<T> LoadUncached(const std::string& assetPath, std::string& error) {
    std::string full = ContentPaths::Resolve(assetPath, error);
    if (full.empty()) return nullptr;
    std::shared_ptr<T> asset = T::LoadAsset(full, assetPath, error);
    if (asset) asset->path = assetPath;
    return asset;
  }

  // The runtime's cache when there is one; loading without a runtime is not cached.
  static std::shared_ptr<T> Find(const std::string& assetPath, std::string& error) {
    if (Runtime* rt = Runtime::Current()) return rt->System<AssetCache<T>>().Load(assetPath, error);
    return LoadUncached(assetPath, error);
  }
  // Like Find, but logs a failure.
  static std::shared_ptr<T> Get(const std::string& assetPath) {
    std::string error;
    std::shared_ptr<T> asset = Find(assetPath, error);
    if (!asset) Log::Error(std::string("Cannot load ") + T::kKindName + " \"" + assetPath + "\": " + error);
    return asset;
  }

 private:
  std::unordered_map<std::string, std::shared_ptr<T>> loaded_;
  std::unordered_map<std::string, std::string> failed_;
};

// Asset fields: a content path string (or null) in scene files, the path again in the state
// dump ({"runtime": name} for assets made in code). Instantiate shares the asset.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static const char* Kind() { return T::kKindName; }
  static bool Read(std::shared_ptr<T>& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    if (in.is_null()) {
      v = nullptr;
      return true;
    }
    if (!in.is_string()) {
      error = std::string("expected a content path of a ") + T::kKindName + ", got " + detail::JsonKindName(in);
      return false;
    }
    std::string why;
    std::shared_ptr<T> asset = AssetCache<T>::Find(in.get<std::string>(), why);
    if (!asset) {
      error = std::string("cannot load ") + T::kKindName + " \"" + in.get<std::string>() + "\": " + why;
      return false;
    }
    v = std::move(asset);
    return true;
  }
  static nlohmann::json Write(const std::shared_ptr<T>& v, DumpContext&) {
    if (!v) return nullptr;
    if (v->path.empty()) return nlohmann::json{{"runtime", v->name}};
    return v->path;
  }
  static void Remap(std::shared_ptr<T>&, const RefRemap&) {}
};

}  // namespace engine
