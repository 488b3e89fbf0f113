// StoryWatch: `play --watch`. Looks at the story folder a few times a second and, when a file
// changed, loads the story again: a story that loads is handed over to replace the running
// one, a story with errors is reported and the running one is kept.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/story.h"
#include "platform/core/frame_loop.h"

namespace pl {

class StoryWatch : public Component {
 public:
  // Every file under the folder with its size and change time.
  using Signature = std::map<std::filesystem::path, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
  static Signature Scan(const std::filesystem::path& folder);

  struct Hooks {
    std::function<void(std::unique_ptr<Story>)> reloaded;
    // "FILE: PLACE: message" for each error of the story that did not load.
    std::function<void(const std::vector<std::string>&)> failed;
  };

  // Compares against `seen` (the folder as the running story was loaded), every `interval`
  // seconds of the loop's time.
  StoryWatch(FrameLoop& loop, std::filesystem::path folder, Signature seen, Hooks hooks,
             double interval = 0.25);

  // Looks at once; true when the folder had changed.
  bool CheckNow();
  const Signature& Seen() const { return seen_; }

 private:
  Routine Poll();

  std::filesystem::path folder_;
  Signature seen_;
  Hooks hooks_;
  double interval_;
};

}  // namespace pl
