// EmojiMessage: finding the artwork by name.
#include "phone/emoji_message.h"

#include "content/libraries.h"
#include "phone/phone_theme.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace pl {

EmojiMessage::EmojiMessage(Screen& screen, const PhoneLook& look, BubbleSide side)
    : BaseMessage(screen, look), side_(side) {
  const LayoutAlign align = side == BubbleSide::Player ? LayoutAlign::End : LayoutAlign::Start;
  SetLayoutAlign(align);
  SetFitWidth(true, theme::kBubbleMaxWidth);
  ContentRoot = &Add<VerticalStack>();
  ContentRoot->SetLayoutAlign(align);
  ContentRoot->SetFitWidth(true);
  EmojiTransform = &ContentRoot->Add<View>();
  EmojiTransform->SetSize({theme::kEmojiSize, theme::kEmojiSize});
  EmojiTransform->SetLayoutAlign(align);
}

void EmojiMessage::SetContent(const Message& message) {
  if (!EmojiTransform) return;
  const Vec2 scale = EmojiTransform->Scale();
  const Vec2 size = EmojiTransform->Size();
  // Hidden at once so that it takes no room before it is gone at the end of the frame.
  EmojiTransform->Hide();
  EmojiTransform->Destroy();
  EmojiTransform = nullptr;

  const AppLibrary* library = AppLibrary::Instance;
  const NamedImage* art = library ? library->EmojiLibrary.FindTemplate(message.MessageText()) : nullptr;
  if (art) {
    auto& image = ContentRoot->Add<Image>(art->path);
    image.SetFit(ImageFit::Contain);
    image.SetSize(size);
    image.SetScale(scale);
    image.SetLayoutAlign(GetLayoutAlign());
    return;
  }
  // No artwork of that name: the emoji's name in a plain bubble, so the message is not lost.
  DressAsBubble(side_ == BubbleSide::Player ? theme::kBubbleRight : theme::kBubbleLeft,
                GetLayoutAlign(), theme::kBubbleMaxWidth);
  ContentRoot->SetLayoutAlign(LayoutAlign::Stretch);
  auto& name = ContentRoot->Add<Label>(message.MessageText(), theme::kBubbleStyle.size);
  name.SetColor(theme::kBubbleText);
  name.SetAutoHeight(true);
}

}  // namespace pl
