#pragma once
#include <vector>

#include "engine/nav/NavMeshSources.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

// Bakes one navigation tile with Recast from world-space triangles: voxelise, filter what an
// agent cannot stand on or under, erode by the agent radius, build regions, contours and convex
// polygons (6 vertices at most) with a height detail mesh, then the Detour data with the
// off-mesh links (link i gets user id i). Each stage is logged as it starts.
struct NavMeshBuilder {
  struct Result {
    unsigned char* data = nullptr;  // for dtNavMesh::init with DT_TILE_FREE_DATA
    int dataSize = 0;
    int polygons = 0;
    int gridWidth = 0, gridHeight = 0;
    float cellSize = 0.0f, cellHeight = 0.0f;
  };
  // False (after a log line naming the stage) when nothing walkable comes out.
  static bool Build(const NavMeshSources& sources, const NavMeshBuildSettings& settings, Result& out);
};

}  // namespace engine
