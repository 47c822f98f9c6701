/*
 * Holds the layer weights of a terrain in one flat array and loads them from a JSON asset. Weights
 * lie row by row, with a cell's layers side by side, so the number of layers is part of every
 * index. The loader therefore reads the layers first, then sizes the map, then fills in the
 * weights. A rejected field ends the load with null and an error that starts with the asset path.
 */
#include "engine/render/TerrainData.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/JsonRead.h"

namespace engine {

// Old weights are discarded, not resampled. Sizes below 1 become 1, and a terrain without layers
// still gets one weight per cell. terrainLayers must already have its final length, as the array
// is laid out for the count at this moment.
void TerrainData::SetAlphamapResolution(int width, int height) {
  alphamapWidth_ = std::max(1, width);
  alphamapHeight_ = std::max(1, height);
  const size_t layers = std::max<size_t>(1, terrainLayers.size());
  weights_.assign(static_cast<size_t>(alphamapWidth_) * static_cast<size_t>(alphamapHeight_) * layers, 0.0f);
  // Steps from cell to cell: with 2 layers this sets indices 0, 2, 4 and so on.
  for (size_t i = 0; i < weights_.size(); i += layers) weights_[i] = 1.0f;
}

float TerrainData::GetAlphamap(int x, int y, int layer) const {
  const int layers = std::max(1, alphamapLayers());
  if (x < 0 || y < 0 || x >= alphamapWidth_ || y >= alphamapHeight_ || layer < 0 || layer >= layers) return 0.0f;
  // In a 4 x 4 map with 2 layers, cell (1, 2) layer 1 is at (2 * 4 + 1) * 2 + 1 = 19.
  return weights_[(static_cast<size_t>(y) * static_cast<size_t>(alphamapWidth_) + static_cast<size_t>(x)) * static_cast<size_t>(layers) +
                  static_cast<size_t>(layer)];
}

// Writes out of range are ignored. The other layers of the cell are not rescaled, so the sum of
// its weights is up to the caller.
void TerrainData::SetAlphamap(int x, int y, int layer, float weight) {
  const int layers = std::max(1, alphamapLayers());
  if (x < 0 || y < 0 || x >= alphamapWidth_ || y >= alphamapHeight_ || layer < 0 || layer >= layers) return;
  weights_[(static_cast<size_t>(y) * static_cast<size_t>(alphamapWidth_) + static_cast<size_t>(x)) * static_cast<size_t>(layers) +
           static_cast<size_t>(layer)] = weight;
}

// The block may hang over the edge of the map; cells out there read 0. A negative width or height
// gives an empty block.
TerrainData::Block TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
  Block b;
  b.width = std::max(0, width);
  b.height = std::max(0, height);
  b.layers = std::max(1, alphamapLayers());
  b.values.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * static_cast<size_t>(b.layers));
  size_t i = 0;
  for (int yy = 0; yy < b.height; ++yy)
    for (int xx = 0; xx < b.width; ++xx)
      for (int l = 0; l < b.layers; ++l) b.values[i++] = GetAlphamap(x + xx, y + yy, l);
  return b;
}

std::shared_ptr<TerrainData> TerrainData::LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                                    std::string& error) {
  nlohmann::json doc;
  if (!ReadJsonAsset(fullPath, assetPath, doc, error)) return nullptr;
  if (!doc.is_object()) {
    error = assetPath + ": not a JSON object";
    return nullptr;
  }
  auto d = std::make_shared<TerrainData>();
  // The extension stays: "terrains/field.json" is named "field.json".
  d->name = assetPath.substr(assetPath.find_last_of('/') + 1);
  if (doc.contains("size")) {
    float s[3];
    std::string why;
    if (!JsonRead::Floats(doc["size"], s, 3, why)) {
      error = assetPath + ": size: expected [x, y, z]";
      return nullptr;
    }
    d->size = {s[0], s[1], s[2]};
  }
  if (doc.contains("layers")) {
    if (!doc["layers"].is_array()) {
      error = assetPath + ": layers: expected a list";
      return nullptr;
    }
    for (size_t i = 0; i < doc["layers"].size(); ++i) {
      const auto& l = doc["layers"][i];
      TerrainLayer layer;
      if (l.is_object() && l.contains("diffuseTexture") && l["diffuseTexture"].is_string()) {
        std::string why;
        layer.diffuseTexture = TextureCache::Find(l["diffuseTexture"].get<std::string>(), why);
        if (!layer.diffuseTexture) {
          error = assetPath + ": layers[" + std::to_string(i) + "]: " + why;
          return nullptr;
        }
      } else {
        error = assetPath + ": layers[" + std::to_string(i) + "]: expected {\"diffuseTexture\": path}";
        return nullptr;
      }
      d->terrainLayers.push_back(layer);
    }
  }
  int w = 1, h = 1;
  for (auto [key, out] : {std::pair<const char*, int*>{"alphamapWidth", &w}, {"alphamapHeight", &h}}) {
    std::string why;
    if (!JsonRead::Optional(doc, key, *out, why)) {
      error = assetPath + ": " + key + ": " + why;
      return nullptr;
    }
  }
  // Checked before the map is allocated, which limits it to 16,777,216 cells.
  if (w < 1 || h < 1 || w > 4096 || h > 4096) {
    error = assetPath + ": alphamap size must be 1 to 4096 cells a side";
    return nullptr;
  }
  d->SetAlphamapResolution(w, h);
  if (doc.contains("weights")) {
    const auto& wts = doc["weights"];
    const size_t layers = std::max<size_t>(1, d->terrainLayers.size());
    // The count must match exactly, because the loop below uses the JSON index directly in
    // weights_. A 4 x 4 map with 2 layers needs 32 numbers.
    if (!wts.is_array() || wts.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * layers) {
      error = assetPath + ": weights: expected " + std::to_string(static_cast<size_t>(w) * static_cast<size_t>(h) * layers) +
              " numbers (cells x layers)";
      return nullptr;
    }
    for (size_t i = 0; i < wts.size(); ++i) {
      std::string why;
      if (!JsonRead::Get(wts[i], d->weights_[i], why)) {
        error = assetPath + ": weights[" + std::to_string(i) + "]: " + why;
        return nullptr;
      }
    }
  }
  return d;
}

}  // namespace engine
