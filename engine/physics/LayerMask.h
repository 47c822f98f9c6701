#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/reflect/FieldTraits.h"

namespace engine {

// A set of layers as a bit mask (bit i = layer i). Converts to and from int so masks read like
// numbers in game code ("1 << 8", "~0"). Names come from the layer table in content/layers.json.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: a mask is a number
  constexpr operator int() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1); }

  static int NameToLayer(const std::string& name);  // -1 when no layer has that name
  static std::string LayerToName(int layer);        // "" for an unnamed layer
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(const std::vector<std::string>& names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask(std::vector<std::string>{std::string(names)...});
  }
};

// Scene files give a mask as a number or as a list of layer names: 9 or ["Default", "Player"].
template <>
struct FieldTraits<LayerMask> {
  static const char* Kind() { return "layer mask"; }
  static bool Read(LayerMask& v, const nlohmann::json& in, LoadContext&, std::string& error);
  static nlohmann::json Write(const LayerMask& v, DumpContext&) { return v.value; }
  static void Remap(LayerMask&, const RefRemap&) {}
};

}  // namespace engine
