#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/nav/NavMeshSources.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

class NavMeshAgent;

// The navigation of one runtime (Runtime::Current()->System<NavSystem>()): the baked Detour mesh,
// its query object, the off-mesh links and the agents.
//
// When a scene becomes active its NavMeshSurface (if any, with bakeOnLoad) bakes the mesh; when
// the active scene unloads, the mesh goes.
// Agents move once a frame in the animation step (OnAnimate: after Update, scheduled calls and
// routines, before LateUpdate), in the order they were enabled, with the frame's scaled time.
class NavSystem : public RuntimeSystem {
 public:
  NavSystem();
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  static NavSystem& Get();
  static NavSystem* Find();

  // Bakes from the loaded scenes; the old mesh stays when the bake fails.
  bool Bake(const NavMeshBuildSettings& settings);
  void Clear();
  bool hasMesh() const { return query_ != nullptr; }
  const dtNavMesh* mesh() const { return mesh_; }
  const dtNavMeshQuery* query() const { return query_; }
  // The filter for an area mask (bit i: area i).
  const dtQueryFilter& Filter(int areaMask);
  void SetAreaCost(int area, float cost);
  float AreaCost(int area) const;
  // Bumped by every bake: paths made before are stale.
  unsigned generation() const { return generation_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  int polygonCount() const { return polygons_; }
  // Search box half-extents for placing points on the mesh.
  void Extents(float* out) const;
  const NavMeshSources::Link* Link(unsigned userId) const {
    return userId < links_.size() ? &links_[userId] : nullptr;
  }
  // The point on the mesh nearest to p within the box, with its polygon; false when none.
  bool Nearest(const float* p, const float* halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
               float* nearest) const;

  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);

  void OnSceneActivated(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;  // the mesh goes with the scene it was baked from
  void OnAnimate() override;

 private:
  void SyncLinks();
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::vector<NavMeshSources::Link> links_;
  std::vector<dtPolyRef> linkPolys_;    // the connection polygon of each link
  std::vector<char> linkActivated_;     // as last applied to the polygon flags
  NavMeshBuildSettings settings_;
  int polygons_ = 0;
  unsigned generation_ = 0;
  float areaCosts_[32];
  dtQueryFilter filter_;
  std::vector<NavMeshAgent*> agents_;
  bool stepping_ = false;
};

}  // namespace engine
