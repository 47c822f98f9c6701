#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/render/TerrainData.h"

namespace engine {

// A terrain placed in the world: its transform's position is the corner of terrainData.size.
class Terrain : public Behaviour {
  ENGINE_COMPONENT(Terrain, Behaviour)

 public:
  ~Terrain() override;
  std::shared_ptr<TerrainData> terrainData;

  static Terrain* activeTerrain();  // the first enabled terrain, or null
  Vector3 GetPosition() const;
  // The layer with the largest weight at a world point (the first on a tie; 0 outside).
  int DominantLayerAt(const Vector3& world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
