/*
 * Owns one Detour mesh with its query and drives the agents that walk on it. Bake builds a new
 * mesh beside the old one and swaps it in through Clear only once every step has succeeded, then
 * tells the agents. links_, linkPolys_ and linkActivated_ run in parallel by link index and must
 * be resized together. Each frame OnAnimate first applies link switches to the polygon flags, then
 * steps the agents, which may be added or removed while the pass runs.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
constexpr int kQueryNodes = 4096;
}

NavSystem::NavSystem() {
  std::fill(std::begin(areaCosts_), std::end(areaCosts_), 1.0f);
  areaCosts_[2] = 2.0f;  // jumping costs more than walking
}

NavSystem::~NavSystem() {
  // Agents keep a raw pointer back here, so one that outlives the system must find null.
  for (NavMeshAgent* a : agents_) a->system_ = nullptr;
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

NavSystem& NavSystem::Get() { return Runtime::Get().System<NavSystem>(); }

NavSystem* NavSystem::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<NavSystem>() : nullptr;
}

void NavSystem::Clear() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
  links_.clear();
  linkPolys_.clear();
  linkActivated_.clear();
  polygons_ = 0;
  // A polygon ref of the old mesh can also decode on the next one, so holders of a path need this
  // counter to tell that it is stale.
  ++generation_;
}

bool NavSystem::Bake(const NavMeshBuildSettings& settings) {
  const auto start = std::chrono::steady_clock::now();
  Runtime& rt = Runtime::Get();
  NavMeshSources sources = NavMeshSources::Collect(rt.loadedScenes());
  NavMeshBuilder::Result result;
  if (!NavMeshBuilder::Build(sources, settings, result)) return false;
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!mesh || !query || dtStatusFailed(mesh->init(result.data, result.dataSize, DT_TILE_FREE_DATA))) {
    dtFree(result.data);  // a mesh that refused the tile does not own it
    dtFreeNavMesh(mesh);
    dtFreeNavMeshQuery(query);
    Log::Error("Navigation mesh bake: Detour refused the baked data; the previous mesh stays");
    return false;
  }
  if (dtStatusFailed(query->init(mesh, kQueryNodes))) {
    // The mesh took over the tile data through DT_TILE_FREE_DATA, so this also frees result.data;
    // a dtFree here would free it twice.
    dtFreeNavMesh(mesh);
    dtFreeNavMeshQuery(query);
    Log::Error("Navigation mesh bake: could not make the path query; the previous mesh stays");
    return false;
  }
  Clear();
  mesh_ = mesh;
  query_ = query;
  links_ = std::move(sources.links);
  settings_ = settings;
  polygons_ = result.polygons;
  linkPolys_.assign(links_.size(), 0);
  // Starts as on, so the SyncLinks call below clears flags only for links that are switched off
  // now.
  linkActivated_.assign(links_.size(), 1);
  if (const dtMeshTile* tile = mesh_->getTileAt(0, 0, 0); tile && tile->header)
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
      // userId is the link's index in links_; the tile's base ref combined with con.poly gives the
      // full polygon ref. A link with no connection in the tile keeps 0, which SyncLinks skips.
      const dtOffMeshConnection& con = tile->offMeshCons[i];
      if (con.userId < linkPolys_.size()) linkPolys_[con.userId] = mesh_->getPolyRefBase(tile) | con.poly;
    }
  SyncLinks();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char text[160];
  std::snprintf(text, sizeof text, "Navigation mesh baked: %d polygons, %d off-mesh links in %.1f ms", polygons_,
                static_cast<int>(links_.size()), ms);
  Log::Info(text);
  // Agents re-place themselves on the new mesh.
  for (NavMeshAgent* a : agents_) a->OnMeshChanged();
  return true;
}

// Rewrites and returns one shared filter, so a later call changes what an earlier caller still
// holds. Mask 5 admits polygons flagged for areas 0 and 2; -1 becomes 0xffff, all sixteen flag
// bits. Area i is priced as Detour area i + 1.
const dtQueryFilter& NavSystem::Filter(int areaMask) {
  filter_.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter_.setExcludeFlags(0);
  for (int i = 0; i < 16; ++i) filter_.setAreaCost(i + 1, areaCosts_[i]);
  return filter_;
}

void NavSystem::SetAreaCost(int area, float cost) {
  // Costs below 1 are raised because Detour's search estimates the remaining way by straight-line
  // distance; a cheaper area would make that estimate too high to find the cheapest path reliably.
  if (area >= 0 && area < 32) areaCosts_[area] = std::max(cost, 1.0f);
}

float NavSystem::AreaCost(int area) const { return area >= 0 && area < 32 ? areaCosts_[area] : 1.0f; }

void NavSystem::Extents(float* out) const {
  const float r = std::max(settings_.agentRadius, 0.1f);
  out[0] = out[2] = std::max(2.0f * r, 1.0f);
  out[1] = std::max(settings_.agentHeight, 1.0f);
}

bool NavSystem::Nearest(const float* p, const float* halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                        float* nearest) const {
  ref = 0;
  if (!query_) return false;
  if (dtStatusFailed(query_->findNearestPoly(p, halfExtents, &filter, &ref, nearest))) return false;
  // Detour reports success with a zero ref when the box holds no matching polygon.
  return ref != 0;
}

void NavSystem::AddAgent(NavMeshAgent* a) {
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
  a->system_ = this;
}

void NavSystem::RemoveAgent(NavMeshAgent* a) {
  auto it = std::find(agents_.begin(), agents_.end(), a);
  if (it == agents_.end()) return;
  // Erasing now would shift the next agent into this slot, and the running loop would skip it.
  if (stepping_)
    *it = nullptr;  // compacted after the pass
  else
    agents_.erase(it);
  a->system_ = nullptr;
}

void NavSystem::OnSceneActivated(Scene& scene) {
  for (GameObject* go : scene.AllObjects(false))
    if (auto* s = go->GetComponent<NavMeshSurface>(); s && s->enabled() && s->bakeOnLoad) {
      Bake(s->settings);
      return;
    }
}

// A link switched off (OffMeshLink.activated) takes its connection out of every filter.
void NavSystem::SyncLinks() {
  for (size_t i = 0; i < links_.size(); ++i) {
    const OffMeshLink* l = links_[i].component.Get();
    // A component that is gone counts as off.
    const char on = l && l->activated && l->isActiveAndEnabled() ? 1 : 0;
    if (on == linkActivated_[i] || !linkPolys_[i]) continue;
    linkActivated_[i] = on;
    // Area 1 is treated as 0, and 20 as 15. Area 2 gives flag 4; a link that is off gets 0, which
    // matches no include mask.
    const int area = std::clamp(links_[i].area, 0, 15) == 1 ? 0 : std::clamp(links_[i].area, 0, 15);
    mesh_->setPolyFlags(linkPolys_[i], on ? static_cast<unsigned short>(1u << area) : 0);
  }
}

void NavSystem::OnSceneUnloading(Scene& /*scene*/) {
  if (mesh_) Clear();
}

void NavSystem::OnAnimate() {
  // Comes before the delta-time check, so link switches are applied even while time stands still.
  if (mesh_) SyncLinks();
  const float dt = Time::deltaTime();
  if (dt <= 0.0f || agents_.empty()) return;
  stepping_ = true;
  const size_t n = agents_.size();  // agents enabled during the pass start next frame
  for (size_t i = 0; i < n; ++i)
    if (NavMeshAgent* a = agents_[i]) a->Step(dt);
  stepping_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), nullptr), agents_.end());
}

}  // namespace engine
