// PhotoWindow: the viewer's layout, the wallpaper rule and moving through the album.
#include "windows/photo_window.h"

#include <algorithm>
#include <cmath>

#include "localization/localized_ui.h"
#include "phone/android_back_button.h"
#include "phone/phone_theme.h"
#include "platform/ui/panel.h"
#include "platform/ui/screen.h"
#include "progress/game_state.h"
#include "windows/app_look.h"

namespace pl {
namespace {

// Shows one picture of an album and moves through it by drag, arrow key or side control. All three
// end in Step, which checks the bounds and hands over to Display; Display alone sets the index,
// the current photo, the counter and the side controls, so these stay in agreement. SetPhoto
// supplies the album: until it has been called, Step and SetAsWallpaper return at once. The arrow
// keys are listened to only between OnShow and OnHide.
constexpr float kTopBar = 64;
constexpr float kBottomBar = 96;
constexpr float kSideControl = 48;
// How far a drag must go, in layout units, to move to the neighbouring picture.
constexpr float kSwipeDistance = 70;

Button& AddRoundControl(View& parent, const char* glyph, float fontSize) {
  auto& control = parent.Add<Button>(glyph);
  control.SetColor(Color{1, 1, 1, 0.14f});
  control.SetPressedColor(Color{1, 1, 1, 0.3f});
  control.SetCircle(true);
  control.SetFontSize(fontSize);
  control.SetPadding(0);
  control.SetTextColor(Color::White());
  return control;
}

}  // namespace

PhotoWindow::PhotoWindow(Screen& screen, const PhoneLook& look, const GameServices& services) : View(screen), services_(services) {
  FillParent();
  Hide();
  SetBlocksTaps(true);
  Add<Panel>(Color::Black()).FillParent();

  Photo = &Add<::pl::Image>();
  Photo->SetFit(ImageFit::Contain);

  close_ = &AddRoundControl(*this, look.icons.close.empty() ? "\xE2\x9C\x95" : "", 22);  // a cross
  if (!look.icons.close.empty()) {
    close_->SetIcon(look.icons.close);
    close_->SetPadding(12);
  }
  counter_ = &Add<Label>("", theme::kPreviewStyle.size);
  counter_->SetColor(Color{1, 1, 1, 0.8f});
  counter_->SetAlign(TextAlign::Center);
  counter_->SetVerticalAlign(VerticalAlign::Middle);
  counter_->SetWrap(false);
  previous_ = &AddRoundControl(*this, "\xE2\x80\xB9", 34);  // single angle quotes
  next_ = &AddRoundControl(*this, "\xE2\x80\xBA", 34);

  SetButton = &Add<::pl::Button>();
  SetButton->SetColor(theme::kAccent);
  SetButton->SetPressedColor(theme::kAccentDark);
  SetButton->SetCircle(true);
  SetButton->SetFontSize(18);
  SetButton->SetBold(true);
  SetButton->SetAutoHeight(true, 54);
  SetButton->SetUnusableColors(apps::kUnusable, apps::kUnusableText);
  setText_ = &look.Localize(*SetButton, "photo.setWallpaper");

  taps_.push_back(close_->OnClick.Connect([this] { Hide(); }));
  taps_.push_back(previous_->OnClick.Connect([this] { ShowPrevious(); }));
  taps_.push_back(next_->OnClick.Connect([this] { ShowNext(); }));
  taps_.push_back(SetButton->OnClick.Connect([this] { SetAsWallpaper(); }));
  AddComponent<AndroidBackButton>();
}

void PhotoWindow::SetPhoto(const ::pl::Photo& photo, std::vector<const ::pl::Photo*> album) {
  album_ = std::move(album);
  // Compared by address, not by Id: an album holding a copy of the record does not match, and the
  // photo is then shown alone.
  auto at = std::find(album_.begin(), album_.end(), &photo);
  if (at == album_.end()) {
    album_ = {&photo};
    at = album_.begin();
  }
  Display(static_cast<std::size_t>(at - album_.begin()));
}

void PhotoWindow::Display(std::size_t index) {
  index_ = index;
  currentPhoto = album_[index];
  Photo->SetPicture(currentPhoto->Image);
  Photo->SetOffset({});

  // With a wallpaper chosen every other photo offers the button; with none, only the photos
  // that are not the phone's own.
  const ::pl::Photo* wallpaper = services_.progress.GetStateWallpaper();
  SetButton->SetShown(wallpaper != currentPhoto && (wallpaper || !currentPhoto->Default));
  // Undoes what SetAsWallpaper left on the button, which would otherwise still read as done, and
  // be unusable, on the next photo.
  setText_->SetKey("photo.setWallpaper");
  SetButton->SetUsable(true);

  const bool several = album_.size() > 1;
  // The first of three pictures reads "1 / 3" with only the next control shown; a lone picture has
  // neither counter text nor side controls.
  counter_->SetText(several ? std::to_string(index_ + 1) + " / " + std::to_string(album_.size()) : "");
  previous_->SetShown(several && index_ > 0);
  next_->SetShown(several && index_ + 1 < album_.size());
}

void PhotoWindow::Step(int direction) {
  if (album_.empty()) return;
  // Signed, because index 0 with a step of -1 must give -1 and be refused, not wrap round to a
  // huge unsigned value.
  const auto target = static_cast<std::ptrdiff_t>(index_) + direction;
  if (target < 0 || target >= static_cast<std::ptrdiff_t>(album_.size())) return;
  Display(static_cast<std::size_t>(target));
}

void PhotoWindow::SetAsWallpaper() {
  if (!currentPhoto) return;
  services_.progress.SetStateWallpaper(*currentPhoto);
  // Saved after the change, so that the slot written holds the new wallpaper.
  services_.progress.SaveState(0);
  // The button stays until the next photo, saying that it was done.
  setText_->SetKey("photo.wallpaperSet");
  SetButton->SetUsable(false);
}

void PhotoWindow::OnShow() {
  keys_ = GetScreen().OnKey.Connect([this](KeyPress& press) {
    if (press.key != Key::Left && press.key != Key::Right) return;
    press.handled = true;
    if (press.key == Key::Left) ShowPrevious();
    else ShowNext();
  });
}

void PhotoWindow::OnHide() {
  keys_.Disconnect();
  Photo->SetOffset({});
}

void PhotoWindow::OnDragBegin(Vec2 /*local*/) { dragX_ = 0; }

void PhotoWindow::OnDrag(Vec2 /*local*/, Vec2 delta) {
  dragX_ += delta.x;
  // The picture follows the finger, less so where there is no neighbour to go to.
  const bool blocked = (dragX_ > 0 && index_ == 0) || (dragX_ < 0 && index_ + 1 >= album_.size());
  // On the first picture a drag of 80 to the right shows as 20.
  Photo->SetOffset({blocked ? dragX_ * 0.25f : dragX_, 0});
}

void PhotoWindow::OnDragEnd() {
  const float moved = dragX_;
  dragX_ = 0;
  Photo->SetOffset({});
  // Dragging left by 80 asks for the next picture, right for the previous one; anything under 70
  // springs back. The full distance counts even where the picture lagged behind, and Step refuses
  // a move past either end.
  if (std::abs(moved) >= kSwipeDistance) Step(moved < 0 ? 1 : -1);
}

void PhotoWindow::LayoutChildren() {
  View::LayoutChildren();
  const float top = theme::kStatusBarHeight + kTopBar;
  Photo->SetRect({0, top, Width(), std::max(0.f, Height() - top - kBottomBar)});
  close_->SetRect({12, theme::kStatusBarHeight + 8, 48, 48});
  counter_->SetRect({80, theme::kStatusBarHeight, Width() - 160, kTopBar});
  // Centres the side controls on the picture's area rather than on the window: an area 600 high
  // puts them 276 below its top.
  const float middle = top + (Height() - top - kBottomBar) / 2 - kSideControl / 2;
  previous_->SetRect({8, middle, kSideControl, kSideControl});
  next_->SetRect({Width() - 8 - kSideControl, middle, kSideControl, kSideControl});
  const float buttonWidth = std::min(360.f, Width() - 48);
  // Starts 20 into the 96-high bottom bar, so a button 54 high leaves 22 beneath it.
  SetButton->SetRect({(Width() - buttonWidth) / 2, Height() - kBottomBar + 20, buttonWidth,
                      SetButton->PreferredHeight(buttonWidth)});
}

}  // namespace pl
