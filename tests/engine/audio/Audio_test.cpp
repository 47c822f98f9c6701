/*
 * Feeds WAV bytes built in memory and ready-made clips to the audio classes, and checks loading,
 * refusal, playback timing, one-shots, pausing and clean-up. Playback is never listened to: a test
 * steps the Runtime by frames and reads the source's state, and two tests hook a recording Mixer
 * into the AudioSystem to see which voices start, pause and stop. The content root and the mixer
 * pointer outlive the objects that set them, so they are put back before a test ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneFile.h"

using namespace engine;

namespace {

// A WAV file's bytes: `frames` frames of `channels` samples of `bits` bits (format 1 PCM or 3 float).
std::vector<uint8_t> Wav(int frames, int channels, int rate, int bits, int format = 1) {
  const uint32_t dataSize = static_cast<uint32_t>(frames * channels * bits / 8);
  std::vector<uint8_t> b;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
  tag("RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36.
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(static_cast<uint16_t>(format));
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * bits / 8));
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(static_cast<uint16_t>(bits));
  tag("data");
  u32(dataSize);
  // The pattern is arbitrary: the tests compare counts and lengths, not sample values.
  for (uint32_t i = 0; i < dataSize; ++i) b.push_back(static_cast<uint8_t>(i * 7));
  return b;
}

// Points the content root at a private directory for as long as it lives, so assets load from
// files the test wrote. The process id and test name in the path keep runs in parallel apart.
class TempSounds {
 public:
  TempSounds() {
    dir_ = std::filesystem::temp_directory_path() /
           ("audio_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "sounds");
    ContentPaths::SetRoot(dir_.string());
  }
  ~TempSounds() {
    // The root is shared by later tests, so it must not stay on the directory deleted next.
    ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::vector<uint8_t>& bytes) const {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the caller loads them. It creates no directories; only sounds/ is there already.
    std::ofstream(dir_ / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path dir_;
};

// Records the mixer calls as text, so one comparison checks their order, count and voice ids. Ids
// are expected to start at 1 in a fresh Runtime.
struct Voices : Mixer {
  std::vector<std::string> log;
  void VoiceStarted(const Voice& v) override { log.push_back("start " + std::to_string(v.id) + (v.oneShot ? " shot" : "")); }
  void VoiceStopped(uint64_t id) override { log.push_back("stop " + std::to_string(id)); }
  void VoicePaused(uint64_t id, bool p) override { log.push_back((p ? "pause " : "resume ") + std::to_string(id)); }
};

// A null clip is allowed and leaves a source that has only one-shots to play.
AudioSource* Source(std::shared_ptr<AudioClip> clip) {
  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  return s;
}

TEST(AudioClips, WavFilesLoadWithTheirLength) {
  TempSounds files;
  files.Write("sounds/shot.wav", Wav(22050, 2, 44100, 16));
  files.Write("sounds/low.wav", Wav(8000, 1, 8000, 8));
  files.Write("sounds/float.wav", Wav(100, 1, 1000, 32, 3));
  Runtime rt;
  auto shot = AssetCache<AudioClip>::Get("sounds/shot.wav");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name, "shot");
  EXPECT_EQ(shot->channels(), 2);
  // Samples are counted per channel, while data() holds both channels: 22050 * 2 = 44100 values.
  // The length is 22050 / 44100 = 0.5 s.
  EXPECT_EQ(shot->samples(), 22050);
  EXPECT_FLOAT_EQ(shot->length(), 0.5f);
  EXPECT_EQ(shot->data().size(), 44100u);
  EXPECT_FLOAT_EQ(AssetCache<AudioClip>::Get("sounds/low.wav")->length(), 1.0f);
  EXPECT_FLOAT_EQ(AssetCache<AudioClip>::Get("sounds/float.wav")->length(), 0.1f);
}

TEST(AudioClips, BadWavFilesAreRefusedWithTheReason) {
  std::vector<uint8_t> noData = Wav(10, 1, 1000, 16);
  // The data tag sits at byte 36, after 12 bytes of RIFF header and 24 of fmt chunk.
  std::memcpy(noData.data() + 36, "junk", 4);
  std::vector<uint8_t> truncated = Wav(1000, 1, 1000, 16);
  // The header still promises 2000 bytes of samples, but only 100 - 44 = 56 are left, which is 28
  // frames of 2 bytes.
  truncated.resize(100);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {{'O', 'g', 'g', 'S'}, "not a WAV file"},
      {noData, "no data chunk"},
      {Wav(10, 1, 1000, 12), "unsupported WAV encoding"},
      {Wav(10, 1, 1000, 16, 2), "unsupported WAV encoding (format 2"},
      {Wav(10, 12, 1000, 16), "unsupported WAV layout (12 channels"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::FromWav(c.bytes, error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  auto part = AudioClip::FromWav(truncated, error);
  ASSERT_NE(part, nullptr) << "a cut-off file keeps what arrived";
  EXPECT_EQ(part->samples(), (100 - 44) / 2);
  TempSounds files;
  files.Write("sounds/x.ogg", {1, 2, 3});
  EXPECT_EQ(AssetCache<AudioClip>::Find("sounds/x.ogg", error), nullptr);
  EXPECT_NE(error.find("only WAV sounds are read"), std::string::npos);
}

TEST(AudioSources, IsPlayingEndsAtLengthOverPitchWhateverTheTimeScale) {
  struct Case {
    float pitch;
    int frames;  // frames of 1/60 s it plays after the frame it started in
  } cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {-1.0f, 30}};
  for (const auto& c : cases) {
    Runtime rt;
    // With scaled time standing still, the clip can end only if sources advance on unscaled time.
    Time::SetTimeScale(0.0f);
    AudioSource* s = Source(AudioClip::Create("beep", 500, 1, 1000));  // 0.5 s
    s->SetPitch(c.pitch);
    s->Play();
    rt.Tick();  // the frame it started in
    // At pitch 2 the clip lasts 0.25 s or 15 frames: it must still play after 14 of these ticks
    // and be over after the next. Pitch -1 runs backwards and takes as long as pitch 1.
    for (int i = 1; i < c.frames; ++i) {
      rt.Tick();
      ASSERT_TRUE(s->isPlaying()) << "pitch " << c.pitch << " frame " << i;
    }
    rt.Tick();
    EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
    EXPECT_EQ(s->time(), 0.0f);
  }
}

TEST(AudioSources, AOneShotOnAPlayingSourceDoesNotStopIt) {
  Runtime rt;
  Voices mixer;
  AudioSystem::Get().SetMixer(&mixer);
  AudioSource* s = Source(AudioClip::Create("music", 2000, 1, 1000));  // 2 s
  s->loop = true;
  s->Play();
  rt.RunFrames(30);
  const float t = s->time();
  s->PlayOneShot(AudioClip::Create("click", 100, 1, 1000));  // 0.1 s
  EXPECT_EQ(s->oneShotCount(), 1);
  // The one-shot lasts 6 frames, so 10 are enough to end it, while the main clip goes from 0.5 s
  // to about 0.67 s without wrapping.
  rt.RunFrames(10);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0) << "the one-shot is over";
  EXPECT_GT(s->time(), t) << "the main clip went on";
  // This carries the 2 s clip past its end, where one that did not loop would stop.
  rt.RunSeconds(3.0f);
  EXPECT_TRUE(s->isPlaying()) << "a looping clip plays on";
  // There is no second start and no stop for voice 1: looping keeps the same voice. The log is
  // read before Stop, which may add to it.
  EXPECT_EQ(mixer.log, (std::vector<std::string>{"start 1", "start 2 shot", "stop 2"}));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // The mixer is declared after the Runtime and so destroyed before it; the audio system must not
  // keep a pointer to it.
  AudioSystem::Get().SetMixer(nullptr);
}

TEST(AudioSources, AOneShotAloneCountsAsPlayingAndPauseHoldsBoth) {
  Runtime rt;
  Voices mixer;
  AudioSystem::Get().SetMixer(&mixer);
  // Without a main clip, isPlaying can only be true because of the one-shot.
  AudioSource* s = Source(nullptr);
  s->PlayOneShot(AudioClip::Create("dialog", 500, 1, 1000));
  EXPECT_TRUE(s->isPlaying()) << "callers test isPlaying to avoid overlapping remarks";
  rt.RunFrames(5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // The one-shot lasts 30 frames and has played 5, so it would be long over if pausing did not
  // hold it.
  rt.RunFrames(100);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  AudioListener::SetPause(true);
  rt.RunFrames(100);
  // Unlike the source's own Pause, a paused listener leaves isPlaying true.
  EXPECT_TRUE(s->isPlaying()) << "a paused listener holds every source";
  AudioListener::SetPause(false);
  // About 25 frames remain, so 30 finish it.
  rt.RunFrames(30);
  EXPECT_FALSE(s->isPlaying());
  // The listener's pause leaves no entry here; only the source's own Pause and UnPause reach the
  // mixer as voice calls.
  EXPECT_EQ(mixer.log, (std::vector<std::string>{"start 1 shot", "pause 1", "resume 1", "stop 1"}));
  AudioSystem::Get().SetMixer(nullptr);
}

TEST(AudioSources, DisabledSourcesRefuseToPlayAndNullClipsAreReported) {
  Runtime rt;
  AudioSource* s = Source(AudioClip::Create("x", 100, 1, 1000));
  s->SetEnabled(false);
  Log::Clear();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Log::Contains("cannot play a disabled audio source on \"Speaker\""));
  s->SetEnabled(true);
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(Log::Contains("PlayOneShot was called with a null audio clip"));
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "switching the object off stops it";
  // Out-of-range values are clamped rather than refused: volume to at most 1, pitch to no lower
  // than -3.
  s->SetVolume(3);
  s->SetPitch(-9);
  EXPECT_EQ(s->volume(), 1.0f);
  EXPECT_EQ(s->pitch(), -3.0f);
}

TEST(AudioSources, PlayOnAwakeAndClipAtPointCleanUpAfterThemselves) {
  Runtime rt;
  auto clip = AudioClip::Create("boom", 250, 1, 1000);
  AudioSource* s = AudioSource::PlayClipAtPoint(clip, {1, 2, 3});
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(s->spatialBlend(), 1.0f);
  // The clip lasts 0.25 s; after that the object made to carry it must be gone as well.
  rt.RunSeconds(0.3f);
  EXPECT_EQ(ObjectOps::Find("One shot audio"), nullptr);

  Scene scene("S");
  auto prefabClip = AudioClip::Create("hum", 1000, 1, 1000);
  AssetCache<AudioClip>& cache = rt.System<AssetCache<AudioClip>>();
  // Putting the clip in the cache under the path the scene names lets the builder find it without
  // a file, and lets the test compare pointers.
  cache.Put("sounds/hum.wav", prefabClip);
  SceneBuilder builder("s.json", scene);
  ASSERT_TRUE(builder.BuildAll(R"({"objects": [{"id": 1, "name": "Engine", "components": [
      {"type": "AudioSource", "clip": "sounds/hum.wav", "volume": 0.4, "loop": true}]}]})"))
      << builder.error();
  auto* loaded = builder.roots()[0]->GetComponent<AudioSource>();
  EXPECT_EQ(loaded->clip, prefabClip);
  EXPECT_FLOAT_EQ(loaded->volume(), 0.4f);
  EXPECT_TRUE(loaded->loop);
}

}  // namespace
