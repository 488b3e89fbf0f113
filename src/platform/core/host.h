// What the machine the game runs on offers, decided once when the game is built: a desktop,
// or a browser tab (a WebAssembly build). Everything that differs in a browser asks here.
#pragma once

#include <functional>
#include <string>

namespace pl::host {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

// A browser has no advisory file locks: one tab plays a save folder.
inline constexpr bool kFileLocks = !kBrowser;

// Where a browser build finds what the page packages (the story and the fonts) and keeps
// the saves: a folder that lasts in the browser's storage. The web build's packaging
// (cmake/web.cmake) and its page (web/index.html) use the same names.
struct WebPaths {
  static constexpr const char* kStory = "/story";
  static constexpr const char* kFonts = "/fonts";
  static constexpr const char* kSaves = "/saves";
};

// Calls `frame` once a frame until it returns false. A desktop loops here and returns when
// it is done; a browser may not be kept in a loop, so there this returns at once, the page
// calls `frame` once per animation frame, and `frame` must own everything it uses.
void RunFrames(std::function<bool()> frame);

// Opens a plain web address in a new tab of the player's browser (a browser build only).
void OpenInBrowserTab(const std::string& url);

// Tells the page that the game drew its first frame (the page then hides its loading bar).
void FirstFrameDrawn();

// Has the browser keep what was just written to the saves folder; on a desktop, whose files
// last by themselves, nothing to do. Called after each save.
void KeepSavedFiles();

}  // namespace pl::host
