#pragma once
#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

// A scene's light and air: the ambient term, linear distance fog and the sky gradient a
// Skybox-clearing camera shows. One object of a scene carries it:
//   {"id": 900, "name": "Render Settings", "components": [{"type": "RenderSettings", "fog": true,
//     "fogColor": [0.6, 0.65, 0.7], "fogStartDistance": 20, "fogEndDistance": 90}]}
// Colours are written as they look on screen (sRGB); the renderer lights in linear space.
// The first live one is used; a scene without one draws with the defaults below.
class RenderSettings : public Behaviour {
  ENGINE_COMPONENT(RenderSettings, Behaviour)

 public:
  ~RenderSettings() override;

  Color ambientLight{0.36f, 0.37f, 0.40f, 1.0f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color skyTopColor{0.24f, 0.42f, 0.70f, 1.0f};
  Color skyHorizonColor{0.70f, 0.78f, 0.86f, 1.0f};
  Color skyGroundColor{0.34f, 0.33f, 0.31f, 1.0f};

  // The settings to draw with: the first live component, or the defaults.
  static const RenderSettings& Current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
