/*
 * Builds layer masks from names or JSON, looking names up in the shared layer table. GetMask
 * passes over unknown names, while Read reports them as errors and writes its result only on
 * success, so a failed read leaves the old mask in place.
 */
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <limits>

#include "engine/io/JsonRead.h"
#include "engine/physics/LayerTable.h"

namespace engine {

int LayerMask::NameToLayer(const std::string& name) { return LayerTable::Shared().Number(name); }

std::string LayerMask::LayerToName(int layer) { return LayerTable::Shared().Name(layer); }

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  // With Default as layer 0 and Water as layer 4, the two names give 1 | 16 = 17. The unsigned
  // shift keeps layer 31 valid.
  for (const auto& n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= static_cast<int>(1u << layer);
  return mask;
}

bool FieldTraits<LayerMask>::Read(LayerMask& v, const nlohmann::json& in, LoadContext&, std::string& error) {
  if (in.is_number()) {
    // A mask is 32 bits: written signed (-1 is every layer) or unsigned (4294967295).
    int64_t bits = 0;
    std::string why;
    if (!JsonRead::Whole(in, bits, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max(), why)) {
      error = "expected a layer mask (a number or a list of layer names): " + why;
      return false;
    }
    // Going through uint32_t makes -1 and 4294967295 the same mask, 0xffffffff.
    v.value = static_cast<int>(static_cast<uint32_t>(bits));
    return true;
  }
  if (!in.is_array()) {
    error = "expected a layer mask (a number or a list of layer names), got " + detail::JsonKindName(in);
    return false;
  }
  int mask = 0;
  for (const auto& e : in) {
    // Numbers are accepted only in place of the list, not inside it: an element that is not a
    // string becomes -1 and is refused below, even with the fallback table.
    int layer = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
    // The built-in table standing in for layers.json (it logged so) lacks the project's names.
    if (layer < 0 && e.is_string() && LayerTable::Shared().fallback()) continue;
    if (layer < 0) {
      error = "unknown layer " + e.dump() + " in layer mask";
      return false;
    }
    mask |= static_cast<int>(1u << layer);
  }
  v.value = mask;
  return true;
}

}  // namespace engine
