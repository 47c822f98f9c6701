#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Asset.h"

namespace engine {

struct TerrainLayer {
  std::shared_ptr<Texture2D> diffuseTexture;
  Vector2 tileSize{15, 15};
};

// Layer weights of a terrain: an alphamap of alphamapWidth x alphamapHeight cells, each with one
// weight per layer. Cell (x, y) covers the terrain's x and z from its corner.
//   terrains/field.json: {"size": [100, 20, 100], "alphamapWidth": 4, "alphamapHeight": 4,
//                         "layers": [{"diffuseTexture": "textures/grass.png"}, {"diffuseTexture": "textures/mud.png"}],
//                         "weights": [1, 0,  1, 0,  ...]}   (row by row from z = 0; one value per layer)
class TerrainData : public Asset {
 public:
  static constexpr const char* kKindName = "terrain data";
  Vector3 size{1000, 600, 1000};
  int alphamapWidth() const { return alphamapWidth_; }
  int alphamapHeight() const { return alphamapHeight_; }
  int alphamapLayers() const { return static_cast<int>(terrainLayers.size()); }
  std::vector<TerrainLayer> terrainLayers;

  // Resizes the alphamap; every cell starts fully on layer 0.
  void SetAlphamapResolution(int width, int height);
  float GetAlphamap(int x, int y, int layer) const;  // out of range reads 0
  void SetAlphamap(int x, int y, int layer, float weight);

  // A block of cells as [y][x][layer], flattened: value(y, x, layer).
  struct Block {
    int width = 0, height = 0, layers = 0;
    std::vector<float> values;
    float value(int y, int x, int layer) const {
      return values[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * static_cast<size_t>(layers) +
                    static_cast<size_t>(layer)];
    }
  };
  Block GetAlphamaps(int x, int y, int width, int height) const;

  static std::shared_ptr<TerrainData> LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                                std::string& error);

 private:
  int alphamapWidth_ = 1, alphamapHeight_ = 1;
  std::vector<float> weights_{1.0f};
};

}  // namespace engine
