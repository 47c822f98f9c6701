#include "engine/render/TerrainData.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

void TerrainData::SetAlphamapResolution(int width, int height) {
  alphamapWidth_ = std::max(1, width);
  alphamapHeight_ = std::max(1, height);
  const size_t layers = std::max<size_t>(1, terrainLayers.size());
  weights_.assign(static_cast<size_t>(alphamapWidth_) * static_cast<size_t>(alphamapHeight_) * layers, 0.0f);
  for (size_t i = 0; i < weights_.size(); i += layers) weights_[i] = 1.0f;
}

float TerrainData::GetAlphamap(int x, int y, int layer) const {
  const int layers = std::max(1, alphamapLayers());
  if (x < 0 || y < 0 || x >= alphamapWidth_ || y >= alphamapHeight_ || layer < 0 || layer >= layers) return 0.0f;
  return weights_[(static_cast<size_t>(y) * static_cast<size_t>(alphamapWidth_) + static_cast<size_t>(x)) * static_cast<size_t>(layers) +
                  static_cast<size_t>(layer)];
}

void TerrainData::SetAlphamap(int x, int y, int layer, float weight) {
  const int layers = std::max(1, alphamapLayers());
  if (x < 0 || y < 0 || x >= alphamapWidth_ || y >= alphamapHeight_ || layer < 0 || layer >= layers) return;
  weights_[(static_cast<size_t>(y) * static_cast<size_t>(alphamapWidth_) + static_cast<size_t>(x)) * static_cast<size_t>(layers) +
           static_cast<size_t>(layer)] = weight;
}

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
  d->name = assetPath.substr(assetPath.find_last_of('/') + 1);
  if (doc.contains("size")) {
    const auto& s = doc["size"];
    if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number()) {
      error = assetPath + ": size: expected [x, y, z]";
      return nullptr;
    }
    d->size = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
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
  int w = doc.value("alphamapWidth", 1), h = doc.value("alphamapHeight", 1);
  if (w < 1 || h < 1 || w > 4096 || h > 4096) {
    error = assetPath + ": alphamap size must be 1 to 4096 cells a side";
    return nullptr;
  }
  d->SetAlphamapResolution(w, h);
  if (doc.contains("weights")) {
    const auto& wts = doc["weights"];
    const size_t layers = std::max<size_t>(1, d->terrainLayers.size());
    if (!wts.is_array() || wts.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * layers) {
      error = assetPath + ": weights: expected " + std::to_string(static_cast<size_t>(w) * static_cast<size_t>(h) * layers) +
              " numbers (cells x layers)";
      return nullptr;
    }
    for (size_t i = 0; i < wts.size(); ++i) {
      if (!wts[i].is_number()) {
        error = assetPath + ": weights[" + std::to_string(i) + "]: expected a number";
        return nullptr;
      }
      d->weights_[i] = wts[i].get<float>();
    }
  }
  return d;
}

}  // namespace engine
