// TimeMessage: a time skip, shown as a small chip in the middle of the chat.
#pragma once

#include <string>

#include "phone/base_message.h"
#include "phone/localized_delay_text.h"
#include "platform/ui/label.h"

namespace pl {

class PlayerSettings;

class TimeMessage : public BaseMessage {
 public:
  TimeMessage(Screen& screen, const PhoneLook& look, const PlayerSettings& settings, DelayTextGroups groups);

  void SetContent(const Message& message) override;
  // The skip's text in the current language.
  std::string GetLocalizedGroup(const AttachmentDelay& delay) const;

  ::pl::Label* Text;
  DelayTextGroup English, Russian, French, German, Portuguese, Spanish;

 private:
  const PlayerSettings& settings_;
};

}  // namespace pl
