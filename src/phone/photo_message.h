// PhotoMessage: a photo or a pair of photos from the contact, or the photo the player sent;
// each tile opens the photo viewer. PhotoMessageContent is one tile.
#pragma once

#include "phone/base_message.h"
#include "phone/flow_row.h"
#include "phone/text_message.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/view.h"

namespace pl {

class PhotoMessageContent : public View {
 public:
  explicit PhotoMessageContent(Screen& screen);

  // Shows `picture` and sizes the tile to its shape, `width` wide.
  void ShowPicture(const std::string& picture, float width);

  ::pl::Image* Photo;
  ::pl::Button* Button;  // covers the tile
};

class PhotoMessage : public BaseMessage {
 public:
  PhotoMessage(Screen& screen, const PhoneLook& look, BubbleSide side);

  void SetContent(const Message& message) override;
  void OnPhotoClicked(const ::pl::Photo& photo);

  FlowRow* PhotoRoot;
  PhotoMessageContent* ContentTemplate;  // the first tile

 private:
  void Wire(PhotoMessageContent& tile, const ::pl::Photo& photo, float width);
  std::vector<Connection> taps_;
  std::vector<const ::pl::Photo*> album_;  // the bubble's photos, in order
};

}  // namespace pl
