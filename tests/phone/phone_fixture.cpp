// Helpers of the phone scene tests.
#include "phone/phone_fixture.h"

#include "phone/text_message.h"

namespace pl::testing {

std::vector<std::string> PhoneTest::BubbleTexts() const {
  std::vector<std::string> texts;
  for (const BaseMessage* bubble : ChatView().Bubbles())
    if (const auto* text = dynamic_cast<const TextMessage*>(bubble)) texts.push_back(text->Text->Text());
  return texts;
}

}  // namespace pl::testing
