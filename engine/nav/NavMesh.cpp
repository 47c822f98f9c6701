/*
 * Answers navigation queries by translating between engine vectors and Detour's float triples.
 * Each spatial query resets its output, fetches the current system through Mesh(), snaps its input
 * to the nearest polygon and only then runs the Detour call, since Detour needs a polygon
 * reference to start from. Polygon flags double as the area mask in the results.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavDetour.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {

using navdetour::FromF;
using navdetour::Horizontal;
using navdetour::kMaxPath;
using navdetour::kReachTolerance;
using navdetour::ToF;

// Null covers both no system and a system without a mesh, so callers need a single check.
NavSystem* Mesh() {
  NavSystem* s = NavSystem::Find();
  return s && s->hasMesh() ? s : nullptr;
}

// Flags start at 0, so a failed lookup reports an empty mask.
int AreaBits(const NavSystem& s, dtPolyRef ref) {
  unsigned short flags = 0;
  s.mesh()->getPolyFlags(ref, &flags);
  return flags;
}

}  // namespace

// Sums the segments between corners; an empty path or a single corner gives 0.
float NavMeshPath::Length() const {
  float d = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
  return d;
}

bool NavMesh::isBaked() { return Mesh() != nullptr; }

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavSystem* s = Mesh();
  // Written as a negated >= so that NaN is rejected along with negative distances.
  if (!s || !(maxDistance >= 0.0f)) return false;
  float p[3], ext[3], nearest[3];
  ToF(sourcePosition, p);
  // The small floor keeps the search box from collapsing when maxDistance is 0.
  ext[0] = ext[1] = ext[2] = std::max(maxDistance, 1e-3f);
  dtPolyRef ref;
  if (!s->Nearest(p, ext, s->Filter(areaMask), ref, nearest)) return false;
  const Vector3 at = FromF(nearest);
  const float d = Vector3::Distance(at, sourcePosition);
  // The box reaches further at its corners than maxDistance: with a limit of 1, a point offset by
  // (0.9, 0.9, 0) fits the box but is 1.27 away, so it is dropped here.
  if (d > maxDistance) return false;
  hit.position = at;
  hit.normal = Vector3::up();
  hit.distance = d;
  hit.mask = AreaBits(*s, ref);
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
  path.ClearCorners();
  NavSystem* s = Mesh();
  if (!s) return false;
  const dtQueryFilter& filter = s->Filter(areaMask);
  float a[3], b[3], ext[3], startPos[3], endPos[3];
  ToF(sourcePosition, a);
  ToF(targetPosition, b);
  s->Extents(ext);
  dtPolyRef startRef, endRef;
  if (!s->Nearest(a, ext, filter, startRef, startPos)) return false;
  // Only the target gets a second, eight times wider search; a start away from the mesh fails at
  // once.
  if (!s->Nearest(b, ext, filter, endRef, endPos)) {
    for (float& e : ext) e *= 8.0f;
    if (!s->Nearest(b, ext, filter, endRef, endPos)) return false;
  }
  dtPolyRef polys[kMaxPath];
  int n = 0;
  const dtNavMeshQuery& q = *s->query();
  const dtStatus st = q.findPath(startRef, endRef, startPos, endPos, &filter, polys, &n, kMaxPath);
  if (dtStatusFailed(st) || n == 0) return false;
  // Detour can succeed with a path that stops short, so the last polygon is also compared with the
  // wanted one.
  const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != endRef;
  // Pulls the end onto the last polygon reached, so the straight path finishes inside the
  // corridor.
  if (partial) q.closestPointOnPoly(polys[n - 1], endPos, endPos, nullptr);
  float verts[kMaxPath * 3];
  int count = 0;
  q.findStraightPath(startPos, endPos, polys, n, verts, nullptr, nullptr, &count, kMaxPath);
  path.corners.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) path.corners.push_back(FromF(&verts[i * 3]));
  // Compares with the requested target, across the ground only: a target 0.5 beside the mesh makes
  // the path partial, while one directly above its surface does not.
  const bool offMesh = Horizontal(FromF(endPos), FromF(b)) > kReachTolerance;
  path.status = partial || offMesh ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavSystem* s = Mesh();
  if (!s) return false;
  const dtQueryFilter& filter = s->Filter(areaMask);
  float a[3], b[3], ext[3], startPos[3];
  ToF(sourcePosition, a);
  ToF(targetPosition, b);
  s->Extents(ext);
  dtPolyRef startRef;
  if (!s->Nearest(a, ext, filter, startRef, startPos)) {
    // Not on the mesh at all: blocked where it stands.
    hit.position = sourcePosition;
    hit.hit = true;
    return true;
  }
  float t = 0.0f, normal[3] = {0, 0, 0};
  dtPolyRef visited[kMaxPath];
  int nvisited = 0;
  const dtNavMeshQuery& q = *s->query();
  if (dtStatusFailed(q.raycast(startRef, startPos, b, &filter, &t, normal, visited, &nvisited, kMaxPath))) return false;
  // Detour reports a huge t when nothing is hit, so anything from 1 up means the target was
  // reached, and the interpolation below must then use 1.
  const bool blocked = t < 1.0f;
  float at[3];
  dtVlerp(at, startPos, b, blocked ? t : 1.0f);
  if (nvisited > 0) {
    // Interpolation gives a height on the straight line; the last polygon supplies the surface
    // height, and the line's height stays if that fails.
    float h = at[1];
    if (dtStatusSucceed(q.getPolyHeight(visited[nvisited - 1], at, &h))) at[1] = h;
    hit.mask = AreaBits(*s, visited[nvisited - 1]);
  }
  hit.position = FromF(at);
  hit.normal = blocked ? FromF(normal) : Vector3::zero();
  // Measured from the snapped start, not from sourcePosition.
  hit.distance = Vector3::Distance(FromF(startPos), hit.position);
  hit.hit = blocked;
  return blocked;
}

bool NavMesh::FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavSystem* s = Mesh();
  if (!s) return false;
  const dtQueryFilter& filter = s->Filter(areaMask);
  float a[3], ext[3], startPos[3];
  ToF(sourcePosition, a);
  s->Extents(ext);
  dtPolyRef startRef;
  if (!s->Nearest(a, ext, filter, startRef, startPos)) return false;
  float dist = 0.0f, pos[3], normal[3];
  if (dtStatusFailed(s->query()->findDistanceToWall(startRef, startPos, 1000.0f, &filter, &dist, pos, normal)))
    return false;
  hit.position = FromF(pos);
  hit.normal = FromF(normal);
  hit.distance = dist;
  // The mask describes the polygon under the source, not the wall.
  hit.mask = AreaBits(*s, startRef);
  hit.hit = true;
  return true;
}

// Costs go straight to the system without passing through Mesh(), so no baked mesh is checked for
// here.
void NavMesh::SetAreaCost(int area, float cost) { NavSystem::Get().SetAreaCost(area, cost); }
float NavMesh::GetAreaCost(int area) { return NavSystem::Get().AreaCost(area); }

}  // namespace engine
