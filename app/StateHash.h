#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// A fingerprint of a level run for replays (--hash): the same seed, input script and build must
// reach the same one. It covers the frame count and game time, the level's kills and end state,
// the player's health, every firearm's ammunition, and where the player, the view, the enemies
// and every moving body are. Positions are counted in whole centimetres and angles in tenths of
// a degree, so the last bits of a float (the optimiser's choice) do not show while any real
// change in play does.
class StateHash {
 public:
  // One fact a line, in scene order; the hash is taken over exactly this text.
  static std::string CanonicalText(engine::Runtime& runtime);
  // FNV-1a, 64 bits.
  static std::uint64_t Fnv1a64(const std::string& text);
  // 16 lower-case hex digits.
  static std::string Hex(std::uint64_t hash);
  // The hash of CanonicalText, in hex.
  static std::string Of(engine::Runtime& runtime);
};

}  // namespace app
