/*
 * Stores a material's shader and its named floats, colours and textures, and builds materials from
 * JSON assets. Getters fall back to a default for names that were never set, so callers need not
 * test first. LoadAsset starts from a default material and applies one key at a time, returning
 * null with an error text at the first bad value, so a half-read material never reaches the
 * caller.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/JsonRead.h"

namespace engine {

Material::Material() : Material(Shader::Find("Standard")) {}

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
  name = "New Material";
  // Gives every new material a white "_Color" entry; copies take over the source's entries
  // instead.
  colors_["_Color"] = Color::white();
}

// The Asset base starts fresh and is not copied, so the name has to be carried over by hand.
// Textures and the shader are shared with the source, not duplicated.
Material::Material(const Material& source) : Asset() {
  name = source.name;
  CopyPropertiesFromMaterial(source);
  shader = source.shader;
  renderQueue = source.renderQueue;
}

// Replaces the property maps outright, so names set only on this material are lost. The name,
// shader and render queue stay, which is why the copy constructor sets those itself.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  floats_ = other.floats_;
  colors_ = other.colors_;
  textures_ = other.textures_;
  mainTextureOffset = other.mainTextureOffset;
  mainTextureScale = other.mainTextureScale;
}

bool Material::HasProperty(const std::string& p) const {
  // The two standard names always count as present, even when GetTexture("_MainTex") would return
  // null.
  return p == "_Color" || p == "_MainTex" || floats_.count(p) || colors_.count(p) || textures_.count(p);
}

float Material::GetFloat(const std::string& p) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& p) const {
  auto it = colors_.find(p);
  return it == colors_.end() ? Color::white() : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& p) const {
  auto it = textures_.find(p);
  return it == textures_.end() ? nullptr : it->second;
}

// Every caller gets the same instance, so changing it changes every object that uses it. Copy it
// before editing.
std::shared_ptr<Material> Material::Default() {
  static const std::shared_ptr<Material> m = [] {
    auto d = std::make_shared<Material>();
    d->name = "Default-Material";
    return d;
  }();
  return m;
}

namespace {
bool ReadColor(const nlohmann::json& j, Color& c) {
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
  float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  std::string why;
  // The length is checked before Floats runs, so at most four numbers are written into f. On
  // failure `c` is left alone.
  if (!j.is_array() || (j.size() != 3 && j.size() != 4) || !JsonRead::Floats(j, f, j.size(), why)) return false;
  c = Color(f[0], f[1], f[2], f[3]);
  return true;
}
}  // namespace

std::shared_ptr<Material> Material::LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                              std::string& error) {
  nlohmann::json doc;
  if (!ReadJsonAsset(fullPath, assetPath, doc, error)) return nullptr;
  if (!doc.is_object()) {
    error = assetPath + ": not a JSON object";
    return nullptr;
  }
  // Keys missing from the file keep the values of this default material, such as the Standard
  // shader and white colour.
  auto m = std::make_shared<Material>();
  m->name = AssetStem(assetPath);
  // The return value tells success from failure, not whether there is a texture: null in the file
  // succeeds and leaves `out` empty, while a path that cannot be found fails with the reason.
  auto texture = [&](const nlohmann::json& v, const std::string& key, std::shared_ptr<Texture2D>& out) {
    if (v.is_null()) return true;
    if (!v.is_string()) {
      error = assetPath + ": " + key + ": expected a texture path";
      return false;
    }
    std::string why;
    out = TextureCache::Find(v.get<std::string>(), why);
    if (!out) error = assetPath + ": " + key + ": " + why;
    return out != nullptr;
  };
  // nlohmann's default object visits keys in sorted order, not file order, so "color" is applied
  // before "colors" and "mainTexture" before "textures".
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& k = it.key();
    const auto& v = it.value();
    if (k == "shader") {
      if (!v.is_string()) {
        error = assetPath + ": shader: expected a name";
        return nullptr;
      }
      m->shader = Shader::Find(v.get<std::string>());
    } else if (k == "color") {
      Color c;
      if (!ReadColor(v, c)) {
        error = assetPath + ": color: expected [r, g, b] or [r, g, b, a]";
        return nullptr;
      }
      m->SetColor(c);
    } else if (k == "mainTexture") {
      std::shared_ptr<Texture2D> t;
      if (!texture(v, k, t)) return nullptr;
      m->SetMainTexture(t);
    } else if (k == "mainTextureScale" || k == "mainTextureOffset") {
      float f[2] = {0.0f, 0.0f};
      std::string why;
      if (!JsonRead::Floats(v, f, 2, why)) {
        error = assetPath + ": " + k + ": " + why;
        return nullptr;
      }
      (k == "mainTextureScale" ? m->mainTextureScale : m->mainTextureOffset) = {f[0], f[1]};
    } else if (k == "renderQueue") {
      std::string why;
      // Reads straight into the material; that is fine on failure because the whole material is
      // then dropped.
      if (!JsonRead::Get(v, m->renderQueue, why)) {
        error = assetPath + ": renderQueue: " + why;
        return nullptr;
      }
    } else if ((k == "floats" || k == "colors" || k == "textures") && !v.is_object()) {
      // Has to come before the three branches below: they call key() on their iterators, which
      // nlohmann allows only for objects and otherwise throws.
      error = assetPath + ": " + k + ": expected an object of named values, got " + JsonRead::KindOf(v);
      return nullptr;
    } else if (k == "floats") {
      for (auto f = v.begin(); f != v.end(); ++f) {
        float value = 0.0f;
        std::string why;
        if (!JsonRead::Get(f.value(), value, why)) {
          error = assetPath + ": floats." + f.key() + ": " + why;
          return nullptr;
        }
        m->SetFloat(f.key(), value);
      }
    } else if (k == "colors") {
      for (auto f = v.begin(); f != v.end(); ++f) {
        Color c;
        if (!ReadColor(f.value(), c)) {
          error = assetPath + ": colors." + f.key() + ": expected [r, g, b] or [r, g, b, a]";
          return nullptr;
        }
        m->SetColor(f.key(), c);
      }
    } else if (k == "textures") {
      for (auto f = v.begin(); f != v.end(); ++f) {
        std::shared_ptr<Texture2D> t;
        // Passes the full key, so a bad entry is reported as "textures._MainTex" and not just
        // "textures".
        if (!texture(f.value(), "textures." + f.key(), t)) return nullptr;
        m->SetTexture(f.key(), t);
      }
    } else {
      // A misspelt key such as "colour" fails the load instead of being silently ignored, so every
      // new field needs its own branch above.
      error = assetPath + ": unknown field \"" + k + "\"";
      return nullptr;
    }
  }
  return m;
}

}  // namespace engine
