#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ControllerPairs.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

ENGINE_REGISTER(CharacterController) {
  t.Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

ColliderShapeSpec CharacterController::ShapeSpec() const {
  ColliderShapeSpec s;
  s.kind = ColliderShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = 1;
  return s;
}

void CharacterController::OnDisable() {
  Collider::OnDisable();
  velocity_ = Vector3::zero();
}

namespace {

// Each sweep stops this short of the contact so the next one starts outside.
constexpr float kContactGap = 1e-4f;
constexpr int kMaxSlides = 4;
// Contacts of one move: the up pass stops at its first, the side and down passes at kMaxSlides.
constexpr size_t kMaxContacts = 1 + 2 * kMaxSlides;

enum class Pass { Up, Side, Down };

struct Contact {
  ColliderEntry* entry = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
  float travelled = 0.0f;
};

// Bounds are compared with this much to spare, so rounding never skips a touching collider.
constexpr float kBoundsSlack = 1e-3f;

// The box of an upright capsule (cap radius r, half segment h) swept from p by `motion`.
void SweptBox(const btVector3& p, const btVector3& motion, float r, float h, btVector3& lo, btVector3& hi) {
  const btVector3 q = p + motion;
  const btVector3 ext(r + kBoundsSlack, h + r + kBoundsSlack, r + kBoundsSlack);
  lo = p;
  hi = p;
  lo.setMin(q);
  hi.setMax(q);
  lo -= ext;
  hi += ext;
}

// Whether the collider's bounds reach the box. The exact tests cost several times this, and in a
// crowd most candidates of a move are out of reach of any one of its sweeps.
bool Reaches(const ColliderEntry& e, const btVector3& lo, const btVector3& hi) {
  return e.aabbMin.x() <= hi.x() && e.aabbMax.x() >= lo.x() && e.aabbMin.y() <= hi.y() && e.aabbMax.y() >= lo.y() &&
         e.aabbMin.z() <= hi.z() && e.aabbMax.z() >= lo.z();
}

// A few entries on the stack, more on the heap: a move meets a handful of colliders, and
// allocating for them was a measurable part of a crowd's frame.
template <class T, size_t N>
class SmallList {
 public:
  void push_back(T v) {
    if (size_ < N)
      inline_[size_] = std::move(v);
    else
      more_.push_back(std::move(v));
    ++size_;
  }
  T& operator[](size_t i) { return i < N ? inline_[i] : more_[i - N]; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    size_ = 0;
    more_.clear();
  }

 private:
  std::array<T, N> inline_{};
  std::vector<T> more_;
  size_t size_ = 0;
};

// The collide-and-slide moves of one Move call, against a fixed candidate set.
struct Mover {
  Mover(const std::vector<ColliderEntry*>& c, float radius, float halfHeight, float cosLimit)
      : candidates(c), r(radius), h(halfHeight), slopeCos(cosLimit) {}
  // The distances to the candidates measured at `at` (unmeasured ones: distance NaN); the first
  // sweep of a move usually starts there and need not measure them again.
  using Gaps = SmallList<ColliderGeometry::Gap, 16>;
  Gaps* gaps = nullptr;
  btVector3 at{0, 0, 0};
  void Reset() {
    flags = CollisionFlags::None;
    groundWalkable = groundHit = false;
    contacts.clear();
  }

  const std::vector<ColliderEntry*>& candidates;
  float r, h, slopeCos;
  CollisionFlags flags = CollisionFlags::None;
  bool groundWalkable = false;
  bool groundHit = false;
  btVector3 groundPoint{0, 0, 0};
  SmallList<Contact, kMaxContacts> contacts;

  // The normal of the surface under a contact: a short vertical probe just past the contact
  // point, so that landing on an edge reads the face beyond it rather than the rounded edge.
  btVector3 SurfaceNormal(const ColliderEntry& e, const btVector3& point, const btVector3& centre,
                          const btVector3& contactNormal) const {
    btVector3 out(point.x() - centre.x(), 0.0f, point.z() - centre.z());
    out = out.length2() > 1e-8f ? out.normalized() * 0.01f : btVector3(0, 0, 0);
    float t;
    btVector3 n{0, 0, 0};
    int tri;
    if (ColliderGeometry::Ray(e, point + out + btVector3(0, 0.05f, 0), btVector3(0, -1, 0), 0.1f, t, n, tri) &&
        n.y() > 0.0f)
      return n;
    return contactNormal;
  }

  // The first contact of the capsule moved by `motion` (ties go to the lower instance id).
  bool Sweep(const btVector3& p, const btVector3& motion, float& t, btVector3& n, btVector3& point,
             ColliderEntry*& hitEntry) const {
    bool any = false;
    btVector3 lo, hi;
    SweptBox(p, motion, r, h, lo, hi);
    const bool measured = gaps && p.x() == at.x() && p.y() == at.y() && p.z() == at.z();
    for (size_t k = 0; k < candidates.size(); ++k) {
      ColliderEntry* e = candidates[k];
      if (!Reaches(*e, lo, hi)) continue;
      float te;
      btVector3 ne{0, 0, 0}, pe{0, 0, 0};
      const ColliderGeometry::Gap* start = measured && !std::isnan((*gaps)[k].distance) ? &(*gaps)[k] : nullptr;
      if (!ColliderGeometry::SweepUpright(*e, p, r, h, motion, te, ne, pe, start)) continue;
      if (!any || te < t) {
        any = true;
        t = te;
        n = ne;
        point = pe;
        hitEntry = e;
      }
    }
    return any;
  }

  void Slide(btVector3& p, const btVector3& motion, Pass pass) {
    btVector3 remaining = motion;
    btVector3 prevN{0, 0, 0};
    for (int i = 0; i < kMaxSlides; ++i) {
      const float len = remaining.length();
      if (len < 1e-6f) return;
      float t = 1.0f;
      btVector3 n{0, 0, 0}, point{0, 0, 0};
      ColliderEntry* hit = nullptr;
      if (!Sweep(p, remaining, t, n, point, hit)) {
        p += remaining;
        return;
      }
      const btVector3 dir = remaining / len;
      const float travel = std::max(0.0f, t * len - kContactGap);
      p += dir * travel;
      contacts.push_back({hit, point, n, travel});
      const bool walkable = n.y() >= slopeCos && n.y() > 0.0f;
      if (pass == Pass::Up) {
        flags = flags | CollisionFlags::Above;
        return;
      }
      if (pass == Pass::Down) {
        if (n.y() <= 1e-4f) return;
        flags = flags | CollisionFlags::Below;
        groundHit = true;
        groundPoint = point;
        // Standing on an edge counts as standing on the face beyond it.
        groundWalkable = walkable || SurfaceNormal(*hit, point, p, n).y() >= slopeCos;
        if (groundWalkable) return;
        flags = flags | CollisionFlags::Sides;  // steep ground: slide down it
      } else if (!walkable) {
        flags = flags | (n.y() < -0.1f ? CollisionFlags::Above : CollisionFlags::Sides);
        // Walls and steep slopes stop sideways motion without lifting the capsule.
        btVector3 flat(n.x(), 0.0f, n.z());
        if (flat.length2() < 1e-8f) return;
        n = flat.normalized();
      }
      const btVector3 left = remaining * (1.0f - travel / len);
      btVector3 slide = left - n * left.dot(n);
      if (i > 0 && slide.dot(prevN) < 0.0f) {
        // Into a crease between two surfaces: only along it.
        btVector3 crease = prevN.cross(n);
        if (crease.length2() < 1e-8f) return;
        crease.normalize();
        slide = crease * slide.dot(crease);
      }
      if (slide.dot(motion) <= 0.0f) return;  // never back against the intended move
      remaining = slide;
      prevN = n;
    }
  }
};

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
  PhysicsWorld* world = physicsWorld();
  ColliderEntry* e = physicsEntry();
  if (!world || !e) {
    if (!warnedInactive_)
      Log::Warning("CharacterController.Move called on inactive controller \"" + gameObject()->name +
                   "\"; it stays put");
    warnedInactive_ = true;
    return CollisionFlags::None;
  }
  ControllerPairs::Prefetch(*e);  // read after the sync, whose own loads they then overlap
  world->FlushPending();
  world->SyncCollider(*e);
  if (!e->object) return CollisionFlags::None;
  const float dt = Time::deltaTime();
  if (motion.magnitude() < minMoveDistance) {
    velocity_ = Vector3::zero();
    return flags_;
  }

  const float skin = std::max(skinWidth, 1e-3f);
  const float r = e->radius + skin;
  const float h = e->halfHeight;
  const float step = std::max(stepOffset, 0.0f);
  const btVector3 start = e->pose.getOrigin();
  const btVector3 m = ToBt(motion);

  // One candidate set for the whole move: everything the swept capsule could reach.
  btVector3 lo, hi;
  ControllerPairs::MoveBox(*e, start, start + m, lo, hi);
  const std::vector<ColliderEntry*>& candidates = world->ControllerCandidates(*e, lo, hi);

  // Out of anything that moved into the capsule (or that it grew into).
  btVector3 pos = start;
  Mover::Gaps gaps;
  bool pushed = false;
  for (int iter = 0; iter < 3; ++iter) {
    pushed = false;
    gaps.clear();
    for (size_t k = 0; k < candidates.size(); ++k) gaps.push_back({std::numeric_limits<float>::quiet_NaN(), {0, 0, 0}});
    for (size_t k = 0; k < candidates.size(); ++k) {
      ColliderEntry* c = candidates[k];
      btVector3 lo, hi;
      SweptBox(pos, btVector3(0, 0, 0), r, h, lo, hi);
      if (!Reaches(*c, lo, hi)) continue;
      btVector3 n{0, 0, 0};
      const float d = ColliderGeometry::UprightDistance(*c, pos, r, h, n);
      gaps[k] = {d, n};
      if (d < -1e-3f && d > -BT_LARGE_FLOAT) {
        pos += n * (-d + kContactGap);
        pushed = true;
      }
    }
    if (!pushed) break;
  }

  const btVector3 side(m.x(), 0.0f, m.z());
  const float up = std::max(m.y(), 0.0f);
  const float down = std::min(m.y(), 0.0f);
  const float slopeCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);

  auto run = [&](bool withStep, Mover& mover) {
    btVector3 p = pos;
    const float stepUp = withStep ? step : 0.0f;
    if (up + stepUp > 0.0f) mover.Slide(p, btVector3(0, up + stepUp, 0), Pass::Up);
    const float climbed = p.y() - pos.y();
    const float usedStep = std::clamp(climbed - up, 0.0f, stepUp);
    if (side.length2() > 0.0f) mover.Slide(p, side, Pass::Side);
    const float drop = -down + usedStep;
    if (drop > 0.0f) mover.Slide(p, btVector3(0, -drop, 0), Pass::Down);
    return p;
  };

  const bool tryStep = step > 0.0f && side.length2() > 1e-12f && isGrounded();
  Mover mover(candidates, r, h, slopeCos);
  if (!pushed) {  // the last pass measured every reachable candidate where the move starts
    mover.gaps = &gaps;
    mover.at = pos;
  }
  btVector3 result = run(tryStep, mover);
  // A step is kept when it landed on something no higher than stepOffset above the capsule's
  // bottom, and on ground flat enough to stand on; otherwise the move runs again without it.
  const float bottom = pos.y() - h - e->radius;
  if (tryStep && mover.groundHit && result.y() > pos.y() + kContactGap &&
      (mover.groundPoint.y() - bottom > step + kContactGap || !mover.groundWalkable)) {
    mover.Reset();
    result = run(false, mover);
  }

  world->PlaceController(*e, result);
  velocity_ = dt > 0.0f ? FromBt(result - start) / dt : Vector3::zero();
  flags_ = mover.flags;

  // One hit per collider, in the order they were met, once the move is done, to the behaviours
  // of the object that take them.
  SmallList<Ref<Behaviour>, 8> receivers;
  if (!mover.contacts.empty())
    for (const auto& comp : gameObject()->components())
      if (comp && (comp->GetType().callbacks & kCallsControllerColliderHit)) {
        auto* b = static_cast<Behaviour*>(comp.get());  // only behaviour types carry the flag
        if (b->engineState().live) receivers.push_back(b);
      }
  if (!receivers.empty()) {
    struct Met {
      Ref<Collider> ref;
      Collider* collider = nullptr;
      Rigidbody* rigidbody = nullptr;  // read now: the entry may leave the world in a callback
      size_t contact = 0;
    };
    SmallList<Met, kMaxContacts> met;
    for (size_t k = 0; k < mover.contacts.size(); ++k) {
      const Contact& c = mover.contacts[k];
      Collider* other = c.entry->collider;
      bool again = false;
      for (size_t i = 0; i < met.size() && !again; ++i) again = met[i].collider == other;
      if (again) continue;
      met.push_back({Ref<Collider>(other), other, c.entry->body ? c.entry->body->rb : nullptr, k});
    }
    const Vector3 moveDir = motion.normalized();
    for (size_t i = 0; i < met.size(); ++i) {
      if (!met[i].ref) continue;
      const Contact& c = mover.contacts[met[i].contact];
      ControllerColliderHit hit;
      hit.controller = this;
      hit.collider = met[i].collider;
      hit.rigidbody = met[i].rigidbody;
      hit.gameObject = hit.collider->gameObject();
      hit.transform = hit.collider->transform();
      hit.point = FromBt(c.point);
      hit.normal = FromBt(c.normal);
      hit.moveDirection = moveDir;
      hit.moveLength = c.travelled;
      for (size_t k = 0; k < receivers.size(); ++k)
        if (Behaviour* b = receivers[k].Get(); b && b->engineState().live && met[i].ref) b->OnControllerColliderHit(hit);
    }
  }
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime();
  const PhysicsWorld* world = physicsWorld();
  const float g = world ? world->gravity().y : -9.81f;
  simpleMoveFallSpeed_ = isGrounded() ? g * dt : simpleMoveFallSpeed_ + g * dt;
  Move(Vector3(speed.x * dt, simpleMoveFallSpeed_ * dt, speed.z * dt));
  return isGrounded();
}

}  // namespace engine
