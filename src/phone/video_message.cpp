// VideoMessage: the tile and its tap.
#include "phone/video_message.h"

#include "phone/phone_theme.h"
#include "platform/ui/label.h"

namespace pl {
namespace {

// Centred on its parent at every layout, whatever the parent's size.
class CentredView : public Panel {
 public:
  CentredView(Screen& screen, float size) : Panel(screen, Color{0, 0, 0, 0.45f}), size_(size) {
    SetCircle(true);
    SetBlocksTaps(false);
  }
  float PreferredWidth() const override { return size_; }
  float PreferredHeight(float) const override { return size_; }

 protected:
  // Sets its own rectangle from the parent's size: a 64 mark in a 250 wide parent starts at x =
  // 93. This comes before the base layout, so the children are placed within the new size.
  void LayoutChildren() override {
    if (const View* parent = Parent())
      SetRect({(parent->Width() - size_) / 2, (parent->Height() - size_) / 2, size_, size_});
    View::LayoutChildren();
  }

 private:
  float size_;
};

}  // namespace

// Draws the look's play picture, or a glyph when none is set. The mark is returned so the caller
// can order it among its siblings.
View& AddPlayMark(View& parent, const PhoneLook& look, float size) {
  auto& mark = parent.Add<CentredView>(size);
  if (!look.icons.play.empty()) {
    auto& icon = mark.Add<Image>(look.icons.play);
    // For a size of 64 the inset is about 14 a side, leaving a picture about 36 wide.
    icon.FillParent(Insets::All(size * 0.22f));
    icon.SetBlocksTaps(false);
  } else {
    auto& glyph = mark.Add<Label>("▶", size * 0.45f);
    glyph.FillParent();
    glyph.SetAlign(TextAlign::Center);
    glyph.SetVerticalAlign(VerticalAlign::Middle);
  }
  return mark;
}

VideoMessage::VideoMessage(Screen& screen, const PhoneLook& look) : BaseMessage(screen, look) {
  DressAsBubble(theme::kBubbleLeft, LayoutAlign::Start, 0);
  SetPadding(Insets::All(4));
  ContentTemplate = &Add<PhotoMessageContent>();
  ContentTemplate->SetLayoutAlign(LayoutAlign::Start);
  // Under the tile's button, so the whole tile takes the tap.
  AddPlayMark(*ContentTemplate, look, 64).SetSiblingIndex(1);
}

void VideoMessage::SetContent(const Message& message) {
  const auto* video = AssetAs<VideoFrames>(message.Attachment());
  // With no video attached, the tile and its tap stay as they were.
  if (!video) return;
  ContentTemplate->ShowPicture(video->ShownPreview(), theme::kPhotoTile * 1.25f);
  // The handler keeps a bare pointer, so the video must outlive this connection.
  tap_ = ContentTemplate->Button->OnClick.Connect([this, video] { OnVideoClicked(*video); });
}

void VideoMessage::OnVideoClicked(const VideoFrames& videoFrames) {
  // Without an opener set, a tap does nothing.
  if (look.open.video) look.open.video(videoFrames);
}

}  // namespace pl
