#pragma once
#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvane {

class MainMenuSceneSelection;

// One thumbnail of the level selection: a click starts its scene fresh, through the fader.
class SceneObject : public engine::Behaviour {
  ENGINE_COMPONENT(SceneObject, engine::Behaviour)

 public:
  engine::Ref<engine::Image> SceneImage;
  engine::Ref<engine::Text> SceneNameText, SceneCountText;
  std::string SceneToLoad;

  void Initialize(const std::shared_ptr<engine::Sprite>& image, const std::string& name, const std::string& scene,
                  int index);
  void OnSceneObjectClick();
  void OnSceneObjectHover();

 private:
  MainMenuSceneSelection* Selection() const;
};

}  // namespace Korvane
