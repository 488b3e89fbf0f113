// Synthesised sounds: chimes, pops, clicks, seamless ambience loops and one-shot effects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

namespace pl::art {

inline constexpr int kSampleRate = 44100;

enum class SoundRole { Notification, Chat, Answer, Loop, Effect };

// Mono samples in [-1, 1] for a sound of the given role, flavoured by the keywords.
std::vector<float> SynthSound(SoundRole role, const Keywords& words);

// What the keywords make of a sound, for the log ("rain loop", "bell"...).
std::string SoundName(SoundRole role, const Keywords& words);

// 16-bit PCM mono WAV at kSampleRate.
bool SaveWav(const std::vector<float>& samples, const std::string& path);

}  // namespace pl::art
