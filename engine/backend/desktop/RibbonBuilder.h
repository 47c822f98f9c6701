#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;

// Camera-facing triangles for lines, trails and particles: each vertex is a world position and
// a colour, seven floats.
class RibbonBuilder {
 public:
  static constexpr int kFloatsPerVertex = 7;
  explicit RibbonBuilder(const Camera& camera);

  void AddLine(const LineRenderer& line);
  void AddTrail(const TrailRenderer& trail);
  void AddParticles(const ParticleSystem& particles);

  const std::vector<float>& vertices() const { return vertices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()) / kFloatsPerVertex; }
  void Clear() { vertices_.clear(); }

 private:
  struct Knot {
    Vector3 position;
    float width;
    Color color;
  };
  void Strip(const std::vector<Knot>& knots);
  void Vertex(const Vector3& p, const Color& c);

  Vector3 eye_, right_, up_;
  std::vector<float> vertices_;
};

}  // namespace engine
