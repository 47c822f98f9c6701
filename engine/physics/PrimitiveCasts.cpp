/*
 * Solves ray hits and signed distances for spheres, capsules and rounded boxes in closed form, and
 * finds closest points on segments and triangles. Harder shapes reduce to simpler ones: a rounded
 * box falls back to capsules along its edges, and a capsule to spheres at its ends. The capsule
 * and box ray tests ask the matching distance function whether the start lies inside. No state is
 * kept, so calls may come in any order, and the ray tests write t and normal only when they return
 * true.
 */
#include "engine/physics/PrimitiveCasts.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Vectors too short to normalise give the fallback, so a point exactly on a centre or axis still
// gets a unit normal instead of a division by zero.
inline Vector3 SafeNormal(const Vector3& v, const Vector3& fallback) {
  float m = v.magnitude();
  return m > 1e-12f ? v / m : fallback;
}
}  // namespace

bool PrimitiveCasts::RaySphere(const Vector3& p, const Vector3& d, const Vector3& c, float r, float tMax, float& t,
                               Vector3& normal) {
  const Vector3 m = p - c;
  const float a = Dot(d, d);
  if (a <= 0.0f) return false;
  // b is half the usual linear coefficient, so the roots are (-b ± sqrt(disc)) / a. From (0,0,-5)
  // along (0,0,1) at a unit sphere on the origin: a = 1, b = -5, cc = 24, disc = 1, hit = 4. With
  // d doubled, hit is 2, because t counts lengths of d.
  const float b = Dot(m, d);
  const float cc = Dot(m, m) - r * r;
  if (cc < 0.0f) return false;  // starts inside
  if (b > 0.0f) return false;   // moving away
  const float disc = b * b - a * cc;
  if (disc < 0.0f) return false;
  const float hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0.0f || hit > tMax) return false;
  t = hit;
  normal = SafeNormal(m + d * hit, Vector3::up());
  return true;
}

bool PrimitiveCasts::RayCapsule(const Vector3& p, const Vector3& d, const Vector3& a, const Vector3& b, float r,
                                float tMax, float& t, Vector3& normal) {
  const Vector3 ba = b - a;
  const Vector3 oa = p - a;
  const float baba = Dot(ba, ba);
  // A segment without length is a sphere; going on would make qa zero and lose the shape's axis.
  if (baba < 1e-12f) return RaySphere(p, d, a, r, tMax, t, normal);
  {
    Vector3 n;
    // Must come before the cap tests: a start in the middle of a long capsule is outside both end
    // spheres, so a ray along the axis would otherwise report the far cap, met from within.
    if (CapsuleDistance(p, a, b, r, n) < 0.0f) return false;
  }
  const float bard = Dot(ba, d);
  const float baoa = Dot(ba, oa);
  const float rdoa = Dot(d, oa);
  const float rdrd = Dot(d, d);
  const float oaoa = Dot(oa, oa);
  // Quadratic for the infinite cylinder round a-b, multiplied through by baba to avoid dividing by
  // the axis length. For a = (0,0,0), b = (0,2,0), r = 1, p = (-3,1,0), d = (1,0,0): qa = 4, qb =
  // -12, qc = 32, h = 16, hit = 2.
  const float qa = baba * rdrd - bard * bard;
  const float qb = baba * rdoa - baoa * bard;
  const float qc = baba * oaoa - baoa * baoa - r * r * baba;
  float best = -1.0f;
  if (qa > 1e-12f) {
    const float h = qb * qb - qa * qc;
    if (h >= 0.0f) {
      const float hit = (-qb - std::sqrt(h)) / qa;
      // Position of the hit along the axis, also scaled by baba: 0 is a and baba is b. Outside
      // that range the ray met the cylinder's extension, so only the caps can count.
      const float y = baoa + hit * bard;
      if (hit >= 0.0f && y > 0.0f && y < baba) best = hit;
    }
  }
  if (best < 0.0f) {
    // The caps: whichever sphere the ray meets first.
    float ts;
    Vector3 ns;
    if (RaySphere(p, d, a, r, tMax, ts, ns)) best = ts;
    if (RaySphere(p, d, b, r, tMax, ts, ns) && (best < 0.0f || ts < best)) best = ts;
  }
  if (best < 0.0f || best > tMax) return false;
  t = best;
  const Vector3 hitPoint = p + d * best;
  normal = SafeNormal(hitPoint - ClosestOnSegment(hitPoint, a, b), Vector3::up());
  return true;
}

