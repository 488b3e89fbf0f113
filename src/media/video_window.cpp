// VideoWindow: the frame, the title over it and the close control.
#include "media/video_window.h"

#include "localization/localized_ui.h"
#include "platform/ui/panel.h"

namespace pl {

Button& AddCloseControl(View& parent, const MediaLook& look) {
  auto& close = parent.Add<Button>();
  close.SetSize({52, 52});
  close.SetCircle(true);
  close.SetColor(Color{0, 0, 0, 0.4f});
  close.SetPressedColor(Color{0, 0, 0, 0.6f});
  close.SetPadding(14);
  close.SetFontSize(24);
  if (look.closeIcon.empty())
    close.SetText("✕");
  else
    close.SetIcon(look.closeIcon);
  return close;
}

VideoWindow::VideoWindow(Screen& screen, const MediaLook& look, const PlayerSettings& settings) : View(screen) {
  FillParent();
  SetOnTop(true);
  SetBlocksTaps(true);
  SetFocusable(false);  // it only keeps taps from the phone beneath
  Add<Panel>(Color::Black()).FillParent();
  FramesPlayer = &Add<::pl::FramesPlayer>(look, settings);
  // A shade under the title, so it reads over a bright sky.
  shade_ = &Add<Panel>(Color{0, 0, 0, 0.55f});
  title_ = &Add<Label>("", 22);
  title_->SetBold(true);
  title_->SetColor(Color::White());
  title_->SetAlign(TextAlign::Center);
  title_->SetVerticalAlign(VerticalAlign::Middle);
  // The header follows a change of language while the window is open.
  if (look.texts) title_->AddComponent<LocalizedUI>(*look.texts, "video.title");
  close_ = &AddCloseControl(*this, look);
  closeTap_ = close_->OnClick.Connect([this] { Hide(); });
  Hide();
}

void VideoWindow::Open(const VideoFrames& videoFrames) {
  SetFrames(videoFrames);
  Show();
}

void VideoWindow::LayoutChildren() {
  View::LayoutChildren();
  shade_->SetRect({0, 0, Width(), 120});
  title_->SetRect({80, 34, Width() - 160, 52});
  close_->SetPosition({Width() - 52 - 18, 34});
}

}  // namespace pl
