// Illustrated scenes for photos, video frames and live-stream frames, chosen by keywords.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace pl::art {

// A character the picture shows: their description and the seed of their look.
struct Person {
  std::string text;
  uint64_t seed = 0;
};

struct Shot {
  Keywords words;      // what the picture, or the whole video, is about
  Keywords detail;     // what this one frame shows (may be empty)
  int frame = 0;       // frame index of a video or live stream
  int frames = 1;      // number of frames; animation phase is frame / frames, so motion loops
  bool live = false;   // live streams move the camera between key frames
  std::vector<Person> people;  // characters in front of the camera
};

// The name of the motif the keywords select ("lake", "city", "cake"...), for the log.
const char* SceneName(const Keywords& words);

// Draws the scene and returns the name of the motif it chose.
const char* DrawScene(Canvas& c, const Shot& shot);

}  // namespace pl::art
