// Emoji, chapter badges, interface icons and the default wallpaper.
#pragma once

#include <string>

#include "canvas.h"
#include "palette.h"

namespace pl::art {

inline const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void DrawEmoji(Canvas& c, const std::string& slug);
void DrawChapterIcon(Canvas& c, const std::string& number, const Keywords& words, int index);
void DrawUiIcon(Canvas& c, const std::string& name);
void DrawWallpaper(Canvas& c);

}  // namespace pl::art
