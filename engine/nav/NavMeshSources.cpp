/*
 * Gathers the level's static collision shapes and off-mesh links as flat arrays in world space,
 * ready for a bake. Collect walks the scenes and passes each accepted collider to AddCollider,
 * which turns boxes, meshes, spheres and capsules into triangles. Vertices take three floats each,
 * triangles three indices each, and areas holds one entry per triangle, so triangles and areas
 * must always grow together. Winding matters, because the bake reads a face's slope from its
 * normal.
 */
#include "engine/nav/NavMeshSources.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
constexpr int kSegments = 12;  // round shapes: enough for a walkable top, cheap to voxelise
constexpr int kRings = 6;
}  // namespace

// Returns the index of the new vertex, counted in vertices and not in floats. Equal points are not
// merged.
int NavMeshSources::AddVertex(const Vector3& v) {
  vertices.push_back(v.x);
  vertices.push_back(v.y);
  vertices.push_back(v.z);
  return static_cast<int>(vertices.size() / 3) - 1;
}

Vector3 NavMeshSources::Vertex(int i) const {
  const size_t k = static_cast<size_t>(3 * i);
  return Vector3(vertices[k], vertices[k + 1], vertices[k + 2]);
}

void NavMeshSources::AddTriangle(int a, int b, int c, const Vector3& outward, int area) {
  // Recast takes (b - a) x (c - a) as the face normal: make it point out of the shape.
  const Vector3 n = Vector3::Cross(Vertex(b) - Vertex(a), Vertex(c) - Vertex(a));
  // A floor wound the wrong way would face down and be rejected as too steep. Triangles without
  // area give a dot product of 0 and stay as they are.
  if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
  triangles.push_back(a);
  triangles.push_back(b);
  triangles.push_back(c);
  areas.push_back(area);
}

