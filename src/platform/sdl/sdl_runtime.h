// Starts and stops the SDL libraries the backend uses (SDL, SDL_ttf, SDL_image).
#pragma once

#include <cstdint>
#include <string>

namespace pl {

// SDL counts its own initialisations, so runtimes may overlap (a window and a test's
// off-screen renderer). Off-screen rendering needs no subsystem at all: pass 0.
class SdlRuntime {
 public:
  enum Subsystem : std::uint32_t { None = 0, Video = 1, Audio = 2, Events = 4 };

  explicit SdlRuntime(std::uint32_t subsystems = None);
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  std::uint32_t flags_ = 0;
  bool ttf_ = false;
  bool ok_ = false;
  std::string error_;
};

}  // namespace pl
