#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// One kind of minimap icon: objects with this tag get it.
struct MinimapIcon {
  std::string Tag = "DravikZombie";
  engine::Color minimapIconColor{1, 1, 1, 1};
  float iconScale = 1.0f;
  static void Reflect(engine::RecordBuilder<MinimapIcon>& b);
};

// The level's minimap. For now only the icons enemies attach to themselves when they are made;
// the camera, zoom and the icons of the scene's objects at start come with the minimap work.
class gc_Minimap : public engine::Behaviour {
  ENGINE_COMPONENT(gc_Minimap, engine::Behaviour)

 public:
  static engine::Ref<gc_Minimap> Instance;

  engine::Ref<engine::GameObject> minimapIconTemplate;  // a flat quad with a renderer
  std::vector<MinimapIcon> MinimapIcons;
  std::vector<engine::Ref<engine::GameObject>> AllIcons;

  void Awake() override;
  void AttachMinimapIconManually(engine::Transform* t);

 private:
  void CreateIcon(engine::Transform* t, const MinimapIcon& kind);
};

}  // namespace Korvane
