// The look of the phone: colours, sizes and text styles shared by every screen of it.
#pragma once

#include "platform/ui/geometry.h"
#include "platform/ui/text_engine.h"

namespace pl::theme {

// ---- Colours ------------------------------------------------------------------------------
// Every text colour on its background reads at 4.5:1 or more (white on kAccent, kBadge and
// kLive; kSecondaryText on white; white on kTimeChip over the chat).
inline constexpr Color kAccent = Color::Rgb(0, 114, 178);          // header bars, buttons
inline constexpr Color kAccentDark = Color::Rgb(0, 94, 150);
inline constexpr Color kHeaderText = Color::White();
inline constexpr Color kChatBackground = Color::Rgb(226, 234, 240);  // behind the bubbles
inline constexpr Color kListBackground = Color::White();
inline constexpr Color kRowDivider = Color::Rgb(230, 233, 237);
inline constexpr Color kBubbleLeft = Color::White();
inline constexpr Color kBubbleRight = Color::Rgb(212, 240, 255);
inline constexpr Color kBubbleText = Color::Rgb(26, 32, 38);
inline constexpr Color kSecondaryText = Color::Rgb(96, 106, 116);
inline constexpr Color kBadge = Color::Rgb(211, 47, 47);
inline constexpr Color kBadgeText = Color::White();
inline constexpr Color kPill = Color::Rgb(232, 243, 251);
inline constexpr Color kPillText = Color::Rgb(0, 112, 170);
inline constexpr Color kPillBorder = Color::Rgb(160, 205, 230);
inline constexpr Color kOptionsBar = Color::White();
inline constexpr Color kTimeChip = Color::Rgb(0, 0, 0, 0.55f);
inline constexpr Color kTimeChipText = Color::White();
inline constexpr Color kTypingDot = Color::Rgb(140, 150, 160);
inline constexpr Color kLive = Color::Rgb(211, 47, 47);
// Dark enough under white text for a contrast of at least 4.5:1 on the palest wallpaper.
inline constexpr Color kStatusBar = Color::Rgb(0, 0, 0, 0.55f);
inline constexpr Color kWidgetPlate = Color::Rgb(0, 0, 0, 0.55f);
inline constexpr Color kWidgetText = Color::White();
inline constexpr Color kAppLabelPlate = Color::Rgb(0, 0, 0, 0.55f);
inline constexpr Color kStatusText = Color::White();
inline constexpr Color kBannerSurface = Color::Rgb(255, 255, 255, 0.9f);  // over a blur
// Behind a window: the blurred phone, darkened so the card stands out.
inline constexpr Color kWindowBlurMultiply = Color::Rgb(150, 150, 160);
inline constexpr float kWindowBlurSize = 2.2f;
inline constexpr Color kWallpaperTop = Color::Rgb(40, 60, 110);
inline constexpr Color kWallpaperBottom = Color::Rgb(200, 120, 110);

// ---- Sizes (layout units of the 540 × 960 screen) ----------------------------------------
inline constexpr float kStatusBarHeight = 28;
inline constexpr float kHeaderHeight = 64;
inline constexpr float kHeaderAvatar = 42;
inline constexpr float kRowHeight = 84;
inline constexpr float kRowAvatar = 58;
inline constexpr float kBubbleMaxWidth = 390;  // about three quarters of the chat
inline constexpr float kBubbleRadius = 16;
inline constexpr Insets kBubblePadding = {14, 9, 14, 9};
inline constexpr float kBubbleSpacing = 6;
inline constexpr float kChatSideMargin = 10;
inline constexpr float kPhotoTile = 200;
inline constexpr float kEmojiSize = 112;
inline constexpr float kPillHeight = 46;
inline constexpr float kBadgeSize = 24;
inline constexpr float kIndicatorSize = 18;
inline constexpr float kAppIcon = 72;

// ---- Text ---------------------------------------------------------------------------------
inline constexpr TextStyle kTitleStyle{22, true};
inline constexpr TextStyle kNameStyle{19, true};
inline constexpr TextStyle kPreviewStyle{16, false};
inline constexpr TextStyle kBubbleStyle{18, false};
inline constexpr TextStyle kSmallStyle{14, false};
inline constexpr TextStyle kBadgeStyle{13, true};
inline constexpr TextStyle kClockStyle{15, true};
inline constexpr TextStyle kPillStyle{17, false};

}  // namespace pl::theme
