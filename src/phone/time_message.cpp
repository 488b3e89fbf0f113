// TimeMessage: the chip and its text.
#include "phone/time_message.h"

#include "phone/phone_theme.h"
#include "progress/game_settings.h"

namespace pl {

// Shows a time skip as a centred chip. The constructor dresses the chip and takes over the six
// language groups; SetContent later fills the label through GetLocalizedGroup. The settings are
// held by reference, so they must outlive the message.
TimeMessage::TimeMessage(Screen& screen, const PhoneLook& look, const PlayerSettings& settings, DelayTextGroups groups)
    : BaseMessage(screen, look),
      English(std::move(groups.English)),
      Russian(std::move(groups.Russian)),
      French(std::move(groups.French)),
      German(std::move(groups.German)),
      Portuguese(std::move(groups.Portuguese)),
      Spanish(std::move(groups.Spanish)),
      settings_(settings) {
  SetColor(theme::kTimeChip);
  SetCircle(true);
  SetPadding(Insets{16, 5, 16, 5});
  SetLayoutAlign(LayoutAlign::Center);
  SetFitWidth(true, theme::kBubbleMaxWidth);
  Text = &Add<::pl::Label>("", theme::kSmallStyle.size);
  Text->SetColor(theme::kTimeChipText);
  Text->SetBold(true);
  Text->SetAlign(TextAlign::Center);
  Text->SetAutoHeight(true);
}

void TimeMessage::SetContent(const Message& message) {
  // Without a delay attachment the label keeps its text, which is empty at first.
  if (const auto* delay = AssetAs<AttachmentDelay>(message.Attachment()))
    Text->SetText(GetLocalizedGroup(*delay));
}

// The locale is read at each call, and the groups are passed by position, so their order matters.
std::string TimeMessage::GetLocalizedGroup(const AttachmentDelay& delay) const {
  return LocalizedDelayText(delay, settings_.Locale(),
                            {English, Russian, French, German, Portuguese, Spanish});
}

}  // namespace pl
