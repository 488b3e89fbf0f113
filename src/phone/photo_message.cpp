// PhotoMessage: tiles by attachment kind.
#include "phone/photo_message.h"

#include <algorithm>

#include "phone/phone_theme.h"
#include "platform/ui/screen.h"

namespace pl {

// Builds photo tiles and fills them from a message's attachment. SetContent picks the layout by
// attachment kind and passes each photo to Wire, which sizes the tile, adds the photo to album_
// and connects the tap. A tap hands the touched photo and the bubble's album to look.open.photo.
// The photos are kept by pointer, so they must outlive the bubble.
PhotoMessageContent::PhotoMessageContent(Screen& screen) : View(screen) {
  SetSize({theme::kPhotoTile, theme::kPhotoTile});
  Photo = &Add<::pl::Image>();
  Photo->FillParent();
  Photo->SetFit(ImageFit::Cover);
  Photo->SetCornerRadius(12);
  Photo->SetColor(Color::Rgb(200, 208, 216));  // until a picture is shown
  Button = &Add<::pl::Button>();
  Button->FillParent();
  Button->SetColor(Color::Clear());
  Button->SetPressedColor(Color{0, 0, 0, 0.15f});
  Button->SetCornerRadius(12);
}

void PhotoMessageContent::ShowPicture(const std::string& picture, float width) {
  Photo->SetPicture(picture);
  // White drops the grey placeholder tint, so the picture shows in its own colours.
  Photo->SetColor(Color::White());
  float height = width;
  // The height keeps the picture's proportions within 0.6 to 1.35 times the width: at width 250 a
  // 1000 × 2000 picture would need 500 and gets 337.5. With no known size the tile stays square.
  if (const auto natural = GetScreen().ImageSize(picture); natural && natural->x > 0)
    height = std::clamp(width * natural->y / natural->x, width * 0.6f, width * 1.35f);
  SetSize({width, height});
}

PhotoMessage::PhotoMessage(Screen& screen, const PhoneLook& look, BubbleSide side)
    : BaseMessage(screen, look) {
  DressAsBubble(side == BubbleSide::Player ? theme::kBubbleRight : theme::kBubbleLeft,
                side == BubbleSide::Player ? LayoutAlign::End : LayoutAlign::Start, 0);
  SetPadding(Insets::All(4));
  PhotoRoot = &Add<FlowRow>(Vec2{4, 4});
  PhotoRoot->SetLayoutAlign(LayoutAlign::Start);
  ContentTemplate = &PhotoRoot->Add<PhotoMessageContent>();
}

void PhotoMessage::Wire(PhotoMessageContent& tile, const ::pl::Photo& photo, float width) {
  tile.ShowPicture(photo.Preview, width);
  album_.push_back(&photo);
  // Captured as a pointer, because capturing `photo` by value would copy the Photo, and the viewer
  // would get an object that is not in album_.
  const ::pl::Photo* shown = &photo;
  taps_.push_back(tile.Button->OnClick.Connect([this, shown] { OnPhotoClicked(*shown); }));
}

void PhotoMessage::SetContent(const Message& message) {
  const ContentAsset* attachment = message.Attachment();
  if (const auto* photo = AssetAs<::pl::Photo>(attachment)) {
    Wire(*ContentTemplate, *photo, theme::kPhotoTile * 1.25f);
  } else if (const auto* group = AssetAs<PhotoGroup>(attachment)) {
    // A pair needs both photos. Leaving before the second tile is added keeps the bubble at its
    // one placeholder tile.
    if (!group->Photo1 || !group->Photo2) return;
    auto& second = PhotoRoot->Add<PhotoMessageContent>();
    Wire(*ContentTemplate, *group->Photo1, theme::kPhotoTile * 0.9f);
    Wire(second, *group->Photo2, theme::kPhotoTile * 0.9f);
    // Side by side, a pair reads best at one height.
    const float height = std::max(ContentTemplate->Height(), second.Height());
    // The taller tile sets the height: at 180 wide, a 4:3 photo gives 135 and a 3:4 photo 240, so
    // both become 240 and the Cover fit crops the first.
    ContentTemplate->SetHeight(height);
    second.SetHeight(height);
  } else if (const auto* sent = AssetAs<PhotoFromPlayer>(attachment)) {
    if (sent->Photo) Wire(*ContentTemplate, *sent->Photo, theme::kPhotoTile);
  }
}

void PhotoMessage::OnPhotoClicked(const ::pl::Photo& photo) {
  if (look.open.photo) look.open.photo(photo, album_);
}

}  // namespace pl
