// Image: fitting a picture into the view's rectangle.
#include "platform/ui/image.h"

#include "platform/ui/screen.h"

namespace pl {

// Draws an image in one of three ways: as a blur of what lies beneath, as a plain coloured panel,
// or as a tinted picture. Material parameters are looked up by name and a missing one comes back
// as no value, so Draw can choose its own default. Draw tests for the blur first, so a positive
// "_Size" wins even when a picture is set. For a picture, the fit changes either the destination
// rectangle or the part of the source that is used.
std::optional<float> Material::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  if (it == floats.end()) return std::nullopt;
  return it->second;
}

std::optional<Color> Material::GetColor(const std::string& name) const {
  auto it = colors.find(name);
  if (it == colors.end()) return std::nullopt;
  return it->second;
}

Image::Image(Screen& screen, std::string picture)
    : Panel(screen, Color::White()), picture_(std::move(picture)) {}

void Image::SetPicture(std::string picture) { SetField(picture_, std::move(picture)); }

void Image::SetFit(ImageFit fit) { SetField(fit_, fit); }

std::optional<Vec2> Image::NaturalSize() const { return GetScreen().ImageSize(picture_); }

void Image::SetNativeSize() {
  // Without a known natural size the view keeps the size it has.
  if (auto size = NaturalSize()) SetSize(*size);
}

void Image::SetMaterialFloat(const std::string& name, float value) {
  // A parameter that was never set differs from any value, so even a first 0 is stored.
  if (material_.GetFloat(name) == value) return;
  material_.SetFloat(name, value);
  Changed();
}

void Image::SetMaterialColor(const std::string& name, Color value) {
  if (material_.GetColor(name) == value) return;
  material_.SetColor(name, value);
  Changed();
}

void Image::Draw(const Painter& painter) const {
  if (const float size = material_.GetFloat("_Size").value_or(0); size > 0) {
    painter.DrawBlurred({0, 0, Width(), Height()}, size * Material::kBlurUnit,
                        material_.GetColor("_AdditiveColor").value_or(Color{0, 0, 0, 1}),
                        GetColor() * material_.GetColor("_MultiplyColor").value_or(Color::White()));
    return;
  }
  if (picture_.empty()) {
    Panel::Draw(painter);
    return;
  }
  Color tint = GetColor();
  if (auto multiply = material_.GetColor("_MultiplyColor")) tint = tint * *multiply;
  if (tint.a <= 0) return;

  Rect dest{0, 0, Width(), Height()};
  Rect source{0, 0, 1, 1};
  // Stretch needs no natural size, so it is not asked for; without one, the other fits also fill
  // the whole rectangle.
  const auto natural = fit_ == ImageFit::Stretch ? std::nullopt : NaturalSize();
  if (natural && natural->x > 0 && natural->y > 0 && dest.w > 0 && dest.h > 0) {
    const float pictureAspect = natural->x / natural->y;
    const float boxAspect = dest.w / dest.h;
    if (fit_ == ImageFit::Contain) {
      if (pictureAspect > boxAspect) {
        // A 200 by 100 picture in a 100 by 100 box becomes 100 / 2 = 50 high and starts at y 25.
        const float h = dest.w / pictureAspect;
        dest = {0, (dest.h - h) / 2, dest.w, h};
      } else {
        const float w = dest.h * pictureAspect;
        dest = {(dest.w - w) / 2, 0, w, dest.h};
      }
    } else if (pictureAspect > boxAspect) {
      // The source is in fractions of the picture. The same 2:1 picture in a square box keeps the
      // middle half of its width, from 0.25 to 0.75.
      const float part = boxAspect / pictureAspect;
      source = {(1 - part) / 2, 0, part, 1};
    } else {
      const float part = pictureAspect / boxAspect;
      source = {0, (1 - part) / 2, 1, part};
    }
  }
  // The corner radius is taken from the fitted rectangle, so under Contain the rounding follows
  // the picture and not the view's box.
  painter.DrawImage(picture_, dest, tint, EffectiveRadius(dest), source);
}

}  // namespace pl
