// ModalWindow: a card with a title, a description and a close button over a dimmed backdrop,
// drawn on top of everything while open. Opening and closing are fades, never a nested loop:
// the caller goes on at once and hears OnClosed when the window has gone.
#pragma once

#include <string>

#include "platform/core/signal.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/vertical_stack.h"

namespace pl {

class ModalWindow : public View {
 public:
  static constexpr double kFadeSeconds = 0.15;

  // Starts hidden. It covers the whole screen wherever it is added (at scale 1).
  explicit ModalWindow(Screen& screen, std::string title = {}, std::string description = {});

  const std::string& Title() const { return title_->Text(); }
  void SetTitle(std::string title) { title_->SetText(std::move(title)); }
  const std::string& Description() const { return description_->Text(); }
  void SetDescription(std::string description) { description_->SetText(std::move(description)); }

  // Shows the window and fades it in. Opening an open window does nothing; opening one that
  // is fading out fades it back in.
  void Open();
  // Fades the window out, hides it and then emits OnClosed. Closing a closed window does
  // nothing. The close button and the back key (through the screens) call this.
  void Close();
  // From Open until Close.
  bool IsOpen() const { return open_; }
  void Refresh() { Changed(); }

  Signal<> OnClosed;

  // The parts, for dressing a template: the card, its extra content (between the texts and
  // the button), the texts and the close button.
  VerticalStack& Card() const { return *card_; }
  View& Content() const { return *content_; }
  Label& TitleLabel() const { return *title_; }
  Label& DescriptionLabel() const { return *description_; }
  Button& CloseButton() const { return *close_; }
  // Hidden at first: a full-window image under the card for a blur of what lies behind the
  // window (give it a blur material and show it; see Material).
  Image& Backdrop() const { return *blurBackdrop_; }
  void SetBackdropColor(Color color);
  // Off by default: a tap beside the card does nothing.
  void SetCloseOnBackdropTap(bool close) { closeOnBackdrop_ = close; }

 protected:
  void Draw(const Painter& painter) const override;
  void LayoutChildren() override;
  void Update() override;
  void OnHide() override;
  bool AcceptsTap() const override { return true; }
  void OnTap(Vec2 local) override;

 private:
  void Finish();
  Image* blurBackdrop_;
  VerticalStack* card_;
  Label* title_;
  Label* description_;
  VerticalStack* content_;
  Button* close_;
  Connection closeClicked_;
  Color backdrop_ = Color{0, 0, 0, 0.55f};
  bool open_ = false;
  bool closing_ = false;
  bool closeOnBackdrop_ = false;
};

}  // namespace pl
