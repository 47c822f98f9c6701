#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// Base of everything a canvas draws. The backend draws it with drawColor(): its colour, times
// the tint of a selectable that targets it, with the alpha of the fade groups above it.
class Graphic : public Behaviour {
  ENGINE_COMPONENT(Graphic, Behaviour)

 public:
  Color color = Color::white();
  bool raycastTarget = true;  // false: pointer events pass through it
  std::shared_ptr<Material> material;
  Color tint = Color::white();  // set by selectables' colour transitions

  RectTransform* rectTransform() const { return ComponentCast<RectTransform>(transform()); }
  Canvas* canvas() const;
  Color drawColor() const;
  // Whether a screen point falls on this graphic (its rectangle, clipped by masks above it).
  virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;
  // The size its content wants, for layout groups and fitters.
  virtual Vector2 PreferredSize() const { return {0, 0}; }
  virtual Vector2 MinSize() const { return {0, 0}; }
};

}  // namespace engine
