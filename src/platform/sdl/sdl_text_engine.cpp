// SdlTextEngine: fonts by size and weight, and cached line widths.
#include "platform/sdl/sdl_text_engine.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include "platform/core/host.h"
#include "platform/core/log.h"

namespace pl {

// Supplies SDL_ttf fonts and text measurements from one regular and one bold font file. A
// measurement rounds the style's size to whole pixels, then asks for the font of that size and
// weight, which is opened on first use from a memory mapping that all sizes of the weight share.
// Failed attempts are remembered like successful ones, so callers must cope with a null font. Open
// fonts read straight from the mappings, which fixes the order of teardown.
FontFiles FontFiles::System() {
  if constexpr (host::kBrowser) return In(host::WebPaths::kFonts);  // packaged with the page
  return {POCKETLINE_FONT_REGULAR, POCKETLINE_FONT_BOLD};
}

FontFiles FontFiles::In(const std::string& folder) {
  return {folder + "/DejaVuSans.ttf", folder + "/DejaVuSans-Bold.ttf"};
}

// Opening both weights at 24 pixels proves the files usable before anyone gets the engine; the two
// fonts stay cached. Font has already logged the reason when this returns null.
std::unique_ptr<SdlTextEngine> SdlTextEngine::Open(const FontFiles& files) {
  auto engine = std::make_unique<SdlTextEngine>(files.regular, files.bold);
  if (!engine->Font(24, false) || !engine->Font(24, true)) return nullptr;
  return engine;
}

SdlTextEngine::SdlTextEngine(std::string regular, std::string bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {}

SdlTextEngine::~SdlTextEngine() {
  // Fonts go first: they still read from the mapped bytes, so unmapping before closing would leave
  // them with dangling memory.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  for (const std::optional<Mapped>& map : {regularMap_, boldMap_})
    if (map && map->bytes) munmap(const_cast<void*>(map->bytes), map->size);
}

SdlTextEngine::Mapped& SdlTextEngine::MappedFile(bool bold) {
  std::optional<Mapped>& map = bold ? boldMap_ : regularMap_;
  if (map) return *map;
  // Set to an empty mapping before trying, so a failure below is remembered and not retried; Font
  // then opens the file by its path.
  map.emplace();
  // As FreeType opens a file itself. A browser's files live in memory already.
  if constexpr (host::kBrowser) return *map;
  const int fd = open((bold ? bold_ : regular_).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return *map;
  struct stat info {};
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    void* bytes = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (bytes != MAP_FAILED) *map = {bytes, static_cast<std::size_t>(info.st_size)};
  }
  // A mapping outlives the descriptor it was made from.
  close(fd);
  return *map;
}

// Rounds halves away from zero and never goes below one pixel: 15.5 gives 16, 0.3 gives 1.
int SdlTextEngine::Pixels(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

TTF_Font* SdlTextEngine::Font(int pixels, bool bold) {
  pixels = std::max(1, pixels);
  // The null goes in before the open, so a font that failed returns null next time without another
  // attempt or log line.
  auto [it, inserted] = fonts_.try_emplace({pixels, bold}, nullptr);
  if (inserted) {
    const std::string& file = bold ? bold_ : regular_;
    const Mapped& mapped = MappedFile(bold);
    SDL_RWops* bytes = mapped.bytes && mapped.size <= static_cast<std::size_t>(INT_MAX)
                           ? SDL_RWFromConstMem(mapped.bytes, static_cast<int>(mapped.size))
                           : nullptr;
    // The 1 hands the SDL_RWops to SDL_ttf, which frees it; the bytes behind it stay ours to
    // unmap.
    it->second = bytes ? TTF_OpenFontRW(bytes, 1, pixels) : TTF_OpenFont(file.c_str(), pixels);
    if (!it->second) Log::Error("cannot open font " + file + ": " + TTF_GetError());
  }
  return it->second;
}

float SdlTextEngine::MeasureWidth(std::string_view line, const TextStyle& style) {
  if (line.empty()) return 0;
  const int pixels = Pixels(style.size);
  std::string key(line);
  // The separator keeps digits ending the line apart from the size: "a1" at 6 pixels and "a" at 16
  // would otherwise share a key.
  key += '\x01';
  key += std::to_string(pixels);
  key += style.bold ? 'b' : 'r';
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  TTF_Font* font = Font(pixels, style.bold);
  int w = 0, h = 0;
  const std::string text(line);
  // A failed measurement counts as width 0 and is cached like any other.
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
  // Wrapping measures many prefixes; forget them all now and then rather than grow forever.
  if (widths_.size() > 20000) widths_.clear();
  widths_.emplace(std::move(key), static_cast<float>(w));
  return static_cast<float>(w);
}

float SdlTextEngine::LineHeight(const TextStyle& style) {
  TTF_Font* font = Font(Pixels(style.size), style.bold);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : style.size * 1.25f;
}

}  // namespace pl
