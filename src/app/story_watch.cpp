// StoryWatch: comparing the folder's files and reloading the story.
#include "app/story_watch.h"

#include "content/story_loader.h"

namespace pl {

// Maps each regular file under the folder to its size and change time. A missing or unreadable
// folder gives an empty map instead of throwing, and an error during the walk ends it with what
// was gathered so far.
StoryWatch::Signature StoryWatch::Scan(const std::filesystem::path& folder) {
  Signature signature;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    signature[it->path()] = {it->file_size(ignored), it->last_write_time(ignored)};
  }
  return signature;
}

StoryWatch::StoryWatch(FrameLoop& loop, std::filesystem::path folder, Signature seen, Hooks hooks, double interval)
    : Component(loop), folder_(std::move(folder)), seen_(std::move(seen)), hooks_(std::move(hooks)), interval_(interval) {
  StartRoutine(Poll());
}

Routine StoryWatch::Poll() {
  for (;;) {
    co_await Wait(interval_);
    CheckNow();
  }
}

// Compares whole maps, so an added, removed or renamed file counts as a change just as an edited
// one does.
bool StoryWatch::CheckNow() {
  Signature now = Scan(folder_);
  if (now == seen_) return false;
  // Stored before loading, so a story that fails to load is reported once and not tried again
  // until a file changes.
  seen_ = std::move(now);
  StoryLoadResult loaded = LoadStory(folder_);
  if (loaded.story) {
    if (hooks_.reloaded) hooks_.reloaded(std::move(loaded.story));
  } else {
    std::vector<std::string> lines;
    for (const ContentIssue& issue : loaded.errors) lines.push_back(FormatIssue(issue));
    if (hooks_.failed) hooks_.failed(lines);
  }
  return true;
}

}  // namespace pl
