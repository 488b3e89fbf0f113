// UIBlurAnimator: writing the values into the material.
#include "phone/ui_blur_animator.h"

#include "phone/phone_theme.h"

namespace pl {

// Keeps three blur values and writes them all to the image's material whenever one is set,
// starting with the defaults at construction. BlurBehind attaches such a component to a window's
// backdrop.
UIBlurAnimator::UIBlurAnimator(View& view) : ViewComponent(view), Target(dynamic_cast<Image*>(&view)) {
  Apply();
}

void UIBlurAnimator::SetSize(float size) {
  size_ = size;
  Apply();
}

void UIBlurAnimator::SetAdditiveColor(Color color) {
  additive_ = color;
  Apply();
}

void UIBlurAnimator::SetMultiplyColor(Color color) {
  multiply_ = color;
  Apply();
}

void UIBlurAnimator::Apply() {
  if (!Target) return;
  Target->SetMaterialFloat("_Size", size_);
  Target->SetMaterialColor("_AdditiveColor", additive_);
  Target->SetMaterialColor("_MultiplyColor", multiply_);
}

void BlurBehind(ModalWindow& window) {
  // A backdrop that already has the component keeps its current values, so repeated calls add
  // nothing.
  if (window.Backdrop().GetComponent<UIBlurAnimator>()) return;
  auto& blur = window.Backdrop().AddComponent<UIBlurAnimator>();
  blur.SetSize(theme::kWindowBlurSize);
  blur.SetMultiplyColor(theme::kWindowBlurMultiply);
  window.Backdrop().Show();
  // The backdrop's own colour becomes transparent, leaving the darkening to the multiply colour.
  window.SetBackdropColor(Color{0, 0, 0, 0});
}

}  // namespace pl
