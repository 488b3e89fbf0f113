// Icons made with SDL surfaces: a picture cropped and scaled, or a letter on a gradient.
#include "platform/sdl/sdl_icon.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "platform/core/picture_header.h"

namespace pl {
namespace {

// Builds a square 32-bit surface, paints it and writes it out as a PNG. One path decodes a picture
// and stretches its middle square over the icon; the other paints a vertical gradient row by row
// and lays one white letter on top. Both finish in Save and report a failure by returning false
// with the reason in `error`. Surfaces are held by a unique_ptr, so an early return frees them,
// while the font has to be closed by hand.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface NewIconSurface(int size) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
}

bool Save(SDL_Surface* surface, const std::filesystem::path& out, std::string& error) {
  if (IMG_SavePNG(surface, out.string().c_str()) == 0) return true;
  error = "cannot write " + out.string() + ": " + IMG_GetError();
  return false;
}

// The first UTF-8 character of `text`, or empty.
std::string FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text.front());
  // The lead byte tells the length: 0xC3, which starts "é", means 2 bytes, 0xE2 means 3 and 0xF0
  // means 4. A stray continuation byte such as 0x80 counts as 1, and a text cut short yields what
  // is left of it.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::string(text.substr(0, std::min(length, text.size())));
}

// Clamped before the cast, since converting a float outside the range of Uint8 is undefined.
// Adding a half rounds to nearest: 0.5 gives 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool WriteIconFromPicture(const std::filesystem::path& picture, int size, const std::filesystem::path& out,
                          std::string& error) {
  // The same limits as the game's own pictures: a header claiming a huge picture is refused
  // before anything is decoded.
  const PictureCheck check = CheckPicture(picture);
  if (!check.header) {
    error = picture.string() + ": " + check.problem;
    return false;
  }
  Surface loaded(IMG_Load(picture.string().c_str()));
  if (!loaded) {
    error = picture.string() + ": " + IMG_GetError();
    return false;
  }
  // The linear stretch below needs 32-bit surfaces of one format, so a palette or 24-bit picture
  // is converted first.
  Surface source(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  Surface icon = NewIconSurface(size);
  if (!source || !icon) {
    error = std::string("cannot make the icon: ") + SDL_GetError();
    return false;
  }
  // A 300 x 200 picture gives side 200 and a square starting at (50, 0).
  const int side = std::min(source->w, source->h);
  const SDL_Rect square{(source->w - side) / 2, (source->h - side) / 2, side, side};
  if (SDL_SoftStretchLinear(source.get(), &square, icon.get(), nullptr) != 0) {
    error = std::string("cannot scale the icon: ") + SDL_GetError();
    return false;
  }
  return Save(icon.get(), out, error);
}

bool WriteLetterIcon(std::string_view name, const FontFiles& fonts, Color top, Color bottom, int size,
                     const std::filesystem::path& out, std::string& error) {
  Surface icon = NewIconSurface(size);
  if (!icon) {
    error = std::string("cannot make the icon: ") + SDL_GetError();
    return false;
  }
  for (int y = 0; y < size; ++y) {
    // Dividing by size - 1 makes the last row exactly `bottom`; the floor of 1 avoids dividing by
    // zero for a one-pixel icon.
    const float t = static_cast<float>(y) / static_cast<float>(std::max(1, size - 1));
    const SDL_Rect row{0, y, size, 1};
    SDL_FillRect(icon.get(), &row,
                 SDL_MapRGB(icon->format, Channel(top.r + (bottom.r - top.r) * t),
                            Channel(top.g + (bottom.g - top.g) * t), Channel(top.b + (bottom.b - top.b) * t)));
  }
  if (std::string letter = FirstCharacter(name); !letter.empty()) {
    // ASCII letters alone are raised. The bytes of longer characters are 0x80 or more, so they
    // pass unchanged.
    if (letter[0] >= 'a' && letter[0] <= 'z') letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
    TTF_Font* font = TTF_OpenFont(fonts.bold.c_str(), size * 5 / 8);
    if (!font) {
      error = "cannot open the font " + fonts.bold + ": " + TTF_GetError();
      return false;
    }
    Surface glyph(TTF_RenderUTF8_Blended(font, letter.c_str(), SDL_Color{255, 255, 255, 255}));
    TTF_CloseFont(font);
    if (glyph) {
      SDL_Rect place{(size - glyph->w) / 2, (size - glyph->h) / 2, glyph->w, glyph->h};
      SDL_BlitSurface(glyph.get(), nullptr, icon.get(), &place);
    }
  }
  return Save(icon.get(), out, error);
}

}  // namespace pl
