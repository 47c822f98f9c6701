#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Asset.h"

namespace engine {

// Shader and property values for drawing. A material from a content file is shared by every
// renderer that names it; Renderer::material() gives a renderer its own copy ("(Instance)").
//   materials/crate.json: {"shader": "Standard", "color": [1, 1, 1, 1], "mainTexture": "textures/crate.png",
//                          "floats": {"_Glossiness": 0.2}, "colors": {"_EmissionColor": [0, 0, 0, 1]},
//                          "textures": {"_BumpMap": "textures/crate_n.png"}, "renderQueue": 2000,
//                          "mainTextureScale": [4, 4], "mainTextureOffset": [0, 0]}
// The scale and offset apply to every texture of the material (main and normal map alike);
// "_Glossiness" (0..1, default 0.3) sets how tight and bright the highlight is.
class Material : public Asset {
 public:
  static constexpr const char* kKindName = "material";
  Material();
  explicit Material(std::shared_ptr<Shader> shader);
  Material(const Material& source);  // copies shader and values; the copy belongs to no file
  Material& operator=(const Material&) = delete;

  std::shared_ptr<Shader> shader;
  int renderQueue = -1;  // -1: the shader's own

  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureOffset = {0, 0};
  Vector2 mainTextureScale = {1, 1};

  bool HasProperty(const std::string& property) const;
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
  void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> t) { textures_[property] = std::move(t); }
  void CopyPropertiesFromMaterial(const Material& other);

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

  static std::shared_ptr<Material> LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                             std::string& error);
  // The material content files fall back to when none is given.
  static std::shared_ptr<Material> Default();

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
