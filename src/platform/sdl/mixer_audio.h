// Audio through SDL_mixer: one mixer channel per player, a shared pool for one-shots, clips
// cached by path. Opening falls back to the silent backend when there is no sound device.
#pragma once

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
  MixerAudio(Token, int frequency, int channels, int bytesPerSample);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Relative clip paths are looked up under this folder.
  void SetSoundRoot(std::filesystem::path root) { soundRoot_ = std::move(root); }

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  void PlayOneShot(const std::string& clip, float volume) override;
  void Update() override;
  bool IsMuted() const override { return false; }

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
  int bytesPerSecond_;
  int frameBytes_;
};

}  // namespace pl
