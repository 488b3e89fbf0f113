// Illustrated scenes for photos, video frames and live-stream frames, chosen by keywords.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace pl::art {

struct SceneSpec {
  Keywords words;
  int frame = 0;       // frame index of a video or live stream
  int frames = 1;      // number of frames; animation phase is frame / frames, so motion loops
  bool live = false;   // live streams move the camera and change the light between key frames
  std::string person;  // selfies: the description of the person in the picture
  uint64_t personSeed = 0;
};

// The name of the motif the keywords select ("lake", "city", "cake"...), for the log.
const char* SceneName(const Keywords& words);

void DrawScene(Canvas& c, const SceneSpec& spec);

}  // namespace pl::art
