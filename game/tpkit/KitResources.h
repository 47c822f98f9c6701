#pragma once
#include <string>

#include "engine/object/GameObject.h"

namespace Korvane {

// The kit's menus bring their shared objects (the fader, the audio manager) from prefabs named
// like resources: "Fader" is content/prefabs/kit/Fader.json.
class KitResources {
 public:
  static std::string PathOf(const std::string& name);
  // A live copy of the named prefab in the active scene, or null with a log line.
  static engine::GameObject* Instantiate(const std::string& name);
};

}  // namespace Korvane
