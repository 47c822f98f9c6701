#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline through its positions (world space, or the object's own space when
// useWorldSpace is false).
class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer, Renderer)

 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.0f, endWidth = 1.0f;
  Color startColor = Color::white(), endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);  // new points start at the origin
  void SetPosition(int index, const Vector3& p);  // out of range: logged, ignored
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }
  Vector3 WorldPosition(int index) const;  // GetPosition in world space

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace engine
