// MixerAudio: players on reserved channels, positions kept by the clock of the mixer's own
// playback, seeking by playing a view into the middle of a clip.
#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/sound_header.h"

namespace pl {

namespace {

// Only the difference between two readings means anything; the counter's zero is arbitrary.
double NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Maps 0..1 onto the mixer's 0..128, clamping first: 0.5 gives 64, and 1.5 gives 128.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<Audio> MixerAudio::Open() {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no sound device, playing muted: ") + Mix_GetError());
    return std::make_unique<SilentAudio>();
  }
  // The device may run at another rate or channel count than was asked for, and all later byte
  // arithmetic and voice conversion depend on the real values, so they are read back.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::make_unique<MixerAudio>(Token{}, frequency, format, channels);
}

MixerAudio::MixerAudio(Token, int frequency, std::uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      bytesPerSecond_(std::max(1, frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8))),
      frameBytes_(std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8))) {
  Mix_AllocateChannels(kPlayerChannels + kOneShotChannels);
  // Reserved channels are never picked by Mix_PlayChannel(-1): they belong to the players and
  // the voice.
  Mix_ReserveChannels(kPlayerChannels);
  // Filled from the top down so that back() hands out the lowest number: the voice keeps channel 0
  // for good, and players get 1 to 31. These are exactly the channels reserved above.
  for (int c = kPlayerChannels - 1; c >= 0; --c) freeChannels_.push_back(c);
  voiceChannel_ = freeChannels_.back();
  freeChannels_.pop_back();
}

