#pragma once
#include <DetourNavMesh.h>

#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/nav/PathCorridor.h"
#include "engine/object/Behaviour.h"

namespace engine {

class NavSystem;

// The off-mesh link an agent stands at: where it starts and ends, and the link component that
// made it (null for a link without one).
struct OffMeshLinkData {
  bool valid = false;
  bool activated = false;
  Vector3 startPos;
  Vector3 endPos;
  OffMeshLink* offMeshLink = nullptr;
};

// A character walking the navigation mesh. SetDestination plans at once (pathPending stays
// false) with Detour; the agent then follows its own corridor each frame (NavSystem::OnAnimate),
// accelerating up to `speed`, turning at `angularSpeed` and braking into the destination
// (autoBraking) to stop within `stoppingDistance`. A destination off the mesh or out of reach
// gives a partial path to the nearest reachable point. At an off-mesh link the agent stops with
// isOnOffMeshLink set; it crosses on its own when autoTraverseOffMeshLink is set, otherwise game
// code moves it and calls CompleteOffMeshLink. With updatePosition off the agent only simulates
// (nextPosition) and the transform is left to game code. A disabled agent stops where it is.
class NavMeshAgent : public Behaviour {
  ENGINE_COMPONENT(NavMeshAgent, Behaviour)

 public:
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool autoTraverseOffMeshLink = true;
  bool autoRepath = true;
  bool updatePosition = true;
  bool updateRotation = true;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // the transform sits this far above the mesh
  int areaMask = ~0;

  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  bool Warp(const Vector3& position);
  void Move(const Vector3& offset);  // a step along the mesh, outside the path
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
  void CompleteOffMeshLink();

  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped) { isStopped_ = stopped; }
  void Stop() { isStopped_ = true; }
  void Resume() { isStopped_ = false; }

  // Along the string-pulled path from the agent to its destination; beyond an off-mesh link (or
  // past 16 corners) the rest counts as a straight line. 0 without a path.
  float remainingDistance() const { return remainingDistance_; }
  bool pathPending() const { return false; }
  bool hasPath() const { return hasPath_; }  // from SetDestination until ResetPath/Warp/disable
  bool isPathStale() const;
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  NavMeshPath path() const;
  Vector3 steeringTarget() const { return steeringTarget_; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v) { velocity_ = v; }
  Vector3 desiredVelocity() const { return desiredVelocity_; }
  Vector3 nextPosition() const { return FromCorridor(); }
  void SetNextPosition(const Vector3& p);
  bool isOnNavMesh() const { return onMesh_; }
  bool isOnOffMeshLink() const { return link_.valid; }
  OffMeshLinkData currentOffMeshLinkData() const { return link_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  void Step(float dt);
  void OnMeshChanged();
  bool Place(const Vector3& p);
  bool Plan(const Vector3& target, bool keepIfSameEnd);
  void UpdateRemaining(int corners);
  void ApplyTransform();
  Vector3 FromCorridor() const;
  void Rotate(float dt);

  NavSystem* system_ = nullptr;
  PathCorridor corridor_;
  bool onMesh_ = false;
  bool hasPath_ = false;
  bool isStopped_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  unsigned generation_ = 0;
  Vector3 destination_;
  Vector3 requested_;
  Vector3 velocity_;
  Vector3 desiredVelocity_;
  Vector3 steeringTarget_;
  float remainingDistance_ = 0.0f;
  OffMeshLinkData link_;
  Vector3 linkPosition_;
  float linkProgress_ = 0.0f;
  bool warnedOffMesh_ = false;
  static constexpr int kMaxCorners = 16;
  float corners_[kMaxCorners * 3];
  unsigned char cornerFlags_[kMaxCorners];
  dtPolyRef cornerRefs_[kMaxCorners];
  int cornerCount_ = 0;
};

}  // namespace engine
