#include "engine/backend/desktop/PrimitiveMesh.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

struct Builder {
  PrimitiveMesh mesh;
  int segments = 24;  // around the y axis
  int rings = 12;     // from pole to pole of a sphere
  void Vertex(Vector3 p, Vector3 n, float u, float v) {
    mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
  }
  // Two triangles over a, b, c, d given counter-clockwise seen from the front. Every mesh winds
  // its faces so, in this left-handed space: the renderer culls back faces by it.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    Vertex(a, n, 0, 0), Vertex(b, n, 1, 0), Vertex(c, n, 1, 1);
    Vertex(a, n, 0, 0), Vertex(c, n, 1, 1), Vertex(d, n, 0, 1);
  }
};

Vector3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A surface of revolution around y: the profile is a list of (radius, y) points from bottom
// to top, with the normal of each point given.
void Lathe(Builder& b, const std::vector<Vector2>& profile, const std::vector<Vector2>& normals) {
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const int segs = b.segments;
    for (int s = 0; s < segs; ++s) {
      const float a0 = 2 * kPi * s / segs, a1 = 2 * kPi * (s + 1) / segs;
      const float u0 = static_cast<float>(s) / segs, u1 = static_cast<float>(s + 1) / segs;
      const float v0 = static_cast<float>(i) / (profile.size() - 1), v1 = static_cast<float>(i + 1) / (profile.size() - 1);
      Vector3 p00 = Ring(a0, profile[i].x, profile[i].y), p10 = Ring(a1, profile[i].x, profile[i].y);
      Vector3 p01 = Ring(a0, profile[i + 1].x, profile[i + 1].y), p11 = Ring(a1, profile[i + 1].x, profile[i + 1].y);
      Vector3 n00 = Ring(a0, normals[i].x, normals[i].y), n10 = Ring(a1, normals[i].x, normals[i].y);
      Vector3 n01 = Ring(a0, normals[i + 1].x, normals[i + 1].y), n11 = Ring(a1, normals[i + 1].x, normals[i + 1].y);
      b.Vertex(p00, n00, u0, v0), b.Vertex(p10, n10, u1, v0), b.Vertex(p11, n11, u1, v1);
      b.Vertex(p00, n00, u0, v0), b.Vertex(p11, n11, u1, v1), b.Vertex(p01, n01, u0, v1);
    }
  }
}

void Cap(Builder& b, float radius, float y, bool up) {
  const Vector3 n{0, up ? 1.0f : -1.0f, 0};
  for (int s = 0; s < b.segments; ++s) {
    const float a0 = 2 * kPi * s / b.segments, a1 = 2 * kPi * (s + 1) / b.segments;
    Vector3 c{0, y, 0}, p0 = Ring(a0, radius, y), p1 = Ring(a1, radius, y);
    b.Vertex(c, n, 0.5f, 0.5f);
    if (!up) b.Vertex(p1, n, 0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f), b.Vertex(p0, n, 0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f);
    else b.Vertex(p0, n, 0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f), b.Vertex(p1, n, 0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f);
  }
}

// Sphere profile of the given radius; the centre of the lower half at yLow, of the upper at yHigh
// (equal for a sphere, apart for a capsule).
void RoundProfile(int rings, float radius, float yLow, float yHigh, std::vector<Vector2>& p, std::vector<Vector2>& n) {
  for (int i = 0; i <= rings; ++i) {
    const float t = -kPi / 2 + kPi * i / rings;
    const float y = std::sin(t) * radius + (i * 2 < rings ? yLow : yHigh);
    p.push_back({std::cos(t) * radius, y});
    n.push_back({std::cos(t), std::sin(t)});
    if (i * 2 == rings && yLow != yHigh) {  // the straight part of a capsule
      p.back().y = yLow;
      p.push_back({radius, yHigh});
      n.push_back({1, 0});
    }
  }
}
}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type, bool coarse) {
  Builder b;
  if (coarse) b.segments = 10, b.rings = 6;
  switch (type) {
    case PrimitiveType::Cube: {
      const float h = 0.5f;
      b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
      b.Quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
      b.Quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
      b.Quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
      b.Quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
      b.Quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
      break;
    }
    case PrimitiveType::Plane: {
      // u runs along z and v along x, as the textures of the levels' floors were laid out.
      const Vector3 n{0, 1, 0};
      b.Vertex({-5, 0, -5}, n, 0, 0), b.Vertex({5, 0, 5}, n, 1, 1), b.Vertex({-5, 0, 5}, n, 1, 0);
      b.Vertex({-5, 0, -5}, n, 0, 0), b.Vertex({5, 0, -5}, n, 0, 1), b.Vertex({5, 0, 5}, n, 1, 1);
      break;
    }
    case PrimitiveType::Quad:
      b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
      break;
    case PrimitiveType::Cylinder:
      Lathe(b, {{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}});
      Cap(b, 0.5f, 1, true);
      Cap(b, 0.5f, -1, false);
      break;
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule: {
      std::vector<Vector2> p, n;
      if (type == PrimitiveType::Sphere) RoundProfile(b.rings, 0.5f, 0, 0, p, n);
      else RoundProfile(b.rings, 0.5f, -0.5f, 0.5f, p, n);
      Lathe(b, p, n);
      break;
    }
  }
  return std::move(b.mesh);
}

}  // namespace engine
