/*
 * Plays a looping square wave through the OpenAL mixer's loopback rendering and compares how loud
 * the result is under different source settings. Each measurement builds its own runtime, mixer,
 * listener and source, ticks the engine so the settings take effect, then pulls samples and
 * reduces them to one RMS number. Volume and distance are judged as ratios between two such runs,
 * mute and pause against near silence. Where the backend or a loopback device is absent, the test
 * skips.
 */
#include <gtest/gtest.h>

#ifdef SHOOTER_HAS_DESKTOP
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/desktop/OpenAlMixer.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {
using namespace engine;

constexpr int kRate = 22050;

// A mono 16-bit WAV of a full-scale-halved square wave, looped by the tests.
std::shared_ptr<AudioClip> SquareWave() {
  // Half a second of sound: 22050 / 2 = 11025 samples, so 22050 data bytes follow the 44-byte
  // header.
  const int samples = kRate / 2;
  std::vector<uint8_t> wav(44 + samples * 2);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
  std::memcpy(&wav[0], "RIFF", 4), put32(4, static_cast<uint32_t>(wav.size() - 8)), std::memcpy(&wav[8], "WAVE", 4);
  std::memcpy(&wav[12], "fmt ", 4), put32(16, 16), put16(20, 1), put16(22, 1), put32(24, kRate), put32(28, kRate * 2),
      put16(32, 2), put16(34, 16);
  std::memcpy(&wav[36], "data", 4), put32(40, samples * 2);
  // The sign flips every 25 samples, a period of 50, which gives 22050 / 50 = 441 Hz.
  for (int i = 0; i < samples; ++i) put16(44 + i * 2, static_cast<uint16_t>((i / 25) % 2 ? 16000 : -16000));
  std::string error;
  auto clip = AudioClip::FromWav(wav, error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

struct Setup {
  float volume = 1.0f;
  bool mute = false;
  float spatialBlend = 0.0f;
  float distance = 0.0f;  // in front of the listener
  bool paused = false;
};

// The loudness (RMS of both channels) the listener hears from one looping source.
float Loudness(const Setup& s) {
  Runtime rt;
  OpenAlMixer mixer;
  std::string error;
  // An RMS is never negative, so -1 can tell the caller that there is nothing to measure.
  if (!mixer.StartLoopback(kRate, error)) return -1.0f;
  GameObject::Create("Ears")->AddComponent<AudioListener>();
  auto* go = GameObject::Create("Speaker");
  go->transform()->SetPosition({0, 0, s.distance});
  auto* src = go->AddComponent<AudioSource>();
  src->playOnAwake = false;
  src->clip = SquareWave();
  src->loop = true;
  src->SetVolume(s.volume);
  src->mute = s.mute;
  src->SetSpatialBlend(s.spatialBlend);
  src->minDistance = 1.0f;
  rt.Tick();
  src->Play();
  // Pausing comes after Play, so the silence checked is that of a started source, not one that
  // never played.
  if (s.paused) src->Pause();
  rt.Tick();
  rt.Tick();
  std::vector<int16_t> out(2 * 4096);
  mixer.RenderSamples(out.data(), 4096);
  double sum = 0;
  // The index counts interleaved values: skipping 1024 drops 512 stereo frames, about 23 ms.
  for (size_t i = 1024; i < out.size(); ++i) sum += static_cast<double>(out[i]) * out[i];  // past any fade-in
  return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size() - 1024)));
}

TEST(OpenAlMixer, SourcesSoundWithTheirVolumeMuteAndDistance) {
  const float full = Loudness({});
  if (full < 0) GTEST_SKIP() << "OpenAL has no loopback device here";
  ASSERT_GT(full, 1000.0f);
  EXPECT_NEAR(Loudness({.volume = 0.5f}) / full, 0.5f, 0.05f);
  EXPECT_LT(Loudness({.mute = true}), 5.0f);
  EXPECT_LT(Loudness({.paused = true}), 5.0f);
  // A flat source ignores distance; a spatial one fades as min / distance.
  EXPECT_NEAR(Loudness({.distance = 4.0f}) / full, 1.0f, 0.05f);
  // Distance 1 equals minDistance, so the expected gain is 1 / 1 here and 1 / 4 for the far
  // source.
  const float near = Loudness({.spatialBlend = 1.0f, .distance = 1.0f});
  const float far = Loudness({.spatialBlend = 1.0f, .distance = 4.0f});
  EXPECT_NEAR(far / near, 0.25f, 0.05f);
}

}  // namespace
#else
TEST(OpenAlMixer, NeedsTheDesktopBackend) { GTEST_SKIP() << "this build has no desktop backend"; }
#endif
