#pragma once
#include <functional>
#include <string>

namespace Quillet {

// The start-up registry: types marked auto-loadable register a one-time initialisation from a
// static initialiser, and start-up runs them all once the runtime exists.
class IAutoLoadable {
 public:
  static bool Register(const std::string& name, void (*initialise)());
  // Runs every registered initialisation, in registration order.
  static void LoadAll();
};

}  // namespace Quillet
