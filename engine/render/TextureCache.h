#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/io/Texture2D.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

// Images of content files (PNG or JPEG), decoded once per runtime and shared by the materials,
// sprites, images and terrain layers that name them. Texture fields read a content path and dump
// back that path.
class TextureCache : public RuntimeSystem {
 public:
  static std::shared_ptr<Texture2D> Find(const std::string& assetPath, std::string& error);
  static std::shared_ptr<Texture2D> Get(const std::string& assetPath);  // logs a failure
  // The content path a texture came from; empty for one made in code.
  static std::string PathOf(const Texture2D* texture);
  void Put(const std::string& assetPath, std::shared_ptr<Texture2D> texture);

 private:
  std::shared_ptr<Texture2D> Load(const std::string& assetPath, std::string& error);
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> loaded_;
  std::unordered_map<std::string, std::string> failed_;
  std::unordered_map<const Texture2D*, std::string> paths_;
};

template <>
struct FieldTraits<std::shared_ptr<Texture2D>> {
  static const char* Kind() { return "texture"; }
  static bool Read(std::shared_ptr<Texture2D>& v, const nlohmann::json& in, LoadContext& ctx, std::string& error);
  static nlohmann::json Write(const std::shared_ptr<Texture2D>& v, DumpContext& ctx);
  static void Remap(std::shared_ptr<Texture2D>&, const RefRemap&) {}
};

}  // namespace engine
