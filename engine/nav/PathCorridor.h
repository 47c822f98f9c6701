#pragma once
#include <DetourNavMeshQuery.h>

#include <vector>

namespace engine {

// An agent's path as a chain of navigation polygons from the one it stands on to the one with
// its target. Moving the agent trims or extends the chain's start from the polygons it crossed,
// so the path stays valid without searching again; corners are string-pulled along the chain
// when asked for. (Our own: agents must be able to stop at off-mesh links and be moved across by
// game code.)
class PathCorridor {
 public:
  void Reset(dtPolyRef ref, const float* pos);
  void SetCorridor(const float* target, const dtPolyRef* path, int count);
  void Clear() { path_.clear(); }

  // Up to maxCorners corners ahead; the list ends after the start of an off-mesh connection.
  // Corners closer than 1 cm to the position are skipped.
  int FindCorners(float* verts, unsigned char* flags, dtPolyRef* refs, int maxCorners, const dtNavMeshQuery& q,
                  const dtQueryFilter& filter) const;
  // Moves the position along the mesh surface towards `npos` (walls stop it).
  bool MovePosition(const float* npos, const dtNavMeshQuery& q, const dtQueryFilter& filter);
  // Moves the target along the surface from its polygon; false when it could not follow.
  bool MoveTargetPosition(const float* npos, const dtNavMeshQuery& q, const dtQueryFilter& filter);
  // Steps over the off-mesh connection at the head of the path; gives its two end points.
  bool MoveOverOffMeshConnection(dtPolyRef connection, float* startPos, float* endPos, const dtNavMeshQuery& q);
  // Every polygon of the first maxLookAhead is still on the mesh and passes the filter.
  bool IsValid(int maxLookAhead, const dtNavMeshQuery& q, const dtQueryFilter& filter) const;

  const float* pos() const { return pos_; }
  const float* target() const { return target_; }
  dtPolyRef firstPoly() const { return path_.empty() ? 0 : path_.front(); }
  dtPolyRef lastPoly() const { return path_.empty() ? 0 : path_.back(); }
  const std::vector<dtPolyRef>& path() const { return path_; }

 private:
  void MergeStartMoved(const dtPolyRef* visited, int count);
  float pos_[3] = {0, 0, 0};
  float target_[3] = {0, 0, 0};
  std::vector<dtPolyRef> path_;
};

}  // namespace engine
