#pragma once
#include "engine/object/Transform.h"
#include "engine/render/Rect.h"

namespace engine {

// A UI rectangle. Its anchors are fractions of the parent rectangle; the pivot is the point of
// its own rectangle that sits at anchoredPosition from the anchors' reference point. With both
// anchors equal the size is sizeDelta; with split anchors it stretches with the parent by
// sizeDelta more. The local position (x, y) always follows the anchored position: setting
// either moves the other, and a change of the parent's size keeps the anchored position.
class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform, Transform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  Vector3 anchoredPosition3D() const;
  Vector2 offsetMin() const;  // lower-left corner from the lower-left anchor
  Vector2 offsetMax() const;  // upper-right corner from the upper-right anchor
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);  // keeps the anchored position (the rectangle moves around it)
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // In the rectangle's own space, relative to its pivot.
  Rect rect() const;
  void GetLocalCorners(Vector3 corners[4]) const;  // bottom-left, top-left, top-right, bottom-right
  void GetWorldCorners(Vector3 corners[4]) const;
  Rect ParentRect() const;  // empty when the parent is not a rectangle

  // Brings the local position in step after fields were changed directly (scene loads, the
  // parent's size). The UI system does this each frame for every rectangle under a canvas.
  void Sync();
  void ForceUpdateRectTransforms() { Sync(); }

 private:
  friend class Canvas;
  friend class LayoutSnapshot;
  Vector2 AnchorReference() const;
  void ApplyLocal();
  template <class F>
  void ChangeKeepingChildren(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
  Vector2 anchored_;
  // What the local position was made from at the last sync: a difference means someone moved
  // the transform directly (then the anchored position follows it) or the parent changed.
  Vector2 syncedLocal_, syncedReference_;
  bool synced_ = false;
};

}  // namespace engine