bool PrimitiveCasts::RayRoundedBox(const Vector3& p, const Vector3& d, const Vector3& half, float r, float tMax,
                                   float& t, Vector3& normal) {
  // Slabs of the box grown by r on every face.
  float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
  int axis = -1;
  float sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float e = half[i] + r;
    const float o = p[i], v = d[i];
    // A ray parallel to this pair of faces cannot cross them: it is either between them for good
    // or misses the box. This also avoids the division by v.
    if (std::fabs(v) < 1e-12f) {
      if (o < -e || o > e) return false;
      continue;
    }
    float t0 = (-e - o) / v, t1 = (e - o) / v;
    float s = -1.0f;  // moving +: enters through the - face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.0f;
    }
    // The latest entry over the three axes is where the ray enters the box, and its axis gives the
    // face. On a tie the lower axis wins.
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t1);
  }
  if (tNear > tFar || tFar < 0.0f || tNear > tMax) return false;
  if (tNear >= 0.0f && axis >= 0) {
    const Vector3 q = p + d * tNear;
    bool face = true;
    for (int i = 0; i < 3; ++i)
      if (i != axis && std::fabs(q[i]) > half[i]) face = false;
    // Between the core's extents on the other two axes the grown face is also the rounded box's
    // flat face. Elsewhere the ray enters where the rounding has cut material away. The flat faces
    // lie on the grown box's boundary, so from there only rounded parts can be met.
    if (face || r <= 0.0f) {
      t = tNear;
      normal = Vector3::zero();
      normal[axis] = sign;
      return true;
    }
  } else {
    Vector3 n;
    // Being inside the grown box is not yet being inside the shape. With half = (1,1,1) and r =
    // 0.5, the point (1.4,1.4,0) is about 0.57 from the core, so it is still outside and may go on
    // to hit an edge.
    if (RoundedBoxDistance(p, half, r, n) < 0.0f) return false;  // starts inside
  }
  // Enters near an edge or a corner: the first contact is on a rounded edge (the capsules round
  // the twelve box edges include the corner spheres).
  float best = -1.0f;
  Vector3 bestN;
  for (int axisE = 0; axisE < 3; ++axisE) {
    const int u = (axisE + 1) % 3, w = (axisE + 2) % 3;
    for (int su = -1; su <= 1; su += 2)
      for (int sw = -1; sw <= 1; sw += 2) {
        Vector3 a, b;
        // Two signs pick one of the four edges parallel to axisE; a and b are its ends on the core
        // box.
        a[u] = b[u] = half[u] * static_cast<float>(su);
        a[w] = b[w] = half[w] * static_cast<float>(sw);
        a[axisE] = -half[axisE];
        b[axisE] = half[axisE];
        float te;
        Vector3 ne;
        if (RayCapsule(p, d, a, b, r, tMax, te, ne) && (best < 0.0f || te < best)) {
          best = te;
          bestN = ne;
        }
      }
  }
  if (best < 0.0f) return false;
  t = best;
  normal = bestN;
  return true;
}

float PrimitiveCasts::SphereDistance(const Vector3& p, const Vector3& c, float r, Vector3& normal) {
  const Vector3 v = p - c;
  normal = SafeNormal(v, Vector3::up());
  return v.magnitude() - r;
}

Vector3 PrimitiveCasts::ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = Dot(ab, ab);
  if (len2 < 1e-12f) return a;
  // Clamping keeps points beyond either end on that end, which is what gives a capsule its round
  // caps.
  const float s = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * s;
}

float PrimitiveCasts::CapsuleDistance(const Vector3& p, const Vector3& a, const Vector3& b, float r, Vector3& normal) {
  const Vector3 v = p - ClosestOnSegment(p, a, b);
  normal = SafeNormal(v, Vector3::up());
  return v.magnitude() - r;
}

float PrimitiveCasts::RoundedBoxDistance(const Vector3& p, const Vector3& half, float r, Vector3& normal) {
  // Per axis, the signed distance past the core box's face; negative means between the two faces.
  Vector3 q{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y, std::fabs(p.z) - half.z};
  Vector3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
  const float outLen = outside.magnitude();
  if (outLen > 0.0f) {
    Vector3 clamped{std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
                    std::clamp(p.z, -half.z, half.z)};
    normal = SafeNormal(p - clamped, Vector3::up());
    return outLen - r;
  }
  // Inside the core box: the nearest face.
  int axis = 0;
  // The largest of three non-positive values is the nearest face: q = (-0.5,-2,-3) picks x and
  // returns -0.5 - r. Points on the core's surface come here too, where p - clamped would have no
  // direction.
  if (q.y > q[axis]) axis = 1;
  if (q.z > q[axis]) axis = 2;
  normal = Vector3::zero();
  normal[axis] = p[axis] >= 0.0f ? 1.0f : -1.0f;
  return q[axis] - r;
}

Vector3 PrimitiveCasts::ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Ericson, Real-Time Collision Detection 5.1.5: Voronoi regions of the triangle.
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const Vector3 bp = p - b;
  const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // On edge ab, d1 / (d1 - d3) is the fraction of the way from a to b. With a = (0,0,0), b =
  // (4,0,0), c = (0,4,0), p = (1,-2,0): d1 = 4, d3 = -12, giving 0.25 and the point (1,0,0).
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  // d4 - d3 and d5 - d6 are the projections of p on edge bc, measured from b and from c.
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // The projection falls inside the face, and va, vb, vc are its unscaled barycentric weights. For
  // the same triangle and p = (1,1,5) they are 128, 64, 64, giving (1,1,0).
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace engine
