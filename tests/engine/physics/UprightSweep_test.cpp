// The controller's sweep of an upright capsule against another rejects, before the exact tests,
// neighbours whose axis its swept centre stays clear of. These tests hold the reject to the
// exact answer where it is closest to being wrong: capsules a hair apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "PhysicsFixtures.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PrimitiveCasts.h"
#include "engine/runtime/Runtime.h"

namespace upright_sweep_test {

using engine::ColliderEntry;
using engine::ColliderGeometry;
using engine::PrimitiveCasts;
using engine::Vector3;

ColliderEntry UprightCapsule(const btVector3& centre, float radius, float halfHeight, float tilt) {
  ColliderEntry e;
  e.kind = engine::ColliderShapeKind::Capsule;
  e.axis = 1;
  e.radius = radius;
  e.halfHeight = halfHeight;
  e.pose.setOrigin(centre);
  e.pose.setRotation(btQuaternion(btVector3(0, 0, 1), tilt));
  return e;
}

struct SweepAnswer {
  bool hit = false;
  float t = 0.0f;
  btVector3 normal{0, 0, 0}, point{0, 0, 0};
};

// The exact tests alone: the start distance, then the ray of the centre against the other's
// segment grown by both radii, kept only when it runs into the other.
SweepAnswer ExactOnly(const ColliderEntry& e, const btVector3& c, float r, float h, const btVector3& motion) {
  SweepAnswer a;
  const btVector3 up(0, 1, 0), o = e.pose.getOrigin();
  const float reach = e.halfHeight + h;
  btVector3 n0{0, 0, 0};
  if (ColliderGeometry::UprightDistance(e, c, r, h, n0) < 0.0f) {
    if (motion.dot(n0) >= 0.0f) return a;
    a.t = 0.0f;
    a.normal = n0;
  } else {
    Vector3 n;
    if (!PrimitiveCasts::RayCapsule(engine::FromBt(c), engine::FromBt(motion), engine::FromBt(o - up * reach),
                                    engine::FromBt(o + up * reach), r + e.radius, 1.0f, a.t, n))
      return a;
    a.normal = engine::ToBt(n);
    if (motion.dot(a.normal) >= 0.0f) return a;
  }
  const btVector3 at = c + motion * a.t;
  const float y = std::clamp(at.y(), o.y() - e.halfHeight, o.y() + e.halfHeight);
  a.point = btVector3(o.x(), y, o.z()) + a.normal * e.radius;
  a.hit = true;
  return a;
}

SweepAnswer Swept(const ColliderEntry& e, const btVector3& c, float r, float h, const btVector3& motion) {
  SweepAnswer a;
  a.hit = ColliderGeometry::SweepUpright(e, c, r, h, motion, a.t, a.normal, a.point);
  return a;
}

void ExpectSame(const SweepAnswer& fast, const SweepAnswer& exact, const std::string& what) {
  ASSERT_EQ(fast.hit, exact.hit) << what;
  if (!exact.hit) return;
  EXPECT_EQ(fast.t, exact.t) << what;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(fast.normal[k], exact.normal[k]) << what;
    EXPECT_EQ(fast.point[k], exact.point[k]) << what;
  }
}

