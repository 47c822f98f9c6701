/*
 * Loads the images that content paths name and remembers both results and failures for the current
 * runtime. Find() goes through the runtime's cache when there is a runtime and otherwise decodes
 * afresh each time. Put() also records which path each texture came from, which is how a texture
 * field can be written back as the path it was read from.
 */
#include "engine/render/TextureCache.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/io/ImageDecoder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

namespace {
// Content images are ours, not downloaded: larger caps than the decoder's defaults.
ImageDecoder::Limits ContentLimits() {
  ImageDecoder::Limits l;
  l.maxBytes = 64u * 1024u * 1024u;
  l.maxWidth = l.maxHeight = 8192;
  return l;
}

// Does the file work without touching the cache, so it serves with or without a runtime.
std::shared_ptr<Texture2D> Decode(const std::string& assetPath, std::string& error) {
  std::string full = ContentPaths::Resolve(assetPath, error);
  if (full.empty()) return nullptr;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = "cannot open " + assetPath;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto tex = ImageDecoder::Decode(bytes, why, ContentLimits());
  if (!tex) {
    error = assetPath + ": " + why;
    return nullptr;
  }
  return std::make_shared<Texture2D>(std::move(*tex));
}
}  // namespace

std::shared_ptr<Texture2D> TextureCache::Load(const std::string& assetPath, std::string& error) {
  if (auto it = loaded_.find(assetPath); it != loaded_.end()) return it->second;
  // A path that failed once is not tried again; its stored message is returned until Put()
  // supplies a texture for it.
  if (auto it = failed_.find(assetPath); it != failed_.end()) {
    error = it->second;
    return nullptr;
  }
  auto tex = Decode(assetPath, error);
  if (tex)
    Put(assetPath, tex);
  else
    failed_[assetPath] = error;
  return tex;
}

void TextureCache::Put(const std::string& assetPath, std::shared_ptr<Texture2D> texture) {
  if (!texture) return;
  // Must come before the move below, which empties texture.
  paths_[texture.get()] = assetPath;
  failed_.erase(assetPath);
  loaded_[assetPath] = std::move(texture);
}

std::shared_ptr<Texture2D> TextureCache::Find(const std::string& assetPath, std::string& error) {
  if (Runtime* rt = Runtime::Current()) return rt->System<TextureCache>().Load(assetPath, error);
  return Decode(assetPath, error);
}

std::shared_ptr<Texture2D> TextureCache::Get(const std::string& assetPath) {
  std::string error;
  auto tex = Find(assetPath, error);
  if (!tex) Log::Error("Cannot load texture \"" + assetPath + "\": " + error);
  return tex;
}

// Textures decoded without a runtime were never recorded, so their path is empty as well.
std::string TextureCache::PathOf(const Texture2D* texture) {
  Runtime* rt = Runtime::Current();
  TextureCache* c = rt ? rt->FindSystem<TextureCache>() : nullptr;
  if (!c || !texture) return {};
  auto it = c->paths_.find(texture);
  return it == c->paths_.end() ? std::string() : it->second;
}

// On failure v keeps its old value; null is a valid input that clears it.
bool FieldTraits<std::shared_ptr<Texture2D>>::Read(std::shared_ptr<Texture2D>& v, const nlohmann::json& in, LoadContext&,
                                                   std::string& error) {
  if (in.is_null()) {
    v = nullptr;
    return true;
  }
  if (!in.is_string()) {
    error = "expected a content path of a texture, got " + detail::JsonKindName(in);
    return false;
  }
  std::string why;
  auto tex = TextureCache::Find(in.get<std::string>(), why);
  if (!tex) {
    error = "cannot load texture \"" + in.get<std::string>() + "\": " + why;
    return false;
  }
  v = std::move(tex);
  return true;
}

nlohmann::json FieldTraits<std::shared_ptr<Texture2D>>::Write(const std::shared_ptr<Texture2D>& v, DumpContext&) {
  if (!v) return nullptr;
  std::string path = TextureCache::PathOf(v.get());
  if (!path.empty()) return path;
  // With no known path, a 64 x 32 texture is written as {"runtime": "64x32"}, an object that
  // cannot be mistaken for a path string.
  return nlohmann::json{{"runtime", std::to_string(v->width) + "x" + std::to_string(v->height)}};
}

}  // namespace engine
