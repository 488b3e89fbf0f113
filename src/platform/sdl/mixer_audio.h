// Audio through SDL_mixer: one mixer channel per player, a shared pool for one-shots, clips
// cached by path. Opening falls back to the silent backend when there is no sound device.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/audio.h"

struct Mix_Chunk;

namespace pl {

class MixerAudio : public Audio {
 public:
  // The mixer when the sound device opens, otherwise a SilentAudio: the game carries on muted.
  // Needs an SdlRuntime with the audio subsystem.
  static std::unique_ptr<Audio> Open();

  struct Token {
    explicit Token() = default;
  };
  MixerAudio(Token, int frequency, std::uint16_t format, int channels);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Relative clip paths are looked up under this folder.
  void SetSoundRoot(std::filesystem::path root) { soundRoot_ = std::move(root); }

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void PlayOneShot(const std::string& clip, float volume) override;
  void Update() override;
  bool IsMuted() const override { return false; }
  void PlayVoice(std::vector<std::int16_t> samples, int sampleRate) override;
  void StopVoice() override;

  // Seconds of sound in a loaded chunk.
  double Seconds(const Mix_Chunk& chunk) const;
  Mix_Chunk* Load(const std::string& clip);

 private:
  class Player;
  friend class Player;
  static constexpr int kPlayerChannels = 32;
  static constexpr int kOneShotChannels = 32;

  std::filesystem::path soundRoot_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> freeChannels_;
  std::vector<Player*> players_;
  int frequency_;
  std::uint16_t format_;
  int channels_;
  int bytesPerSecond_;
  int frameBytes_;
  // The voice: a reserved channel, the line it plays (converted to the device's format) and
  // the lines waiting after it.
  void StartNextLine();
  int voiceChannel_ = -1;
  Mix_Chunk* voiceChunk_ = nullptr;
  std::vector<std::uint8_t> voiceBuffer_;
  std::deque<std::pair<std::vector<std::int16_t>, int>> voiceQueue_;
};

}  // namespace pl