TEST(UprightSweep, NeighboursAHairApartGetTheExactAnswer) {
  // A walker beside a neighbour at every gap around contact (overlapping, touching, a rounding
  // step apart, the contact gap, a millimetre), moving towards it, away, along it, straight
  // down and up, and along it while sinking; capsules of different sizes and heights, near the
  // origin and far from it, upright and tilted within what still counts as upright.
  const struct {
    float r, h, otherR, otherH, rise, tilt;
    btVector3 base;
  } pairs[] = {
      {0.41f, 0.5f, 0.4f, 0.5f, 0.0f, 0.0f, {0, 0.91f, 0}},
      {0.41f, 0.5f, 0.4f, 0.5f, 0.0f, 0.0f, {-47.3f, 0.91f, 38.9f}},
      {0.58f, 0.5f, 0.25f, 1.2f, 0.3f, 0.0f, {3.1f, 1.0f, -2.2f}},
      {0.3f, 0.0f, 0.6f, 0.2f, -0.9f, 0.0f, {700.0f, 12.0f, -650.0f}},  // a sphere-like walker, caps only
      {0.41f, 0.5f, 0.4f, 0.5f, 1.7f, 0.0f, {0, 0.91f, 0}},             // one above the other, caps meet
      {0.41f, 0.5f, 0.4f, 0.5f, 0.0f, 0.01f, {5, 0.91f, 5}},            // leaning a little
  };
  const float gaps[] = {-1e-4f, -1e-6f, 0.0f, 1e-7f, 1e-6f, 3e-6f, 1e-5f, 2e-5f, 5e-5f, 1e-4f, 1.2e-4f, 1e-3f};
  const btVector3 motions[] = {{-0.07f, 0, 0},     {0.07f, 0, 0},       {0, 0, 0.07f},   {0, 0, -0.0039f},
                               {0, -0.0039f, 0},  {0, 0.02f, 0},       {0, -0.004f, 0.07f}, {-0.05f, 0, 0.05f},
                               {0.05f, 0, 0.05f}, {-1e-6f, 0, 2e-6f}, {1e-4f, -1e-3f, -0.5f}};
  int hits = 0, misses = 0;
  for (const auto& p : pairs)
    for (float gap : gaps) {
      // The neighbour sits on +x: its axis r + otherR + gap from the walker's, seen from above.
      const btVector3 c = p.base;
      const btVector3 o = c + btVector3(p.r + p.otherR + gap, p.rise, 0);
      const ColliderEntry other = UprightCapsule(o, p.otherR, p.otherH, p.tilt);
      for (const btVector3& m : motions) {
        const std::string what = "r " + std::to_string(p.r) + " at x " + std::to_string(c.x()) + " gap " +
                                 std::to_string(gap) + " motion " + std::to_string(m.x()) + "," +
                                 std::to_string(m.y()) + "," + std::to_string(m.z());
        const SweepAnswer exact = ExactOnly(other, c, p.r, p.h, m);
        ExpectSame(Swept(other, c, p.r, p.h, m), exact, what);
        (exact.hit ? hits : misses)++;
      }
    }
  // Both answers occur, or the table shows nothing.
  EXPECT_GT(hits, 50);
  EXPECT_GT(misses, 200);
}

TEST(UprightSweep, AJammedCrowdGetsTheExactAnswer) {
  // Seeded crowds of near-touching neighbours in every direction with short moves of every kind.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> gap(-2e-4f, 4e-4f);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const float r = 0.41f, h = 0.5f, otherR = 0.4f, otherH = 0.5f;
    const btVector3 c(40.0f * unit(rng), 0.91f + 0.001f * unit(rng), 40.0f * unit(rng));
    const float angle = engine::Mathf::PI * unit(rng);
    const float apart = r + otherR + gap(rng);
    const btVector3 o = c + btVector3(apart * std::cos(angle), 0.002f * unit(rng), apart * std::sin(angle));
    const btVector3 m(0.07f * unit(rng), i % 3 == 0 ? -0.0039f : 0.0f, 0.07f * unit(rng));
    const ColliderEntry other = UprightCapsule(o, otherR, otherH, 0.0f);
    ExpectSame(Swept(other, c, r, h, m), ExactOnly(other, c, r, h, m), "crowd case " + std::to_string(i));
    if (::testing::Test::HasFatalFailure()) return;
    ++checked;
  }
  EXPECT_EQ(checked, 20000);
}

TEST(UprightSweep, ACapsuleLyingDownIsMetAtItsEndFarFromItsCentre) {
  // Seen from above the lying capsule's centre is 1.5 m from the walker's path, far beyond their
  // radii, but its end lies across the path: only the general test finds that contact.
  engine::Runtime rt;
  physics_test::Floor();
  auto* log = engine::GameObject::Create("Log");
  log->transform()->SetPosition({0, 0.5f, 0});
  auto* capsule = log->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 4.0f;
  capsule->direction = 0;  // along x: its ends at x = -2 and 2
  auto* walker = engine::GameObject::Create("Walker");
  walker->transform()->SetPosition({1.5f, 0.1f, -2.0f});
  auto* cc = walker->AddComponent<engine::CharacterController>();
  cc->center = {0, 1, 0};
  cc->height = 2.0f;
  cc->radius = 0.5f;
  cc->skinWidth = 0.08f;
  cc->stepOffset = 0.0f;
  rt.Tick();
  for (int i = 0; i < 40; ++i) cc->Move({0, -0.05f, 0.05f});
  // Stopped where its bottom sphere (skin included) meets the lying capsule's side.
  const Vector3 at = walker->transform()->position();
  const float rise = at.y + 0.5f - 0.5f;
  EXPECT_NEAR(at.z, -std::sqrt(0.88f * 0.88f - rise * rise), 0.01f);
}

}  // namespace upright_sweep_test
