#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: a point is added whenever the object has moved
// minVertexDistance since the last one, and points older than `time` seconds fall off.
class TrailRenderer : public Renderer {
  ENGINE_COMPONENT(TrailRenderer, Renderer)

 public:
  float time = 5.0f;
  float minVertexDistance = 0.1f;
  float startWidth = 1.0f, endWidth = 0.0f;
  Color startColor = Color::white(), endColor = Color(1, 1, 1, 0);
  bool emitting = true;
  bool autodestruct = false;  // destroy the object once the trail has run out

  struct Point {
    Vector3 position;
    float age = 0.0f;
  };
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt);  // by the render world each frame

 protected:
  Bounds LocalBounds() const override;

 private:
  std::vector<Point> points_;
  bool hadPoints_ = false;
};

}  // namespace engine
