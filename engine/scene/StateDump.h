#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Runtime;

// The state of the running game as JSON: time, the active scene, and every object of the loaded
// scenes with its path, active flags, transform and each component's reflected fields (UI texts
// among them). References are written as object paths ("Canvas/HUD/Level"), components as
// {"path": ..., "type": ...}.
class StateDump {
 public:
  static nlohmann::json Capture(Runtime& runtime);
  static bool WriteFile(Runtime& runtime, const std::string& path, std::string& error);
};

}  // namespace engine
