// HeadlessScreen: the off-screen phone used by the view tests.
#include "support/headless_screen.h"

#include <gtest/gtest.h>

namespace pl::testing {

// Sets up the runtime, fonts and renderer in turn, stopping at the first that fails and reporting
// it to the running test. The screen is made in either case, so layout calls still have one to
// work on, while painting checks for a missing renderer. Pixels and SavePng render first, so they
// show the current state.
HeadlessScreen::HeadlessScreen(int width, int height) {
  if (!runtime_.Ok()) {
    ADD_FAILURE() << runtime_.Error();
  } else if (!(text_ = SdlTextEngine::Open())) {
    ADD_FAILURE() << "the DejaVu fonts are missing";
  } else if (!(renderer_ = SdlRenderer::CreateOffscreen(*text_, width, height))) {
    ADD_FAILURE() << "no software renderer";
  }
  screen_ = std::make_unique<Screen>(loop_, text_.get(), renderer_.get());
}

// The screen goes while the loop, fonts and renderer it points to still exist.
HeadlessScreen::~HeadlessScreen() { screen_.reset(); }

void HeadlessScreen::Render() {
  if (!renderer_) return;
  screen_->Draw(*renderer_);
  screen_->ClearDirty();
}

PixelBuffer HeadlessScreen::Pixels() {
  Render();
  return renderer_ ? renderer_->ReadPixels() : PixelBuffer{};
}

bool HeadlessScreen::SavePng(const std::filesystem::path& path) {
  Render();
  return renderer_ && renderer_->SavePng(path);
}

View* HeadlessScreen::Tap(const View& view) {
  // Brings the view's rectangle up to date before its centre is read.
  screen_->Layout();
  const Vec2 at = view.ScreenRect().Center();
  // Looked up before the tap, whose handlers may change what lies at that point.
  View* target = screen_->TapTargetAt(at);
  screen_->Tap(at);
  return target;
}

Button* HeadlessScreen::FindButton(std::string_view text) const {
  for (Button* button : screen_->FindViews<Button>())
    if (button->IsVisible() && !button->IsDestroyed() && button->Text() == text) return button;
  return nullptr;
}

bool HeadlessScreen::TapButton(std::string_view text) {
  Button* button = FindButton(text);
  if (!button) return false;
  Tap(*button);
  return true;
}

}  // namespace pl::testing
