/*
 * Registers the light's fields for scene files and keeps the light in the RenderWorld only while
 * it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(Light) {
  t.Field("lightType", &Light::type)  // "type" names the component in scene files
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows)
      .Field("cullingMask", &Light::cullingMask);
}

Light::~Light() {
  // Repeats the removal in OnDisable so the world keeps no pointer to a destroyed light; Find
  // allows for no world.
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}
void Light::OnEnable() { RenderWorld::Get().Add(this); }
void Light::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace engine
