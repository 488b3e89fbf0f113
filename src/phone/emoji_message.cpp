// EmojiMessage: finding the artwork by name.
#include "phone/emoji_message.h"

#include "content/libraries.h"
#include "phone/parent_fitter.h"
#include "phone/phone_theme.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen.h"

namespace pl {

EmojiMessage::EmojiMessage(Screen& screen, const PhoneLook& look, const GameServices& services, BubbleSide side)
    : BaseMessage(screen, look), side_(side), services_(services) {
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
  EmojiTransform->HideAndDestroy();
  EmojiTransform = nullptr;

  const NamedImage* art = services_.library.EmojiLibrary.FindTemplate(message.MessageText());
  if (art) {
    // The artwork keeps its picture's own size inside the emoji's frame, and the fitter
    // scales it to the frame: one way for every emoji, whatever its pixels.
    auto& frame = ContentRoot->Add<View>();
    frame.SetSize(size);
    frame.SetScale(scale);
    frame.SetLayoutAlign(GetLayoutAlign());
    auto& image = frame.Add<Image>(art->path);
    image.SetSize(GetScreen().ImageSize(art->path).value_or(size));
    image.AddComponent<ParentFitter>();
    return;
  }
  // No artwork of that name: the emoji's name in a plain bubble, so the message is not lost.
  DressAsBubble(side_ == BubbleSide::Player ? theme::kBubbleRight : theme::kBubbleLeft,
                GetLayoutAlign(), theme::kBubbleMaxWidth);
  ContentRoot->SetLayoutAlign(LayoutAlign::Stretch);
  auto& name = ContentRoot->Add<Label>(std::string(message.MessageText()), theme::kBubbleStyle.size);
  name.SetColor(theme::kBubbleText);
  name.SetAutoHeight(true);
}

}  // namespace pl