MixerAudio::~MixerAudio() {
  // Silence comes first, so no channel still reads a chunk while it is freed. A player's
  // destructor writes to this object's lists, so every player must be gone before this runs.
  Mix_HaltChannel(-1);
  if (voiceChunk_) Mix_FreeChunk(voiceChunk_);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

double MixerAudio::Seconds(const Mix_Chunk& chunk) const {
  return static_cast<double>(chunk.alen) / bytesPerSecond_;
}

Mix_Chunk* MixerAudio::Load(const std::string& clip) {
  if (clip.empty()) return nullptr;
  // The entry is made before loading and stays null on failure, so a bad clip is warned about once
  // and later calls return null without touching the disk. The map owns the chunks until the
  // destructor.
  auto [it, inserted] = chunks_.try_emplace(clip, nullptr);
  if (inserted) {
    std::filesystem::path file(clip);
    if (file.is_relative() && !soundRoot_.empty()) file = soundRoot_ / file;
    // The header first: a small file may claim a chunk of gigabytes, which decoding would allocate.
    if (const std::string problem = CheckSound(file); !problem.empty())
      Log::Warning("cannot load sound " + file.string() + ": " + problem);
    else if (!(it->second = Mix_LoadWAV(file.string().c_str())))
      Log::Warning("cannot load sound " + file.string() + ": " + Mix_GetError());
  }
  return it->second;
}

void MixerAudio::PlayOneShot(const std::string& clip, float volume) {
  Mix_Chunk* chunk = Load(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  // A channel keeps the volume of its previous sound, so it is set for each one-shot. With every
  // shared channel busy, the result is -1 and the sound is dropped.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

class MixerAudio::Player : public AudioPlayer {
 public:
  explicit Player(MixerAudio& audio) : audio_(audio) {
    if (!audio_.freeChannels_.empty()) {
      channel_ = audio_.freeChannels_.back();
      audio_.freeChannels_.pop_back();
    } else {
      // With `channel_` left at -1, StartAt() returns early, so such a player never counts as
      // playing.
      Log::Warning("every mixer channel is taken; a player stays silent");
    }
    audio_.players_.push_back(this);
  }
  ~Player() override {
    Halt();
    std::erase(audio_.players_, this);
    if (channel_ >= 0) audio_.freeChannels_.push_back(channel_);
  }

  void Play() override {
    // `base_` already holds the place where Pause() stopped, so restarting the clock here leaves
    // the paused time out of Position().
    if (paused_) {
      paused_ = false;
      if (channel_ >= 0) Mix_Resume(channel_);
      startedAt_ = NowSeconds();
      return;
    }
    if (IsPlaying()) return;
    StartAt(base_);
  }
  void Pause() override {
    if (!IsPlaying()) return;
    // Position() has to be read before `paused_` is set, because from then on it just returns
    // `base_`.
    base_ = Position();
    paused_ = true;
    if (channel_ >= 0) Mix_Pause(channel_);
  }
  void Stop() override {
    Halt();
    base_ = 0;
  }
  bool IsPlaying() const override { return playing_ && !paused_; }
  // The place is `base_` plus the time since `startedAt_`, fitted to the clip. With a base of 3 s,
  // 4 s elapsed and a clip of 5 s, a loop gives 2 and a single play gives 5.
  double Position() const override {
    if (!playing_ || paused_) return base_;
    double position = base_ + (NowSeconds() - startedAt_);
    if (Mix_Chunk* chunk = audio_.Load(Clip())) {
      const double length = audio_.Seconds(*chunk);
      if (length > 0) position = Loop() ? std::fmod(position, length) : std::min(position, length);
    }
    return position;
  }
  void SetPosition(double seconds) override {
    seconds = std::max(0.0, seconds);
    if (IsPlaying())
      StartAt(seconds);
    else
      base_ = seconds;
  }
  void PlayOneShot(const std::string& clip, float volume) override {
    audio_.PlayOneShot(clip, volume * Volume());
  }

  // Called every frame: a loop started in the middle of its clip continues from the start,
  // and a clip that ended stops counting as playing.
  void Poll() {
    if (!playing_ || paused_ || channel_ < 0 || Mix_Playing(channel_)) return;
    // Only a loop that began mid-clip gets here, since a whole clip is looped by the mixer itself.
    // StartAt(0) frees the tail and hands the looping over to the mixer.
    if (Loop() && tail_) {
      StartAt(0);
      return;
    }
    playing_ = false;
    base_ = 0;
  }

 protected:
  void VolumeChanged() override {
    if (channel_ >= 0) Mix_Volume(channel_, MixVolume(Volume()));
  }

 private:
  // Halt() comes first because the channel may still be playing the old tail. If the clip cannot
  // be loaded or there is no channel, the player is left stopped with `base_` unchanged.
  void StartAt(double seconds) {
    Halt();
    Mix_Chunk* chunk = audio_.Load(Clip());
    if (!chunk || channel_ < 0) return;
    Mix_Chunk* play = chunk;
    Uint32 offset = static_cast<Uint32>(seconds * audio_.bytesPerSecond_);
    // Cut down to a whole frame, or the channels and sample bytes would be read out of step. At
    // 44100 Hz, stereo, 16 bits, 0.50001 s is byte 88201, which becomes 88200.
    offset -= offset % static_cast<Uint32>(audio_.frameBytes_);
    if (offset > 0 && offset < chunk->alen) {
      // A chunk that only points into the cached one: freeing it leaves the samples alone.
      tail_ = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
      play = tail_;
    } else {
      // An offset of zero or one past the end plays the whole clip, so the clock must start from 0
      // too.
      seconds = 0;
    }
    Mix_Volume(channel_, MixVolume(Volume()));
    // A tail is played once even for a loop: repeating it would never return to the clip's
    // beginning. Poll() starts the full loop when it ends.
    if (Mix_PlayChannel(channel_, play, Loop() && !tail_ ? -1 : 0) < 0) return;
    playing_ = true;
    paused_ = false;
    base_ = seconds;
    startedAt_ = NowSeconds();
  }
  // The channel is stopped before its tail is freed. `base_` is left alone, so callers decide
  // where the next start begins.
  void Halt() {
    if (channel_ >= 0) Mix_HaltChannel(channel_);
    if (tail_) {
      Mix_FreeChunk(tail_);
      tail_ = nullptr;
    }
    playing_ = paused_ = false;
  }

  MixerAudio& audio_;
  int channel_ = -1;
  Mix_Chunk* tail_ = nullptr;
  bool playing_ = false;
  bool paused_ = false;
  double base_ = 0;
  double startedAt_ = 0;
};

std::unique_ptr<AudioPlayer> MixerAudio::CreatePlayer() { return std::make_unique<Player>(*this); }

void MixerAudio::Update() {
  for (Player* player : std::vector<Player*>(players_)) player->Poll();
  // Lines follow one another here, so a queued line starts at the first update after the previous
  // one has ended.
  if (!voiceQueue_.empty() && !Mix_Playing(voiceChannel_)) StartNextLine();
}

void MixerAudio::PlayVoice(std::vector<std::int16_t> samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) return;
  voiceQueue_.emplace_back(std::move(samples), sampleRate);
  if (!Mix_Playing(voiceChannel_)) StartNextLine();
}

void MixerAudio::StopVoice() {
  // The queue is emptied as well, otherwise the next Update() would start the following line.
  voiceQueue_.clear();
  Mix_HaltChannel(voiceChannel_);
}

// The queue must not be empty. The old chunk points into `voiceBuffer_`, so it is halted and freed
// before that buffer is refilled. A line that cannot be converted is dropped, and Update() goes on
// to the next.
void MixerAudio::StartNextLine() {
  Mix_HaltChannel(voiceChannel_);
  if (voiceChunk_) Mix_FreeChunk(std::exchange(voiceChunk_, nullptr));
  auto [samples, rate] = std::move(voiceQueue_.front());
  voiceQueue_.pop_front();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
    Log::Warning(std::string("speech cannot be converted for the sound device: ") + SDL_GetError());
    return;
  }
  cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
  // SDL converts in place, so the buffer needs room for the largest intermediate size, `len_mult`
  // times the input. It is a member because the chunk borrows it for as long as the line plays.
  voiceBuffer_.assign(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
  std::memcpy(voiceBuffer_.data(), samples.data(), static_cast<std::size_t>(cvt.len));
  cvt.buf = voiceBuffer_.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return;
  voiceChunk_ = Mix_QuickLoad_RAW(voiceBuffer_.data(), static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
  if (voiceChunk_) Mix_PlayChannel(voiceChannel_, voiceChunk_, 0);
}

}  // namespace pl
