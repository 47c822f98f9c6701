#pragma once
#include <string>

namespace engine {

// Layer numbers and names from content/layers.json ({"layers": [{"number": 8, "name": "Player"}, ...]}
// or {"layers": {"8": "Player"}}), with the built-in names when the file lacks them.
class LayerNames {
 public:
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);        // empty when unnamed
  static void Reload();
};

}  // namespace engine
