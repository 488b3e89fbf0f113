// FrameStage: fitting the mask, loading and releasing the frames, the grey stand-in.
#include "media/frame_stage.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/screen.h"

namespace pl {
namespace {

const Color kMissingFrame = Color::Rgb(96, 96, 96);

}  // namespace

FrameStage::FrameStage(Screen& screen) : View(screen) {
  FillParent();
  mask_ = &Add<View>();
  mask_->SetClipsChildren(true);
  drift_ = &mask_->Add<View>();
  next_ = &drift_->Add<Image>();
  current_ = &drift_->Add<Image>();
  for (Image* image : {next_, current_}) {
    image->FillParent();
    image->SetFit(ImageFit::Cover);
  }
  shaker_ = &drift_->AddComponent<CameraShaker>();
}

void FrameStage::Open(const VideoFrames& frames) {
  Close();
  natural_ = {9, 16};
  Renderer* renderer = GetScreen().GetRenderer();
  for (const ImagePath& frame : frames.Frames) {
    if (!renderer || std::find(loaded_.begin(), loaded_.end(), frame) != loaded_.end()) continue;
    renderer->Preload(frame);
    loaded_.push_back(frame);
  }
  if (!frames.Frames.empty())
    if (auto size = GetScreen().ImageSize(frames.Frames.front()); size && size->x > 0 && size->y > 0)
      natural_ = *size;
  Changed();
}

void FrameStage::Close() {
  if (Renderer* renderer = GetScreen().GetRenderer())
    for (const ImagePath& frame : loaded_) renderer->Release(frame);
  loaded_.clear();
}

bool FrameStage::Loadable(const ImagePath& picture) {
  // Without a renderer (headless play) nothing is drawn and every picture is as good as any.
  if (!GetScreen().GetRenderer() || GetScreen().ImageSize(picture)) return true;
  if (reported_.insert(picture).second)
    Log::Error("the video frame " + (picture.empty() ? std::string("(none)") : picture) +
               " is missing or not a picture; it shows grey");
  return false;
}

void FrameStage::Show(Image& image, Color& base, const ImagePath& picture) {
  const bool ok = Loadable(picture);
  base = ok ? Color::White() : kMissingFrame;
  image.SetPicture(ok ? picture : ImagePath());
}

void FrameStage::ResetColors() {
  next_->SetColor(nextBase_);
  current_->SetColor(currentBase_);
}

void FrameStage::SetCurrentAlpha(float alpha) {
  Color color = currentBase_;
  color.a = std::clamp(alpha, 0.f, 1.f);
  current_->SetColor(color);
}

void FrameStage::LayoutChildren() {
  View::LayoutChildren();
  // The frame's shape, as large as fits.
  const float scale = std::min(Width() / natural_.x, Height() / natural_.y);
  maskSize_ = {natural_.x * scale, natural_.y * scale};
  mask_->SetRect({(Width() - maskSize_.x) / 2, (Height() - maskSize_.y) / 2, maskSize_.x, maskSize_.y});
  // Larger than the mask by the drift's reach, so its edges never show.
  const Vec2 reach = shaker_->Reach();
  drift_->SetRect({-reach.x, -reach.y, maskSize_.x + 2 * reach.x, maskSize_.y + 2 * reach.y});
}

}  // namespace pl
