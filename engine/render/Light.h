/*
 * Declares the light component as plain settings plus the enable and disable hooks that list it
 * for rendering. The enums carry fixed numbers, which the name tables at the end repeat.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"
#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light the backend shades with. Directional lights shine along the transform's +z.
class Light : public Behaviour {
  ENGINE_COMPONENT(Light, Behaviour)

 public:
  ~Light() override;
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
  // -1 has every bit set, so no layer is masked out.
  int cullingMask = -1;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

// Names and numbers must match the enums above; a new value needs an entry here too.
ENGINE_ENUM_NAMES(engine::LightType, {"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3})
ENGINE_ENUM_NAMES(engine::LightShadows, {"None", 0}, {"Hard", 1}, {"Soft", 2})
