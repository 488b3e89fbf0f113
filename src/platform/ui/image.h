// Image: a picture file drawn with a colour, a fit, rounded corners or a circle mask, and a
// material with named parameters.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ui/panel.h"

namespace pl {

// Named float and colour parameters an effect reads. An image whose "_Size" is above 0 is a
// blur panel: it draws what lies beneath it blurred by "_Size" × kBlurUnit layout units,
// coloured by "_MultiplyColor" and "_AdditiveColor", instead of its picture. Otherwise
// "_MultiplyColor" tints the picture.
struct Material {
  // The blur radius, in layout units, of "_Size" 1.
  static constexpr float kBlurUnit = 10;
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  void SetColor(const std::string& name, Color value) { colors[name] = value; }
  std::optional<float> GetFloat(const std::string& name) const;
  std::optional<Color> GetColor(const std::string& name) const;
};

enum class ImageFit {
  Stretch,  // fills the rectangle, whatever the picture's shape
  Contain,  // keeps the picture's aspect, all of it inside the rectangle
  Cover,    // keeps the aspect, fills the rectangle and crops what sticks out
};

// Without a picture an image draws its colour like a panel; with a picture the colour
// multiplies it (opaque white draws it untinted).
class Image : public Panel {
 public:
  explicit Image(Screen& screen, std::string picture = {});

  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);
  ImageFit Fit() const { return fit_; }
  void SetFit(ImageFit fit);
  void SetPreserveAspect(bool preserve) { SetFit(preserve ? ImageFit::Contain : ImageFit::Stretch); }

  // The picture's size in its pixels; none without a picture or a renderer to load it.
  std::optional<Vec2> NaturalSize() const;
  // Takes the picture's natural size, when it has one.
  void SetNativeSize();

  const Material& GetMaterial() const { return material_; }
  void SetMaterialFloat(const std::string& name, float value);
  void SetMaterialColor(const std::string& name, Color value);

 protected:
  void Draw(const Painter& painter) const override;

 private:
  std::string picture_;
  ImageFit fit_ = ImageFit::Stretch;
  Material material_;
};

}  // namespace pl
