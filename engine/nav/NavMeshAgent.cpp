/*
 * Walks an agent over a Detour mesh by holding a corridor of polygons and steering at the next
 * corner of the pulled-tight path through it. Plan fills the corridor and the path state; Step
 * then runs in a fixed order: link crossing, following outside transform moves, replanning,
 * corners, velocity, movement, transform. Corridor positions lie on the mesh, while the transform
 * sits baseOffset above them, so conversions go through that offset. A valid link_ takes over from
 * the corridor as the agent's position, and the corridor may be used only once Place has set
 * onMesh_.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/nav/NavDetour.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

namespace engine {

ENGINE_REGISTER(NavMeshAgent) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
      .Field("autoRepath", &NavMeshAgent::autoRepath)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("Warp", &NavMeshAgent::Warp)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("CompleteOffMeshLink", &NavMeshAgent::CompleteOffMeshLink)
      .Method("Stop", &NavMeshAgent::Stop)
      .Method("Resume", &NavMeshAgent::Resume);
}

namespace {

using navdetour::FromF;
using navdetour::Horizontal;
using navdetour::kMaxPath;
using navdetour::kReachTolerance;
using navdetour::ToF;
// Lower bound for the arrival distance. With stoppingDistance at 0 the agent would otherwise have
// to hit the end point exactly to count as arrived.
constexpr float kArrived = 0.01f;

}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->RemoveAgent(this);
}

// Registration comes before placing because Place gives up while system_ is null.
void NavMeshAgent::OnEnable() {
  NavSystem& nav = NavSystem::Get();
  nav.AddAgent(this);
  Place(transform()->position() - Vector3(0, baseOffset, 0));
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->RemoveAgent(this);
  // It stops where it stands; its path goes with it.
  velocity_ = desiredVelocity_ = Vector3::zero();
  // onMesh_ and the corridor are left as they are; Place in OnEnable overwrites both.
  hasPath_ = false;
  link_ = OffMeshLinkData{};
  remainingDistance_ = 0.0f;
}

// During a link crossing the corridor already stands at the far end, so the interpolated link
// position is the real one.
Vector3 NavMeshAgent::FromCorridor() const { return link_.valid ? linkPosition_ : FromF(corridor_.pos()); }

// Puts the corridor on the polygon nearest to p, a point at mesh height. onMesh_ is cleared first,
// so every failure leaves the agent marked as off the mesh.
bool NavMeshAgent::Place(const Vector3& p) {
  onMesh_ = false;
  if (!system_ || !system_->hasMesh()) return false;
  float pos[3], ext[3], nearest[3];
  ToF(p, pos);
  // Search extents grow with the agent but have a floor so that tiny agents still find ground:
  // radius 0.5 and height 2 give 1.0 sideways and 2.0 vertically, radius 0.1 gives 0.5 sideways.
  ext[0] = ext[2] = std::max(radius * 2.0f, 0.5f);
  ext[1] = std::max(height, 1.0f);
  dtPolyRef ref;
  if (!system_->Nearest(pos, ext, system_->Filter(areaMask), ref, nearest)) return false;
  corridor_.Reset(ref, nearest);
  onMesh_ = true;
  generation_ = system_->generation();
  return true;
}

// Polygon refs belong to one mesh generation, so the corridor is rebuilt from the transform and
// the old path dropped. The new plan aims at requested_, not destination_, because the latter was
// fitted to the old mesh.
void NavMeshAgent::OnMeshChanged() {
  const bool hadPath = hasPath_;
  link_ = OffMeshLinkData{};
  Place(transform()->position() - Vector3(0, baseOffset, 0));
  hasPath_ = false;
  if (hadPath && autoRepath && onMesh_) Plan(requested_, false);
}

bool NavMeshAgent::isPathStale() const { return hasPath_ && system_ && generation_ != system_->generation(); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // An agent that is off the mesh gets one more attempt at placing here, which covers a mesh that
  // arrived after OnEnable.
  if (!system_ || !system_->hasMesh() || (!onMesh_ && !Place(transform()->position() - Vector3(0, baseOffset, 0)))) {
    if (!warnedOffMesh_)
      Log::Error("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh (\"" +
                 gameObject()->name + "\")");
    // Keeps a caller that retries each frame from filling the log; later failures only return
    // false.
    warnedOffMesh_ = true;
    return false;
  }
  return Plan(target, true);
}

// Plans from the corridor's current position and leaves corners, steering target and remaining
// distance ready to read before the next Step. A partial path still returns true; false means
// hasPath_ is off and the corridor was not changed.
bool NavMeshAgent::Plan(const Vector3& target, bool keepIfSameEnd) {
  requested_ = target;
  const dtNavMeshQuery& q = *system_->query();
  const dtQueryFilter& filter = system_->Filter(areaMask);
  float tgt[3], ext[3], endPos[3];
  ToF(target, tgt);
  system_->Extents(ext);
  dtPolyRef endRef = 0;
  if (!system_->Nearest(tgt, ext, filter, endRef, endPos)) {
    // Far off the mesh: look wider before giving up.
    for (float& e : ext) e *= 8.0f;
    if (!system_->Nearest(tgt, ext, filter, endRef, endPos)) {
      pathStatus_ = NavMeshPathStatus::PathInvalid;
      hasPath_ = false;
      remainingDistance_ = 0.0f;
      return false;
    }
  }
  // The snapped end may differ from the target by up to the agent's height before the path counts
  // as partial. With height 2, a target 1.5 above the floor is still reached, one 2.5 above is
  // not.
  const bool offMesh = Horizontal(FromF(endPos), target) > kReachTolerance || std::fabs(endPos[1] - tgt[1]) > height;
  // The shortcut holds only if the present corridor is known to end at the wanted polygon: same
  // mesh generation, complete path, no link crossing under way. Replans pass false because there
  // the corridor itself is in doubt.
  if (keepIfSameEnd && hasPath_ && !link_.valid && endRef == corridor_.lastPoly() &&
      pathStatus_ == NavMeshPathStatus::PathComplete && generation_ == system_->generation()) {
    // Same end polygon (a target that moved a little): keep the corridor, move its end.
    corridor_.SetCorridor(endPos, corridor_.path().data(), static_cast<int>(corridor_.path().size()));
    destination_ = FromF(endPos);
    pathStatus_ = offMesh ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  } else {
    dtPolyRef path[kMaxPath];
    int n = 0;
    const dtStatus st = q.findPath(corridor_.firstPoly(), endRef, corridor_.pos(), endPos, &filter, path, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0) {
      pathStatus_ = NavMeshPathStatus::PathInvalid;
      hasPath_ = false;
      remainingDistance_ = 0.0f;
      return false;
    }
    // Comparing the last polygon with endRef also catches a path cut short by the kMaxPath buffer.
    // The end point is then moved onto the last polygon reached, so destination_ is a point the
    // corridor really contains.
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || path[n - 1] != endRef;
    if (partial) q.closestPointOnPoly(path[n - 1], endPos, endPos, nullptr);
    corridor_.SetCorridor(endPos, path, n);
    destination_ = FromF(endPos);
    pathStatus_ = partial || offMesh ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  }
  hasPath_ = true;
  link_ = OffMeshLinkData{};
  generation_ = system_->generation();
  cornerCount_ = corridor_.FindCorners(corners_, cornerFlags_, cornerRefs_, kMaxCorners, q, filter);
  steeringTarget_ = cornerCount_ > 0 ? FromF(corners_) : destination_;
  UpdateRemaining(cornerCount_);
  return true;
}

// Sums the legs from the agent through n corners. With corners after 3 and 4 units, the second
// being a link start, and the destination 10 beyond it, the result is 17; if the second is the
// path's end, it is 7. With no corners it is the straight distance to destination_.
void NavMeshAgent::UpdateRemaining(int n) {
  Vector3 prev = FromCorridor();
  float d = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vector3 c = FromF(&corners_[i * 3]);
    d += Vector3::Distance(prev, c);
    prev = c;
  }
  // Past the listed corners (an off-mesh link, or many corners): at least the straight line.
  if (n == 0 || !(cornerFlags_[n - 1] & DT_STRAIGHTPATH_END)) d += Vector3::Distance(prev, destination_);
  remainingDistance_ = d;
}

// Shrinks the corridor to the polygon under the agent. velocity_ is kept, so the agent slows down
// at its acceleration over the next Steps instead of halting at once.
void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  if (onMesh_ && !link_.valid) corridor_.Reset(corridor_.firstPoly(), corridor_.pos());
  remainingDistance_ = 0.0f;
  desiredVelocity_ = Vector3::zero();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  // Must be cleared before ApplyTransform, since FromCorridor would otherwise return the old link
  // position.
  link_ = OffMeshLinkData{};
  if (!Place(position)) return false;
  hasPath_ = false;
  velocity_ = desiredVelocity_ = Vector3::zero();
  remainingDistance_ = 0.0f;
  ApplyTransform();
  return true;
}

void NavMeshAgent::Move(const Vector3& offset) {
  if (!onMesh_ || link_.valid) return;
  float p[3];
  ToF(FromCorridor() + offset, p);
  corridor_.MovePosition(p, *system_->query(), system_->Filter(areaMask));
  if (updatePosition) ApplyTransform();
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
  if (!onMesh_ || link_.valid) return;
  float f[3];
  ToF(p - Vector3(0, baseOffset, 0), f);
  if (!corridor_.MovePosition(f, *system_->query(), system_->Filter(areaMask))) Place(p);
  if (updatePosition) ApplyTransform();
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& out) const {
  return NavMesh::CalculatePath(FromCorridor(), target, areaMask, out);
}

// Pulls the whole corridor tight again instead of reusing corners_, which holds at most
// kMaxCorners. Without a path the result is empty and keeps its PathInvalid status.
NavMeshPath NavMeshAgent::path() const {
  NavMeshPath out;
  if (!hasPath_ || !system_ || !system_->hasMesh()) return out;
  std::vector<float> verts(kMaxPath * 3);
  int n = 0;
  const auto& polys = corridor_.path();
  system_->query()->findStraightPath(corridor_.pos(), corridor_.target(), polys.data(), static_cast<int>(polys.size()),
                                     verts.data(), nullptr, nullptr, &n, kMaxPath);
  for (int i = 0; i < n; ++i) out.corners.push_back(FromF(&verts[static_cast<size_t>(i) * 3]));
  out.status = pathStatus_;
  return out;
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!link_.valid) return;
  // Clearing the link switches FromCorridor back to the corridor, so this has to precede
  // ApplyTransform.
  link_ = OffMeshLinkData{};
  velocity_ = Vector3::zero();
  // The corridor already stands on the far polygon, at the link's end.
  if (updatePosition) ApplyTransform();
}

void NavMeshAgent::ApplyTransform() { transform()->SetPosition(FromCorridor() + Vector3(0, baseOffset, 0)); }

void NavMeshAgent::Rotate(float dt) {
  // Below 0.1 units per second the actual direction is unreliable, so the wanted direction is
  // used; an agent starting from rest thus turns before it has gained speed.
  const Vector3 v = velocity_.sqrMagnitude() > 0.01f ? velocity_ : desiredVelocity_;
  // Without a horizontal direction atan2 would return 0 and turn the agent towards +z.
  if (v.x * v.x + v.z * v.z < 1e-4f) return;
  // Yaw 0 faces +z, so x is the first argument: moving along +x gives 90 degrees. At angularSpeed
  // 120 and dt 0.02 the turn is at most 2.4 degrees, and pitch and roll are set to zero.
  const float want = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
  const float now = transform()->eulerAngles().y;
  transform()->SetRotation(Quaternion::Euler(0.0f, Mathf::MoveTowardsAngle(now, want, angularSpeed * dt), 0.0f));
}

void NavMeshAgent::Step(float dt) {
  if (!system_ || !system_->hasMesh()) return;
  if (!onMesh_ && !Place(transform()->position() - Vector3(0, baseOffset, 0))) return;
  const dtNavMeshQuery& q = *system_->query();
  const dtQueryFilter& filter = system_->Filter(areaMask);

  // Handled before the transform check below, which would drag the corridor back from the far side
  // while the agent is still crossing.
  if (link_.valid) {
    desiredVelocity_ = Vector3::zero();
    if (!autoTraverseOffMeshLink) {
      velocity_ = Vector3::zero();  // game code moves it across
      return;
    }
    // The floor avoids dividing by zero when both ends coincide. Progress is a fraction of the
    // length: at speed 3.5, dt 0.02 and length 4 it grows by 0.0175 a step.
    const float len = std::max(Vector3::Distance(link_.startPos, link_.endPos), 1e-3f);
    linkProgress_ = std::min(1.0f, linkProgress_ + speed * dt / len);
    linkPosition_ = Vector3::Lerp(link_.startPos, link_.endPos, linkProgress_);
    velocity_ = (link_.endPos - link_.startPos) / len * speed;
    if (updatePosition) ApplyTransform();
    if (linkProgress_ >= 1.0f) CompleteOffMeshLink();
    return;
  }

  // Game code may have moved the transform: the agent follows it along the mesh.
  if (updatePosition) {
    const Vector3 at = transform()->position() - Vector3(0, baseOffset, 0);
    // The tolerance ignores rounding from the agent's own SetPosition. If the corridor cannot
    // follow the move, the agent is placed afresh.
    if (Vector3::Distance(at, FromCorridor()) > 1e-3f) {
      float p[3];
      ToF(at, p);
      if (!corridor_.MovePosition(p, q, filter)) Place(at);
    }
  }
  // Checked before corners are sought, because FindCorners walks the corridor's polygons.
  if (hasPath_ && autoRepath && (generation_ != system_->generation() || !corridor_.IsValid(8, q, filter)))
    Plan(requested_, false);

  const Vector3 pos = FromCorridor();
  Vector3 desired;
  bool arrived = false;
  cornerCount_ = 0;
  if (hasPath_) {
    cornerCount_ = corridor_.FindCorners(corners_, cornerFlags_, cornerRefs_, kMaxCorners, q, filter);
    UpdateRemaining(cornerCount_);
    if (cornerCount_ > 0) {
      const Vector3 c0 = FromF(corners_);
      steeringTarget_ = c0;
      // The link is entered within the agent's radius, held between 0.1 and 0.5: radius 0.3 gives
      // 0.3, radius 2 gives 0.5.
      if ((cornerFlags_[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
          Horizontal(pos, c0) < std::max(0.1f, std::min(radius, 0.5f))) {
        float s[3], e[3];
        // On success this moves the corridor to the far side, so link_ must be filled right away
        // to keep the agent's position at the start. On failure the agent simply goes on steering
        // at the corner.
        if (corridor_.MoveOverOffMeshConnection(cornerRefs_[0], s, e, q)) {
          link_.valid = true;
          link_.startPos = FromF(s);
          link_.endPos = FromF(e);
          link_.activated = true;
          if (const dtOffMeshConnection* con = system_->mesh()->getOffMeshConnectionByRef(cornerRefs_[0]))
            if (const auto* info = system_->Link(con->userId)) {
              link_.offMeshLink = info->component.Get();
              if (link_.offMeshLink) link_.activated = link_.offMeshLink->activated;
            }
          linkPosition_ = link_.startPos;
          linkProgress_ = 0.0f;
          velocity_ = desiredVelocity_ = Vector3::zero();
          return;
        }
      }
      // False while the listed corners stop short of the end. The remaining distance is then
      // partly a straight-line estimate, so neither arrival nor braking relies on it.
      const bool endAhead = cornerFlags_[cornerCount_ - 1] & DT_STRAIGHTPATH_END;
      if (endAhead && remainingDistance_ <= std::max(stoppingDistance, kArrived)) {
        arrived = true;
      } else {
        float want = speed;
        // Speed from which the agent can still stop in the distance left, the square root of 2ad.
        // With acceleration 8 and 0.25 to go it is 2.05, and from speed 3.5 braking begins about
        // 0.74 before the stop. The extra 0.05 keeps the agent creeping forward so that it does
        // arrive.
        if (autoBraking && endAhead)
          want = std::min(speed, std::sqrt(2.0f * acceleration * std::max(0.0f, remainingDistance_ - stoppingDistance)) +
                                     0.05f);
        const Vector3 dir = c0 - pos;
        if (dir.sqrMagnitude() > 1e-12f) desired = dir.normalized() * want;
      }
    }
  }
  // Stopping only removes the wanted velocity; the path stays, so Resume continues along it.
  desiredVelocity_ = isStopped_ ? Vector3::zero() : desired;
  // Braking agents halt at once on arrival. Without autoBraking the velocity runs down at the
  // acceleration rate instead.
  velocity_ = arrived && autoBraking ? Vector3::zero()
                                     : Vector3::MoveTowards(velocity_, desiredVelocity_, acceleration * dt);
  if (velocity_.sqrMagnitude() > 0.0f) {
    Vector3 step = velocity_ * dt;
    // Never past the destination in one step.
    if (hasPath_ && cornerCount_ > 0 && (cornerFlags_[cornerCount_ - 1] & DT_STRAIGHTPATH_END) && cornerCount_ == 1 &&
        step.magnitude() > remainingDistance_)
      step = step.normalized() * remainingDistance_;
    float p[3];
    ToF(pos + step, p);
    corridor_.MovePosition(p, q, filter);
  }
  // Measured again after the move, against the same corners, so callers read the distance from the
  // new position.
  if (hasPath_) UpdateRemaining(cornerCount_);
  if (updatePosition) ApplyTransform();
  if (updateRotation) Rotate(dt);
}

}  // namespace engine
