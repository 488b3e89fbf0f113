// ModalWindow: the card's layout, the fades and the close notification.
#include "platform/ui/modal_window.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace pl {

ModalWindow::ModalWindow(Screen& screen, std::string title, std::string description)
    : View(screen) {
  SetFocusable(false);  // the backdrop: the card's controls take the focus
  SetShown(false);
  SetOnTop(true);
  SetBlocksTaps(true);
  blurBackdrop_ = &Add<Image>();
  blurBackdrop_->FillParent();
  blurBackdrop_->SetColor(Color::White());
  blurBackdrop_->SetBlocksTaps(false);
  blurBackdrop_->Hide();
  card_ = &Add<VerticalStack>(18.f, Insets::All(28));
  card_->SetColor(Color::Rgb(34, 34, 40));
  card_->SetCornerRadius(22);
  card_->SetBlocksTaps(true);
  title_ = &card_->Add<Label>(std::move(title), 32.f);
  title_->SetBold(true);
  title_->SetAlign(TextAlign::Center);
  title_->SetAutoHeight(true);
  description_ = &card_->Add<Label>(std::move(description), 24.f);
  description_->SetAlign(TextAlign::Center);
  description_->SetAutoHeight(true);
  content_ = &card_->Add<VerticalStack>();
  close_ = &card_->Add<Button>("OK");
  close_->SetHeight(64);
  closeClicked_ = close_->OnClick.Connect([this] { Close(); });
}

void ModalWindow::Open() {
  closing_ = false;
  if (open_ && IsShown()) return;
  open_ = true;
  // A window still fading out is shown, so it keeps its alpha and fades back in from there without
  // a jump.
  if (!IsShown()) SetAlpha(0);
  Show();
  Changed();
}

void ModalWindow::Close() {
  if (!open_) return;
  open_ = false;
  closing_ = true;
  // A window that is not on screen has nothing to fade.
  if (!IsVisible()) Finish();
}

// open_ is already false here, so the Hide below does not make OnHide emit OnClosed a second time.
// The signal comes last, when a handler may open the window again.
void ModalWindow::Finish() {
  closing_ = false;
  SetAlpha(1);
  Hide();
  OnClosed.Emit();
}

void ModalWindow::Update() {
  // With reduced motion the fades are cuts.
  const float step = GetScreen().ReducedMotion() ? 1.f : static_cast<float>(Loop().FrameTime() / kFadeSeconds);
  if (closing_) {
    SetAlpha(Alpha() - step);
    if (Alpha() <= 0) Finish();
  } else if (open_ && Alpha() < 1) {
    SetAlpha(Alpha() + step);
  }
}

void ModalWindow::OnHide() {
  // Hidden directly by its owner while open: that is a close too.
  if (open_ && !IsShown()) {
    open_ = false;
    closing_ = false;
    SetAlpha(1);
    OnClosed.Emit();
  }
}

void ModalWindow::OnTap(Vec2 /*local*/) {
  if (closeOnBackdrop_) Close();
}

void ModalWindow::SetBackdropColor(Color color) { SetField(backdrop_, color); }

void ModalWindow::LayoutChildren() {
  // Wherever it sits in the tree, the window dims the whole screen.
  if (const View* parent = Parent()) {
    const Rect at = parent->ScreenRect();
    const Vec2 shift = parent->ChildrenOffset();
    // Children are placed relative to the parent, so its position is taken back: under a parent at
    // (100, 200) with no offset the window sits at (-100, -200), the screen's corner.
    SetRect({-at.x - shift.x, -at.y - shift.y, GetScreen().Size().x, GetScreen().Size().y});
  }
  View::LayoutChildren();
  // Leaves at least 20 on each side and stops at 460: a window 400 wide gets a card of 360, one of
  // 540 gets 460.
  const float width = std::min(460.f, std::max(0.f, Width() - 40));
  const float height = card_->PreferredHeight(width);
  card_->SetRect({(Width() - width) / 2, (Height() - height) / 2, width, height});
}

void ModalWindow::Draw(const Painter& painter) const {
  painter.FillRect({0, 0, Width(), Height()}, backdrop_);
}

}  // namespace pl
