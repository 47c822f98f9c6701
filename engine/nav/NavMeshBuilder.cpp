/*
 * Turns collected triangles and links into one block of Detour tile data through the Recast
 * stages, each of which reads the result of the one before. Settings come in world units and are
 * converted to cells for Recast, while Detour gets the world values. Area numbers are shifted by
 * one on the way in and become flag bits on the finished polygons, which is what query filters
 * test. Any failing stage logs, returns false and lets Freers release the intermediate results.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {

namespace {

// Recast's own complaints go to our log.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) {}

 protected:
  // Warnings and progress messages from Recast are dropped; only errors pass.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Log::Error("Navigation mesh bake (Recast): " + std::string(msg, static_cast<size_t>(len)));
  }
};

void Stage(const char* what, int percent) {
  Log::Info(std::string("Navigation mesh bake: ") + what + " (" + std::to_string(percent) + "%)");
}

// Owns the intermediate Recast objects so that each early return in Build releases what exists so
// far. Null members are fine, as the Recast free functions accept them.
struct Freers {
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~Freers() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Our areas are 0..31 (1 = not walkable); Recast's walkable ids start at 1 (0 is "none").
unsigned char RecastArea(int area) {
  // Area 0 becomes 1 and area 3 becomes 4, while area 1 becomes RC_NULL_AREA, which Recast treats
  // as blocked. The shift keeps area 0 from being taken for blocked.
  area = std::clamp(area, 0, 31);
  return area == 1 ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

}  // namespace

// On success out.data belongs to the caller. On failure no data is handed over, though the grid
// figures in out may already be filled in.
bool NavMeshBuilder::Build(const NavMeshSources& src, const NavMeshBuildSettings& s, Result& out) {
  if (src.triangles.empty()) {
    Log::Error("Navigation mesh bake: no navigation geometry (no active NavigationStatic colliders); agents have no mesh");
    return false;
  }
  // Written as negated comparisons so that NaN is rejected too.
  if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f) || !(s.agentSlope > 0.0f)) {
    Log::Error("Navigation mesh bake: agent radius, height, climb and slope must be positive; nothing baked");
    return false;
  }
  BakeContext ctx;
  Freers f;
  rcConfig cfg{};
  // Unset cell sizes follow the agent: radius 0.6 gives cells of 0.2 and a cell height of 0.1. The
  // floor of 0.05 keeps a tiny radius from exploding the grid.
  cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(0.05f, s.agentRadius / 3.0f);
  cfg.ch = s.cellHeight > 0.0f ? s.cellHeight : cfg.cs * 0.5f;
  cfg.walkableSlopeAngle = std::min(s.agentSlope, 89.0f);
  // Rounding always goes against the agent: headroom and radius up, climb down. With a cell height
  // of 0.25, a height of 1.8 needs 8 cells and a climb of 0.4 allows 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  // The small subtraction stops float noise from adding a cell: with the default cell of a third
  // of the radius, a quotient just above 3 still gives 3, not 4.
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region limits are counted in cells, hence the division by the cell's area: 2 square units at
  // cell size 0.5 are 8 cells.
  cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const int nverts = static_cast<int>(src.vertices.size() / 3);
  const int ntris = src.triangleCount();
  rcCalcBounds(src.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  // Widens the bounds so the tile covers both ends of each link even where they lie beyond the
  // triangles.
  for (const auto& l : src.links)
    for (const Vector3& p : {l.start, l.end})
      for (int i = 0; i < 3; ++i) {
        cfg.bmin[i] = std::min(cfg.bmin[i], p[i] - s.agentRadius);
        cfg.bmax[i] = std::max(cfg.bmax[i], p[i] + s.agentRadius);
      }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  out.gridWidth = cfg.width;
  out.gridHeight = cfg.height;
  out.cellSize = cfg.cs;
  out.cellHeight = cfg.ch;
  Log::Info("Navigation mesh bake: " + std::to_string(src.colliderCount) + " colliders, " + std::to_string(ntris) +
            " triangles, grid " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells of " +
            std::to_string(cfg.cs).substr(0, 5) + " m");
  // Multiplied as long long because 50000 x 50000 would overflow an int. The check stands before
  // the first grid allocation; 4000 x 4000 just passes.
  if (static_cast<long long>(cfg.width) * cfg.height > 16000000LL) {
    Log::Error("Navigation mesh bake: the grid is too large (" + std::to_string(cfg.width) + " x " +
               std::to_string(cfg.height) + "); raise cellSize. Nothing baked");
    return false;
  }

  Stage("rasterizing", 10);
  f.hf = rcAllocHeightfield();
  if (!f.hf || !rcCreateHeightfield(&ctx, *f.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Error("Navigation mesh bake: could not allocate the height field; nothing baked");
    return false;
  }
  std::vector<unsigned char> areas(static_cast<size_t>(ntris));
  for (int i = 0; i < ntris; ++i) areas[static_cast<size_t>(i)] = RecastArea(src.areas[static_cast<size_t>(i)]);
  // Sets triangles that are too steep to the null area, so it has to follow the area assignment,
  // which would otherwise overwrite its result.
  rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, src.vertices.data(), nverts, src.triangles.data(), ntris,
                             areas.data());
  if (!rcRasterizeTriangles(&ctx, src.vertices.data(), nverts, src.triangles.data(), areas.data(), ntris, *f.hf,
                            cfg.walkableClimb)) {
    Log::Error("Navigation mesh bake: rasterizing failed; nothing baked");
    return false;
  }
  Stage("filtering", 25);
  // This filter makes low steps walkable again, so it runs before the ledge filter, whose removals
  // it could undo.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *f.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *f.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *f.hf);

  Stage("eroding by the agent radius", 40);
  f.chf = rcAllocCompactHeightfield();
  // Erosion pulls the walkable area back from walls and edges by the agent's radius, which lets
  // queries treat the agent as a point.
  if (!f.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *f.hf, *f.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *f.chf)) {
    Log::Error("Navigation mesh bake: building the compact height field failed; nothing baked");
    return false;
  }
  rcFreeHeightField(f.hf);
  // Keeps Freers from releasing the height field a second time.
  f.hf = nullptr;

  Stage("building regions", 55);
  // Regions grow from the distance field, so it must be built first. The border size is 0 because
  // the whole bake is a single tile.
  if (!rcBuildDistanceField(&ctx, *f.chf) ||
      !rcBuildRegions(&ctx, *f.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Log::Error("Navigation mesh bake: building regions failed; nothing baked");
    return false;
  }
  Stage("tracing contours", 70);
  f.cset = rcAllocContourSet();
  if (!f.cset || !rcBuildContours(&ctx, *f.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *f.cset)) {
    Log::Error("Navigation mesh bake: tracing contours failed; nothing baked");
    return false;
  }
  Stage("building polygons", 80);
  f.pmesh = rcAllocPolyMesh();
  if (!f.pmesh || !rcBuildPolyMesh(&ctx, *f.cset, cfg.maxVertsPerPoly, *f.pmesh)) {
    Log::Error("Navigation mesh bake: building polygons failed; nothing baked");
    return false;
  }
  Stage("building the height detail", 90);
  f.dmesh = rcAllocPolyMeshDetail();
  if (!f.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *f.pmesh, *f.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *f.dmesh)) {
    Log::Error("Navigation mesh bake: building the height detail failed; nothing baked");
    return false;
  }
  // All stages can succeed and still leave no polygons, for instance when erosion removes every
  // surface.
  if (f.pmesh->npolys == 0) {
    Log::Error("Navigation mesh bake: no walkable surface for agents of radius " + std::to_string(s.agentRadius) +
               " m and height " + std::to_string(s.agentHeight) + " m; agents have no mesh");
    return false;
  }
  // Recast leaves the flags at zero, and a Detour filter would never accept such a polygon. Area
  // 3, stored as 4, gets bit 3, value 8. Flags have 16 bits, so areas above 15 share bit 15.
  for (int i = 0; i < f.pmesh->npolys; ++i) {
    const unsigned char a = f.pmesh->areas[i];
    const int ours = a == RC_WALKABLE_AREA ? 0 : a - 1;
    f.pmesh->flags[i] = static_cast<unsigned short>(1u << std::clamp(ours, 0, 15));
  }

  Stage("linking", 95);
  // Parallel arrays with one entry per link, except conVerts with six floats: start, then end. All
  // must grow together, as Detour reads them by the same index.
  std::vector<float> conVerts, conRad;
  std::vector<unsigned short> conFlags;
  std::vector<unsigned char> conAreas, conDir;
  std::vector<unsigned int> conIds;
  for (size_t i = 0; i < src.links.size(); ++i) {
    const auto& l = src.links[i];
    for (const Vector3& p : {l.start, l.end}) {
      conVerts.push_back(p.x);
      conVerts.push_back(p.y);
      conVerts.push_back(p.z);
    }
    conRad.push_back(std::max(s.agentRadius, cfg.cs));
    // A link marked with area 1 is baked as area 0. The others follow the polygons' scheme: area 4
    // gets flag 16 and area id 5.
    const int area = std::clamp(l.area, 0, 15) == 1 ? 0 : std::clamp(l.area, 0, 15);
    conFlags.push_back(static_cast<unsigned short>(1u << area));
    conAreas.push_back(static_cast<unsigned char>(area + 1));
    conDir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
    conIds.push_back(static_cast<unsigned int>(i));
  }
  dtNavMeshCreateParams params{};
  params.verts = f.pmesh->verts;
  params.vertCount = f.pmesh->nverts;
  params.polys = f.pmesh->polys;
  params.polyAreas = f.pmesh->areas;
  params.polyFlags = f.pmesh->flags;
  params.polyCount = f.pmesh->npolys;
  params.nvp = f.pmesh->nvp;
  params.detailMeshes = f.dmesh->meshes;
  params.detailVerts = f.dmesh->verts;
  params.detailVertsCount = f.dmesh->nverts;
  params.detailTris = f.dmesh->tris;
  params.detailTriCount = f.dmesh->ntris;
  params.offMeshConVerts = conVerts.empty() ? nullptr : conVerts.data();
  params.offMeshConRad = conRad.empty() ? nullptr : conRad.data();
  params.offMeshConFlags = conFlags.empty() ? nullptr : conFlags.data();
  params.offMeshConAreas = conAreas.empty() ? nullptr : conAreas.data();
  params.offMeshConDir = conDir.empty() ? nullptr : conDir.data();
  params.offMeshConUserID = conIds.empty() ? nullptr : conIds.data();
  params.offMeshConCount = static_cast<int>(src.links.size());
  // World units here, unlike the cell counts of the same name in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, f.pmesh->bmin);
  rcVcopy(params.bmax, f.pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.dataSize)) {
    Log::Error("Navigation mesh bake: creating the Detour data failed (" + std::to_string(f.pmesh->nverts) +
               " vertices); nothing baked");
    return false;
  }
  out.polygons = f.pmesh->npolys;
  return true;
}

}  // namespace engine
