#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetDatabase.h"

namespace {

struct ClipSpec {
  float minSeconds, maxSeconds;
  bool loop;  // loops need not start and end on zero
};

// Every clip content/sounds ships, with the length it must have to fit where it is used (a
// footstep shorter than the step interval, a reload within the reload motion, 8-16 s loops).
const std::map<std::string, ClipSpec>& Expected() {
  static const std::map<std::string, ClipSpec> clips = {
      {"pistol_shot", {0.2f, 0.8f, false}},      {"rifle_shot", {0.2f, 1.0f, false}},
      {"launcher_shot", {0.3f, 1.5f, false}},    {"pistol_reload", {0.6f, 2.2f, false}},
      {"rifle_reload", {0.6f, 2.2f, false}},     {"launcher_reload", {0.6f, 2.4f, false}},
      {"hmg_shot", {0.2f, 0.6f, false}},         {"sniper_shot", {0.6f, 2.0f, false}},
      {"hmg_reload", {0.8f, 3.0f, false}},       {"sniper_reload", {0.6f, 2.2f, false}},
      {"empty_click", {0.05f, 0.3f, false}},     {"weapon_draw", {0.2f, 1.0f, false}},
      {"footstep_1", {0.1f, 0.4f, false}},       {"footstep_2", {0.1f, 0.4f, false}},
      {"footstep_3", {0.1f, 0.4f, false}},       {"footstep_4", {0.1f, 0.4f, false}},
      {"player_hurt", {0.2f, 1.0f, false}},      {"player_death", {0.6f, 2.5f, false}},
      {"zombie_groan_1", {0.8f, 3.0f, false}},   {"zombie_groan_2", {0.8f, 3.0f, false}},
      {"zombie_attack_1", {0.3f, 1.5f, false}},  {"zombie_attack_2", {0.3f, 1.5f, false}},
      {"zombie_hurt_1", {0.2f, 1.0f, false}},    {"zombie_hurt_2", {0.2f, 1.0f, false}},
      {"zombie_death", {0.8f, 3.0f, false}},     {"impact_concrete", {0.1f, 0.6f, false}},
      {"soldier_shot", {0.2f, 0.8f, false}},     {"soldier_death", {0.6f, 2.0f, false}},
      {"kit_zombie_groan", {1.5f, 3.0f, true}},  {"kit_zombie_strike", {0.2f, 0.8f, false}},
      {"shooter_ai_shot", {0.2f, 0.8f, false}},  {"shooter_ai_reload", {0.8f, 1.6f, false}},  // within the reload clip
      {"shooter_ai_hurt_1", {0.2f, 1.0f, false}}, {"shooter_ai_hurt_2", {0.2f, 1.0f, false}},
      {"shooter_ai_death", {0.6f, 2.0f, false}},
      {"impact_metal", {0.2f, 1.5f, false}},     {"impact_flesh", {0.1f, 0.6f, false}},
      {"explosion", {1.0f, 4.0f, false}},        {"door_slide", {0.8f, 2.0f, false}},
      {"hit_marker", {0.05f, 0.15f, false}},  // over well before the next shot
      {"knife_swing", {0.15f, 0.6f, false}},     {"knife_hit", {0.1f, 0.6f, false}},
      {"item_pickup", {0.2f, 0.6f, false}},      {"prop_break", {0.5f, 1.5f, false}},
      {"throw_whoosh", {0.2f, 0.8f, false}},     {"attractor_beep", {0.3f, 1.2f, false}},
      {"barricade_board", {0.2f, 0.8f, false}},  {"barricade_done", {0.4f, 1.5f, false}},
      {"dog_growl", {1.0f, 4.0f, true}},         {"dog_bite", {0.2f, 0.8f, false}},
      {"dog_hurt", {0.15f, 0.8f, false}},        {"dog_death", {0.6f, 2.5f, false}},
      {"ui_click", {0.03f, 0.3f, false}},        {"ui_press", {0.05f, 0.4f, false}},
      {"ui_shop", {0.1f, 0.8f, false}},          {"ui_map", {0.1f, 0.8f, false}},
      {"ui_weapon_change", {0.1f, 0.6f, false}}, {"level_complete", {1.0f, 4.0f, false}},
      {"ui_purchase", {0.2f, 1.0f, false}},      {"ui_denied", {0.1f, 0.8f, false}},
      {"ui_hover", {0.03f, 0.2f, false}},
      {"level_failed", {1.0f, 4.0f, false}},     {"music_menu", {8.0f, 16.0f, true}},
      {"music_level", {8.0f, 16.0f, true}},
      {"turret_shot", {0.2f, 0.8f, false}},      {"turret_explosion", {1.0f, 4.0f, false}},
      {"helicopter_rotor", {0.5f, 2.0f, true}},
  };
  return clips;
}

// Each shipped WAV loads through the engine's reader as 16-bit mono at a rate the game uses,
// has its expected length, and a one-shot starts and ends on silence (no click when it cuts in
// or out). A file without a row here, or a row without a file, fails too.
TEST(Sounds, EveryShippedClipLoadsWithItsExpectedLength) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(engine::ContentPaths::Root()) / "sounds";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  std::set<std::string> seen;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string stem = entry.path().stem().string();
    const std::string asset = "sounds/" + entry.path().filename().string();
    SCOPED_TRACE(asset);
    EXPECT_EQ(entry.path().extension(), ".wav");
    auto it = Expected().find(stem);
    if (it == Expected().end()) {
      ADD_FAILURE() << "no expected length for this clip";
      continue;
    }
    seen.insert(stem);
    std::string error;
    auto clip = engine::AudioClip::LoadAsset(entry.path().string(), asset, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_TRUE(clip->frequency() == 22050 || clip->frequency() == 44100) << clip->frequency();
    EXPECT_GE(clip->length(), it->second.minSeconds);
    EXPECT_LE(clip->length(), it->second.maxSeconds);
    ASSERT_EQ(clip->data().size(), static_cast<size_t>(clip->samples()));
    int peak = 0;
    for (int16_t s : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 26000) << "normalised near full scale";
    if (!it->second.loop) {
      EXPECT_EQ(clip->data().front(), 0);
      EXPECT_EQ(clip->data().back(), 0);
    } else {
      // the wrap from the last sample to the first is no larger a jump than the music makes anyway
      const int seam = std::abs(clip->data().front() - clip->data().back());
      EXPECT_LT(seam, 3000);
    }
  }
  for (const auto& [stem, spec] : Expected()) EXPECT_TRUE(seen.count(stem)) << stem << ".wav is missing";
}

}  // namespace
