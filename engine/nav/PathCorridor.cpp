/*
 * Keeps a polygon chain in step with an agent and its target as either moves, without a new path
 * search. SetCorridor installs a found path, whose first polygon must be the one holding pos_.
 * MovePosition and MoveTargetPosition then walk one end along the surface and splice the polygons
 * walked through into the chain, while FindCorners reads steering points from it. At an off-mesh
 * connection the corner list stops, and MoveOverOffMeshConnection has to carry the position across
 * before the chain is followed further.
 */
#include "engine/nav/PathCorridor.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>

namespace engine {

namespace {
// Detour stops listing visited polygons once this buffer is full, so it must cover the longest
// single move.
constexpr int kMaxVisited = 16;
constexpr float kMinCornerDistance = 0.01f;
}  // namespace

void PathCorridor::Reset(dtPolyRef ref, const float* pos) {
  dtVcopy(pos_, pos);
  dtVcopy(target_, pos);
  path_.assign(1, ref);
}

void PathCorridor::SetCorridor(const float* target, const dtPolyRef* path, int count) {
  dtVcopy(target_, target);
  path_.assign(path, path + count);
}

int PathCorridor::FindCorners(float* verts, unsigned char* flags, dtPolyRef* refs, int maxCorners,
                              const dtNavMeshQuery& q, const dtQueryFilter& /*filter*/) const {
  if (path_.empty()) return 0;
  int n = 0;
  q.findStraightPath(pos_, target_, path_.data(), static_cast<int>(path_.size()), verts, flags, refs, &n, maxCorners);
  // Drop corners already reached (the first is the start point itself).
  int first = 0;
  // Distance is horizontal only, so height differences do not count. The last corner is kept even
  // when reached, so an agent on its target still gets one, and the start of an off-mesh
  // connection is kept so the caller sees that it has arrived there.
  while (first < n && !(flags[first] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
         dtVdist2DSqr(&verts[first * 3], pos_) < kMinCornerDistance * kMinCornerDistance && first + 1 < n)
    ++first;
  if (first > 0) {
    n -= first;
    // n is already the reduced count: with 4 corners and 1 dropped, corners 1 to 3 move down to 0
    // to 2. The destination lies before the source, so the overlap does no harm.
    std::move(verts + first * 3, verts + (first + n) * 3, verts);
    std::move(flags + first, flags + first + n, flags);
    std::move(refs + first, refs + first + n, refs);
  }
  for (int i = 0; i < n; ++i)
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return i + 1;
  return n;
}

// Joins the walk to the path at the shared polygon furthest along the path. Path A B C D with
// visited A B C becomes C D; with visited A B E, a step aside, it becomes E B C D, leading back
// through B. With no shared polygon the path stays as it was.
void PathCorridor::MergeStartMoved(const dtPolyRef* visited, int nvisited) {
  int furthestPath = -1, furthestVisited = -1;
  for (int i = static_cast<int>(path_.size()) - 1; i >= 0 && furthestPath < 0; --i)
    for (int j = nvisited - 1; j >= 0; --j)
      if (path_[static_cast<size_t>(i)] == visited[j]) {
        furthestPath = i;
        furthestVisited = j;
        break;
      }
  if (furthestPath < 0) return;
  // New head: the polygons walked through, newest first, then the rest of the old path.
  std::vector<dtPolyRef> merged;
  for (int j = nvisited - 1; j >= furthestVisited; --j) merged.push_back(visited[j]);
  merged.insert(merged.end(), path_.begin() + furthestPath + 1, path_.end());
  path_ = std::move(merged);
}

bool PathCorridor::MovePosition(const float* npos, const dtNavMeshQuery& q, const dtQueryFilter& filter) {
  if (path_.empty()) return false;
  float result[3];
  dtPolyRef visited[kMaxVisited];
  int nvisited = 0;
  if (dtStatusFailed(q.moveAlongSurface(path_.front(), pos_, npos, &filter, result, visited, &nvisited, kMaxVisited)))
    return false;
  MergeStartMoved(visited, nvisited);
  dtVcopy(pos_, result);
  // moveAlongSurface does not settle the result on the surface height, so it is sampled here. This
  // must follow the merge, which puts the polygon now stood on at the front; if sampling fails,
  // the unadjusted height remains.
  float h = pos_[1];
  q.getPolyHeight(path_.front(), result, &h);
  pos_[1] = h;
  return true;
}

bool PathCorridor::MoveTargetPosition(const float* npos, const dtNavMeshQuery& q, const dtQueryFilter& filter) {
  if (path_.empty()) return false;
  float result[3];
  dtPolyRef visited[kMaxVisited];
  int nvisited = 0;
  if (dtStatusFailed(q.moveAlongSurface(path_.back(), target_, npos, &filter, result, visited, &nvisited, kMaxVisited)))
    return false;
  // The path's end follows: trim back to the polygons shared with the walk, then extend.
  int furthestPath = -1, furthestVisited = -1;
  for (int i = 0; i < static_cast<int>(path_.size()) && furthestPath < 0; ++i)
    for (int j = nvisited - 1; j >= 0; --j)
      if (path_[static_cast<size_t>(path_.size()) - 1 - static_cast<size_t>(i)] == visited[j]) {
        furthestPath = static_cast<int>(path_.size()) - 1 - i;
        furthestVisited = j;
        break;
      }
  if (furthestPath < 0) return false;
  path_.resize(static_cast<size_t>(furthestPath) + 1);
  for (int j = furthestVisited + 1; j < nvisited; ++j) path_.push_back(visited[j]);
  dtVcopy(target_, result);
  return true;
}

bool PathCorridor::MoveOverOffMeshConnection(dtPolyRef connection, float* startPos, float* endPos,
                                             const dtNavMeshQuery& q) {
  // Skip to the connection; the polygon before it tells which end is the start.
  dtPolyRef prev = 0;
  size_t i = 0;
  for (; i < path_.size(); ++i) {
    if (path_[i] == connection) break;
    prev = path_[i];
  }
  // A connection that is missing from the path, or last in it, has no polygon to land on; path and
  // position are left untouched.
  if (i == path_.size() || i + 1 >= path_.size()) return false;
  const dtNavMesh* nav = q.getAttachedNavMesh();
  if (dtStatusFailed(nav->getOffMeshConnectionPolyEndPoints(prev, connection, startPos, endPos))) return false;
  // With path A B L C and connection L, i is 2 and prev is B; three entries go and C remains.
  path_.erase(path_.begin(), path_.begin() + static_cast<long>(i) + 1);  // now starts at the far polygon
  dtVcopy(pos_, endPos);
  return true;
}

// A link switched off by NavSystem has zero flags and fails the filter here, which exposes a path
// that still uses it. An empty path counts as valid.
bool PathCorridor::IsValid(int maxLookAhead, const dtNavMeshQuery& q, const dtQueryFilter& filter) const {
  const int n = std::min(maxLookAhead, static_cast<int>(path_.size()));
  for (int i = 0; i < n; ++i)
    if (!q.isValidPolyRef(path_[static_cast<size_t>(i)], &filter)) return false;
  return true;
}

}  // namespace engine
