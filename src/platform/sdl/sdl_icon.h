// Square application icons as PNG files, for the menu entries of a packaged game.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_text_engine.h"
#include "platform/ui/geometry.h"

namespace pl {

// The size of the icons a packaged game ships (a hicolor theme size).
inline constexpr int kIconSize = 256;

// Writes the middle square of the picture, scaled to size x size, to `out`. False with the
// reason in `error` when the picture cannot be read or the file written. Needs an SdlRuntime.
bool WriteIconFromPicture(const std::filesystem::path& picture, int size, const std::filesystem::path& out,
                          std::string& error);

// Writes an icon of the first character of `name` in white on a gradient from `top` to
// `bottom` (the gradient alone for an empty name). Needs an SdlRuntime.
bool WriteLetterIcon(std::string_view name, const FontFiles& fonts, Color top, Color bottom, int size,
                     const std::filesystem::path& out, std::string& error);

}  // namespace pl
