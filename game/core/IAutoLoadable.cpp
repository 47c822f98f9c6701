/*
 * Keeps a process-wide list of start-up functions and calls those that aren't null.
 */
#include "game/core/IAutoLoadable.h"

#include <utility>
#include <vector>

namespace Quillet {

namespace {
std::vector<std::pair<std::string, void (*)()>>& Registered() {
  // Created on first use, so static initialisers elsewhere can register in any order.
  static std::vector<std::pair<std::string, void (*)()>> all;
  return all;
}
}  // namespace

bool IAutoLoadable::Register(const std::string& name, void (*initialise)()) {
  Registered().emplace_back(name, initialise);
  return true;
}

void IAutoLoadable::LoadAll() {
  for (const auto& [name, initialise] : Registered())
    if (initialise) initialise();
}

}  // namespace Quillet
