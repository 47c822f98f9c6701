/*
 * Plays sounds through the engine's audio components into an OpenAL loopback device and measures
 * the mixed samples, so no speakers are needed. One test steps a single source through the clips
 * in the sounds folder; the other loads a scene and listens for its music. Both start the loopback
 * before any sound plays, tick the runtime before rendering, and skip where no loopback device
 * exists.
 */
#include <gtest/gtest.h>

#ifdef SHOOTER_HAS_DESKTOP
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/desktop/OpenAlMixer.h"
#include "engine/io/AppData.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace {

constexpr int kRate = 22050;

// RMS of `frames` stereo frames mixed by the loopback device.
float Render(engine::OpenAlMixer& mixer, int frames) {
  // Two interleaved samples per frame, so the mean below covers both channels: a steady level of
  // 300 in each gives 300. Zero frames would divide zero by zero.
  std::vector<int16_t> out(2 * static_cast<size_t>(frames));
  mixer.RenderSamples(out.data(), frames);
  double sum = 0;
  for (int16_t s : out) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
}

// Every shipped clip goes through the desktop mixer's OpenAL buffers and is heard.
TEST(SoundsOpenAl, EveryShippedClipIsHeardThroughOpenAl) {
  engine::Runtime rt;
  engine::OpenAlMixer mixer;
  std::string error;
  if (!mixer.StartLoopback(kRate, error)) GTEST_SKIP() << "OpenAL has no loopback device here: " << error;
  engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  namespace fs = std::filesystem;
  int clips = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(engine::ContentPaths::Root()) / "sounds")) {
    const std::string asset = "sounds/" + entry.path().filename().string();
    SCOPED_TRACE(asset);
    auto clip = engine::AudioClip::LoadAsset(entry.path().string(), asset, error);
    ASSERT_TRUE(clip) << error;
    source->Stop();
    rt.Tick();
    Render(mixer, 1024);  // the stopped clip's short fade-out
    EXPECT_LT(Render(mixer, 256), 1.0f) << "silence before";
    source->clip = clip;
    source->Play();
    rt.Tick();
    EXPECT_EQ(mixer.voiceCount(), 1u);
    // The frame count is the clip's sample count but the device runs at kRate: a 44100 Hz one-shot
    // of 22050 samples lasts half a second inside a one-second render, and the silent half lowers
    // its RMS.
    EXPECT_GT(Render(mixer, clip->samples()), 300.0f);
    ++clips;
  }
  // Without this count, an empty folder would pass with nothing played.
  EXPECT_GT(clips, 30);
}

// The Hangar as the desktop build runs it: its looping music reaches the OpenAL device.
TEST(SoundsOpenAl, TheHangarMusicIsHeard) {
  // a fresh preferences folder (sound switches at their defaults), removed afterwards
  struct DataFolder {
    // The process id keeps test processes running at once out of each other's folders.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("shooter-openal-" + std::to_string(::getpid()));
    DataFolder() {
      std::filesystem::create_directories(dir);
      engine::AppData::SetRoot(dir);
    }
    // Runs on a skip or failed assertion too, since both return from the test body. Declared
    // before the runtime and mixer, the folder outlives them.
    ~DataFolder() {
      MainMenuControllerSc::GameEnviroment = 0;
      MainMenuControllerSc::SelectedLevel = 0;
      engine::AppData::SetRoot({});
      std::error_code ec;
      // The error_code overload reports failure without throwing, which a destructor must not do.
      std::filesystem::remove_all(dir, ec);
    }
  } data;
  engine::Runtime rt;
  engine::OpenAlMixer mixer;
  std::string error;
  if (!mixer.StartLoopback(kRate, error)) GTEST_SKIP() << "OpenAL has no loopback device here: " << error;
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt.RunSeconds(1.0f);
  EXPECT_GE(mixer.voiceCount(), 1u);
  EXPECT_GT(Render(mixer, kRate), 300.0f);
}

}  // namespace
#else
TEST(SoundsOpenAl, NeedsTheDesktopBackend) { GTEST_SKIP() << "this build has no desktop backend"; }
#endif
