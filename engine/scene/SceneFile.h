#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {

// Builds the objects of a scene or prefab file into a scene that is not live. A file is built
// in steps (so a background load can spread it over frames and report progress); any fault stops
// the build with one error naming the file, the object and the field, and the caller throws the
// half-built scene away.
//
// The format (positions, rotations and scales are local to the parent; rotations are Euler degrees):
//   { "objects": [
//       { "id": 1, "name": "Door", "tag": "Untagged", "layer": "Default", "active": true,
//         "parent": 3, "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Door", "enabled": true, "easeTime": 0.5,
//                           "target": {"ref": 4}, "prefab": {"asset": "prefabs/x.json"},
//                           "OnOpen": [ {"target": {"ref": 5}, "method": "Play"} ] } ] },
//       { "id": 2, "prefab": "prefabs/zombie.json", "name": "Zombie (1)", "parent": 3,
//         "overrides": { "ZombieAI": { "speed": 2 }, "Head/Collider:SphereCollider": { "radius": 0.2 } } } ] }
// A reference may name a child of an object: {"ref": 2, "path": "Head/Collider"}.
class SceneBuilder {
 public:
  SceneBuilder(std::string fileLabel, Scene& target);
  ~SceneBuilder();

  // Parses the text; false with error() when it is not a scene file.
  bool Begin(const std::string& text);
  // Does up to `budget` units of work; returns false on a fault (see error()).
  bool Step(int budget);
  bool done() const;
  float progress() const;  // 0..1 of the build work
  const std::string& error() const { return error_; }
  // The roots the file made, in file order (a prefab file has exactly one).
  std::vector<GameObject*> roots() const;
  // Builds everything at once.
  bool BuildAll(const std::string& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

// Convenience: the whole file into a new (not live) scene; null with an error.
std::unique_ptr<Scene> LoadSceneFile(const std::string& assetPathOrFile, std::string& error);

}  // namespace engine
