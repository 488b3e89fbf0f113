// The viewport rule and the wallpaper's shape.
#include "phone/aspect_ratio_controller.h"

namespace pl {

// Fits the phone's column into the output and keeps the wallpaper in its picture's proportions.
// Update remembers the last output size and, on a change, passes the fractions from Viewport to
// the camera and a matching logical size to the screen. AspectRatioLimiter works on its own in
// LateUpdate, deriving its view's rectangle from the parent's height.
AspectRatioController::AspectRatioController(FrameLoop& loop, Screen& screen)
    : Component(loop), screen_(screen) {}

Rect AspectRatioController::Viewport(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 1, 1};
  const float a = (static_cast<float>(width) / static_cast<float>(height)) / kPhoneShape;
  if (a < 1) return {0, 0, 1, 1};
  // For 1920 × 1080, a is 1.778 / 0.5625 = 3.16, so r is 0.316 and the column starts at 0.342 of
  // the width.
  const float r = 1 / a;
  return {(1 - r) / 2, 0, r, 1};
}

void AspectRatioController::Update() {
  Renderer* renderer = screen_.GetRenderer();
  if (!renderer) return;
  const std::optional<Vec2> output = renderer->OutputSize();
  if (!output) return;
  const int width = static_cast<int>(output->x), height = static_cast<int>(output->y);
  if (width == prevWidth && height == prevHeight) return;
  prevWidth = width;
  prevHeight = height;
  const Rect viewport = Viewport(width, height);
  const float pixelsWide = static_cast<float>(width) * viewport.w;
  const float pixelsHigh = static_cast<float>(height) * viewport.h;
  // An output of 1080 × 2400 is used whole and gives a logical height of 540 * 2400 / 1080 = 1200.
  const Vec2 logical{Screen::kWidth, pixelsWide > 0 ? Screen::kWidth * pixelsHigh / pixelsWide : Screen::kHeight};
  renderer->SetCamera(viewport, logical);
  screen_.SetSize(logical);
}

AspectRatioLimiter::AspectRatioLimiter(View& view)
    : ViewComponent(view), BackgroundImage(dynamic_cast<Image*>(&view)) {}

void AspectRatioLimiter::LateUpdate() {
  View& view = GetView();
  const View* parent = view.Parent();
  if (!parent || !BackgroundImage) return;
  const std::optional<Vec2> natural = BackgroundImage->NaturalSize();
  if (!natural || natural->x <= 0 || natural->y <= 0) return;
  const float height = parent->Height();
  const float width = height * natural->x / natural->y;
  const Rect wanted{(parent->Width() - width) / 2, 0, width, height};
  if (view.GetRect() != wanted) {
    view.StopFillingParent();
    view.SetRect(wanted);
  }
}

}  // namespace pl
