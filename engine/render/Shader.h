#pragma once
#include <memory>
#include <string>

namespace engine {

// A shader by name ("Standard", "Unlit/Color", "Legacy Shaders/Transparent/Diffuse"). The desktop
// backend maps names to its programs; a name it does not know draws as "Standard".
class Shader {
 public:
  std::string name;
  bool transparent() const;  // names with "Transparent" or "Fade" blend by alpha
  static std::shared_ptr<Shader> Find(const std::string& name);  // one object per name
};

}  // namespace engine
