/*
 * Keeps a terrain listed in the render world while it is enabled, which is where activeTerrain()
 * finds it, and looks up the strongest ground layer at a world point.
 */
#include "engine/render/Terrain.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(Terrain) { t.Field("terrainData", &Terrain::terrainData); }

Terrain::~Terrain() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}
void Terrain::OnEnable() { RenderWorld::Get().Add(this); }
void Terrain::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

Terrain* Terrain::activeTerrain() {
  RenderWorld* w = RenderWorld::Find();
  return w && !w->terrains().empty() ? w->terrains().front() : nullptr;
}

Vector3 Terrain::GetPosition() const { return transform() ? transform()->position() : Vector3(); }

int Terrain::DominantLayerAt(const Vector3& world) const {
  if (!terrainData) return 0;
  const Vector3 p = GetPosition();
  const TerrainData& d = *terrainData;
  // With size.x 100 and 4 cells, an offset of 60 gives 2.4, so cell 2. floor sends -0.4 to -1,
  // outside the map, where a plain cast would give cell 0.
  int x = static_cast<int>(std::floor((world.x - p.x) / d.size.x * static_cast<float>(d.alphamapWidth())));
  int y = static_cast<int>(std::floor((world.z - p.z) / d.size.z * static_cast<float>(d.alphamapHeight())));
  int best = 0;
  float bestWeight = 0.0f;
  for (int l = 0; l < d.alphamapLayers(); ++l) {
    float wgt = d.GetAlphamap(x, y, l);
    // Outside the map every weight reads 0, so nothing beats the start value and layer 0 is
    // returned.
    if (wgt > bestWeight) {
      bestWeight = wgt;
      best = l;
    }
  }
  return best;
}

}  // namespace engine