void NavMeshSources::AddCollider(const Collider& c, int area) {
  if (dynamic_cast<const CharacterController*>(&c)) return;  // characters move; they are not level
  const Transform* t = c.transform();
  // Counted up front and taken back at the end for a collider type that is not handled.
  ++colliderCount;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vector3 h = box->size * 0.5f;
    const Vector3 centre = t->TransformPoint(box->center);
    int v[8];
    // The bits of i pick the signs for x, y and z: corner 5, binary 101, is +x, -y, +z. The face
    // table relies on this numbering.
    for (int i = 0; i < 8; ++i)
      v[i] = AddVertex(t->TransformPoint(box->center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y,
                                                               i & 4 ? h.z : -h.z)));
    // Faces as corner index quads: -x, +x, -y, +y, -z, +z.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
      // The midpoint of a face's diagonal minus the box centre points outward, even when the
      // transform mirrors the box.
      const Vector3 out = (Vertex(v[f[0]]) + Vertex(v[f[2]])) * 0.5f - centre;
      AddTriangle(v[f[0]], v[f[1]], v[f[2]], out, area);
      AddTriangle(v[f[0]], v[f[2]], v[f[3]], out, area);
    }
    return;
  }
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    // Mesh indices count from the mesh's own first vertex, so they are shifted by the number of
    // vertices already collected.
    const size_t base = vertices.size() / 3;
    for (const Vector3& p : mesh->vertices) AddVertex(t->TransformPoint(p));
    const size_t n = mesh->vertices.size();
    // The mesh's own winding is kept, as a mesh may be open and has no sure outside to orient by.
    // Leftover indices that do not fill a triple are ignored.
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
      const int a = mesh->triangles[i], b = mesh->triangles[i + 1], cc = mesh->triangles[i + 2];
      if (a < 0 || b < 0 || cc < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
          static_cast<size_t>(cc) >= n)
        continue;  // the physics side has logged this mesh already
      triangles.push_back(static_cast<int>(base) + a);
      triangles.push_back(static_cast<int>(base) + b);
      triangles.push_back(static_cast<int>(base) + cc);
      areas.push_back(area);
    }
    return;
  }
  // Spheres and capsules: a ring mesh round the segment a-b (a point for a sphere).
  Vector3 a, b;
  float r = 0.0f;
  Vector3 axis = Vector3::up(), u = Vector3::right(), w = Vector3::forward();
  const Vector3 s = t->lossyScale();
  const Vector3 sc{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    a = b = t->TransformPoint(sphere->center);
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 with scale
    // 1, 2, 3 becomes 1.5.
    r = sphere->radius * std::max({sc.x, sc.y, sc.z});
  } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    // An out-of-range direction falls back to the y axis.
    const int k = cap->direction < 0 || cap->direction > 2 ? 1 : cap->direction;
    Vector3 local;
    local[k] = 1.0f;
    axis = (t->rotation() * local).normalized();
    // The radius scales with the larger of the two axes across the capsule, the height with the
    // axis along it.
    r = cap->radius * std::max(sc[(k + 1) % 3], sc[(k + 2) % 3]);
    // Half the length between the cap centres: height 2 and radius 0.5 give 0.5. A capsule shorter
    // than its own diameter gives 0 and becomes a sphere.
    const float half = std::max(0.0f, 0.5f * cap->height * sc[k] - r);
    const Vector3 mid = t->TransformPoint(cap->center);
    a = mid - axis * half;
    b = mid + axis * half;
    // The helper vector must not be parallel to the axis, or the cross product would vanish; near
    // the vertical it is therefore switched from up to right.
    u = Vector3::Cross(axis, std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    w = Vector3::Cross(axis, u);
  } else {
    --colliderCount;
    return;
  }
  // Rings from the bottom pole (-axis) to the top pole (+axis): the lower half round a, the
  // upper round b, the equator once on each so the band between them is the cylinder.
  std::vector<std::vector<int>> rings;
  // With six steps from pole to pole this makes eight rings: i of 0 to 3 gives k of 0 to 3 round
  // a, and 4 to 7 gives 3 to 6 round b. The angle runs from -90 degrees at k 0 through 0 at k 3 to
  // 90 at k 6.
  for (int i = 0; i <= kRings + 1; ++i) {
    const bool upper = i > kRings / 2;
    const int k = upper ? i - 1 : i;
    const float phi = Mathf::PI * static_cast<float>(k) / kRings - Mathf::PI * 0.5f;
    const Vector3 base = upper ? b : a;
    std::vector<int> ring;
    for (int j = 0; j < kSegments; ++j) {
      const float th = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
      const Vector3 dir = axis * std::sin(phi) + (u * std::cos(th) + w * std::sin(th)) * std::cos(phi);
      ring.push_back(AddVertex(base + dir * r));
    }
    rings.push_back(ring);
  }
  for (int i = 0; i + 1 < static_cast<int>(rings.size()); ++i)
    for (int j = 0; j < kSegments; ++j) {
      // Wraps the last segment back to the first vertex so that the ring closes.
      const int j2 = (j + 1) % kSegments;
      const int p0 = rings[static_cast<size_t>(i)][static_cast<size_t>(j)];
      const int p1 = rings[static_cast<size_t>(i)][static_cast<size_t>(j2)];
      const int p2 = rings[static_cast<size_t>(i + 1)][static_cast<size_t>(j2)];
      const int p3 = rings[static_cast<size_t>(i + 1)][static_cast<size_t>(j)];
      const Vector3 mid = (Vertex(p0) + Vertex(p2)) * 0.5f;
      // The shape is convex, so the direction from its centre to the middle of the quad points
      // outward.
      const Vector3 out = mid - (a + b) * 0.5f;
      AddTriangle(p0, p1, p2, out, area);
      AddTriangle(p0, p2, p3, out, area);
    }
}

// Positions are read once, at the time of the call; objects that move later do not change the
// result.
NavMeshSources NavMeshSources::Collect(const std::vector<Scene*>& scenes) {
  NavMeshSources out;
  for (Scene* scene : scenes) {
    for (GameObject* go : scene->AllObjects(false)) {
      if (!go->activeInHierarchy()) continue;
      if (auto* mark = go->GetComponent<NavigationStatic>(); mark && mark->enabled()) {
        const std::vector<Collider*> colliders =
            mark->includeChildren ? go->GetComponentsInChildren<Collider>() : go->GetComponents<Collider>();
        for (Collider* c : colliders) {
          // A child with its own marker adds itself with its own area.
          if (c->gameObject() != go && c->GetComponentInParent<NavigationStatic>() != mark) continue;
          if (c->enabled() && !c->isTrigger && c->gameObject()->activeInHierarchy()) out.AddCollider(*c, mark->area);
        }
      }
      // Links need no NavigationStatic marker on their object.
      for (OffMeshLink* link : go->GetComponents<OffMeshLink>()) {
        if (!link->enabled() || !link->startTransform || !link->endTransform) continue;
        Link l;
        l.start = link->startTransform->position();
        l.end = link->endTransform->position();
        l.biDirectional = link->biDirectional;
        l.area = link->area;
        l.cost = link->costOverride;
        l.component = link;
        // The position in this list becomes the link's user id in the baked tile, so the order
        // must be kept to find the component again.
        out.links.push_back(l);
      }
    }
  }
  return out;
}

}  // namespace engine
