/*
 * Keeps one shader object per name for the life of the process, under a lock so that threads
 * asking for the same name share it.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>

namespace engine {

bool Shader::transparent() const {
  // Case matters: "transparent" in lower case does not count.
  return name.find("Transparent") != std::string::npos || name.find("Fade") != std::string::npos;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Shader>> shaders;
  std::lock_guard<std::mutex> lock(mutex);
  auto& s = shaders[name];
  if (!s) {
    s = std::make_shared<Shader>();
    s->name = name;
  }
  return s;
}

}  // namespace engine
