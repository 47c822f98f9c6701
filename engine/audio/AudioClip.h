#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace engine {

// A sound as 16-bit samples (interleaved when it has several channels), loaded from a PCM or
// float WAV content file or made in code.
class AudioClip : public Asset {
 public:
  static constexpr const char* kKindName = "audio clip";

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return samples_; }  // per channel
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
  const std::vector<int16_t>& data() const { return data_; }

  // A silent clip of the given length (tests, generated sounds).
  static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency);
  // Parses a WAV file's bytes; null with the reason when they are not one this reads.
  static std::shared_ptr<AudioClip> FromWav(const std::vector<uint8_t>& bytes, std::string& error);
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& fullPath, const std::string& assetPath, std::string& error);

 private:
  int channels_ = 1, frequency_ = 44100, samples_ = 0;
  std::vector<int16_t> data_;
};

}  // namespace engine
