#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. An overlay canvas covers the screen: its rectangle is the screen size
// divided by the scale factor, and its space is screen pixels (origin bottom-left). A camera
// canvas is the same rectangle placed planeDistance in front of worldCamera; a world canvas is
// an ordinary rectangle in the world. Canvases draw in rising sortingOrder, overlays last.
class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas, Behaviour)

 public:
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // a nested canvas that draws on its own
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;

  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s > 0.0f ? s : 1.0f; }
  RectTransform* rectTransform() const { return ComponentCast<RectTransform>(transform()); }
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The camera pointer events of this canvas use (null for overlays).
  Camera* eventCamera() const;
  // Fits the root rectangle to the screen (overlay and camera canvases).
  void UpdateRootRect();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2})
