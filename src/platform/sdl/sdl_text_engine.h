// Text metrics and fonts from SDL_ttf, with DejaVu Sans (Latin with accents and Cyrillic).
#pragma once

#include <map>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ui/text_engine.h"

typedef struct _TTF_Font TTF_Font;

namespace pl {

// The two font files the phone's texts use.
struct FontFiles {
  std::string regular, bold;
  // The DejaVu Sans fonts the build was configured with (Debian's fonts-dejavu-core).
  static FontFiles System();
  // DejaVuSans.ttf and DejaVuSans-Bold.ttf in `folder`.
  static FontFiles In(const std::string& folder);
};

class SdlTextEngine : public TextEngine {
 public:
  // None, with the reason logged, when a font file cannot be opened. Needs an SdlRuntime.
  // Without files: FontFiles::System().
  static std::unique_ptr<SdlTextEngine> Open(const FontFiles& files = FontFiles::System());
  SdlTextEngine(std::string regular, std::string bold);
  ~SdlTextEngine() override;
  SdlTextEngine(const SdlTextEngine&) = delete;
  SdlTextEngine& operator=(const SdlTextEngine&) = delete;

  float MeasureWidth(std::string_view line, const TextStyle& style) override;
  float LineHeight(const TextStyle& style) override;

  // The font at a size in pixels (at least 1), opened on first use.
  TTF_Font* Font(int pixels, bool bold);

 private:
  static int Pixels(float size);
  // A font file's bytes mapped into memory, which every size of it opens from: SDL_ttf would
  // otherwise read it through a file stream, a seek and a read for every table and glyph.
  struct Mapped {
    const void* bytes = nullptr;
    std::size_t size = 0;
  };
  Mapped& MappedFile(bool bold);
  std::string regular_, bold_;
  std::optional<Mapped> regularMap_, boldMap_;  // none until a font of it is opened
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, float> widths_;
};

}  // namespace pl
