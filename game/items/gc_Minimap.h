#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// One kind of minimap icon: objects with this tag get it.
struct MinimapIcon {
  std::string Tag = "DravikZombie";
  engine::Color minimapIconColor{1, 1, 1, 1};
  float iconScale = 1.0f;
  static void Reflect(engine::RecordBuilder<MinimapIcon>& b);
};

// The level's minimap: an orthographic camera turned with the player's heading, zoomed in steps
// by the player's two zoom inputs, and flat coloured quads above the tagged objects it shows.
class gc_Minimap : public engine::Behaviour {
  ENGINE_COMPONENT(gc_Minimap, engine::Behaviour)

 public:
  static engine::Ref<gc_Minimap> Instance;

  engine::Ref<engine::GameObject> minimapIconTemplate;  // a flat quad with a renderer
  float maxZoom = 20.0f;
  float minZoom = 8.0f;
  float zoomAmount = 2.0f;  // orthographic size per zoom step
  float ZoomDuration = 2.0f;
  std::vector<MinimapIcon> MinimapIcons;
  engine::Ref<engine::Transform> mainCamera;
  engine::Ref<engine::Camera> minimapCamera;
  std::vector<engine::Ref<engine::GameObject>> AllIcons;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void AttachMinimapIcon();
  void AttachMinimapIconManually(engine::Transform* t);
  void RemoveMinimapIcon(engine::GameObject* icon);
  engine::Routine ZoomMinimap(bool zoomOut);

 private:
  void CreateIcon(engine::Transform* t, const MinimapIcon& kind);
};

}  // namespace Korvane
