// LiveMessage: the two looks and the taps.
#include "phone/live_message.h"

#include "phone/phone_theme.h"
#include "phone/video_message.h"
#include "progress/game_state.h"

namespace pl {

// Builds one bubble that holds both states of a stream invitation and switches between them by
// visibility alone. SetContent picks the state from the saved progress and connects the taps. The
// live button leads through OpenFirstTimes and the replay button through OpenAgain, and both hand
// the stream to the opener in PhoneLook. They share currentVideoFrames, so nothing opens until
// SetContent has found a stream.
LiveMessage::LiveMessage(Screen& screen, const PhoneLook& look, const GameServices& services) : BaseMessage(screen, look), services_(services) {
  DressAsBubble(theme::kBubbleLeft, LayoutAlign::Start, 0);
  SetPadding(Insets{4, 4, 4, 10});
  SetSpacing(10);

  preview_ = &Add<Image>();
  preview_->SetSize({theme::kPhotoTile * 1.25f, theme::kPhotoTile * 0.8f});
  preview_->SetLayoutAlign(LayoutAlign::Start);
  preview_->SetFit(ImageFit::Cover);
  preview_->SetCornerRadius(12);
  preview_->SetColor(Color::Rgb(40, 44, 52));
  // The red mark of a live stream in the preview's corner.
  auto& dot = preview_->Add<Panel>(theme::kLive);
  dot.SetRect({10, 10, 30, 30});
  dot.SetCircle(true);
  if (!look.icons.live.empty()) dot.Add<Image>(look.icons.live).FillParent(Insets::All(6));

  LiveButton = &Add<Button>();
  look.Localize(*LiveButton, "live.watch");
  LiveButton->SetColor(theme::kLive);
  LiveButton->SetCircle(true);
  LiveButton->SetHeight(40);
  LiveButton->SetFontSize(17);
  LiveButton->SetBold(true);
  LiveButton->SetTextColor(Color::White());
  LiveButton->SetLayoutAlign(LayoutAlign::Stretch);

  endedRow_ = &Add<FlowRow>(Vec2{10, 0});
  endedRow_->SetPadding(Insets{8, 0, 8, 0});
  EndedButton = &endedRow_->Add<Button>(look.icons.play.empty() ? "▶" : "");
  EndedButton->SetSize({40, 40});
  EndedButton->SetCircle(true);
  EndedButton->SetColor(theme::kAccent);
  EndedButton->SetFontSize(16);
  EndedButton->SetPadding(10);
  if (!look.icons.play.empty()) EndedButton->SetIcon(look.icons.play);
  LiveEndedText = &endedRow_->Add<Label>("", theme::kPreviewStyle.size);
  look.Localize(*LiveEndedText, "live.ended");
  LiveEndedText->SetColor(theme::kSecondaryText);
  LiveEndedText->SetHeight(40);
  LiveEndedText->SetVerticalAlign(VerticalAlign::Middle);
  ShowEnded(false);
}

void LiveMessage::ShowEnded(bool ended) {
  LiveButton->SetShown(!ended);
  EndedButton->SetShown(ended);
  LiveEndedText->SetShown(ended);
  endedRow_->SetShown(ended);
}

// If the attachment is not a VideoFrames, this returns early; on a new bubble the live button then
// stays visible with no tap connected.
void LiveMessage::SetContent(const Message& message) {
  const auto* stream = AssetAs<VideoFrames>(message.Attachment());
  if (!stream) return;
  currentVideoFrames = stream;
  preview_->SetPicture(stream->ShownPreview());
  // White replaces the dark placeholder color, which would otherwise tint the picture.
  preview_->SetColor(Color::White());
  // Connected even before the stream has ended, because OpenFirstTimes brings up the replay button
  // without calling SetContent again.
  endedTap_ = EndedButton->OnClick.Connect([this] { OpenAgain(); });
  const bool ended = services_.progress.LiveEnded(*stream);
  ShowEnded(ended);
  if (!ended) liveTap_ = LiveButton->OnClick.Connect([this] { OpenFirstTimes(); });
}

void LiveMessage::OpenAgain() {
  if (currentVideoFrames && look.open.live) look.open.live(*currentVideoFrames);
}

// The swap to the replay button does not ask the progress again, and it happens even when no
// opener is set.
void LiveMessage::OpenFirstTimes() {
  OpenAgain();
  ShowEnded(true);
}

}  // namespace pl
