// LocalizedUI: choosing the text and following the language.
#include "localization/localized_ui.h"

#include "localization/localization_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace pl {

// Picks a text from the interface table or from a record of its own, fills in the argument and
// writes it to the label or button. The setters only store their value while the component is
// inactive; OnShow() then writes the text and listens for language changes until OnHide().
LocalizedUI::LocalizedUI(View& view, const InterfaceTexts& texts, std::string key)
    : ViewComponent(view), texts_(texts), key_(std::move(key)) {
  Target = dynamic_cast<Label*>(&view) || dynamic_cast<Button*>(&view) ? &view : nullptr;
}

void LocalizedUI::SetKey(std::string key) {
  key_ = std::move(key);
  // Fields() prefers a record to the key, so an old record left here would hide the new key. The
  // argument stays and fills the new text too.
  record_.reset();
  if (IsActive()) SetLocalizedText();
}

void LocalizedUI::SetRecord(LocalizedText record) {
  key_.clear();
  record_ = std::move(record);
  if (IsActive()) SetLocalizedText();
}

void LocalizedUI::SetArgument(std::string value) {
  argument_ = std::move(value);
  if (IsActive()) SetLocalizedText();
}

const LocalizedText& LocalizedUI::Fields() const {
  return record_ ? *record_ : texts_.Record(key_);
}

std::string LocalizedUI::GetLocalizedText() const {
  std::string text = ChooseRecordText(texts_.CurrentLanguage(), Fields());
  return argument_ ? FormatWithValue(std::move(text), *argument_) : text;
}

void LocalizedUI::SetLocalizedText() {
  if (key_.empty() && !record_) return;  // nothing chosen yet: leave the target as it is
  if (auto* label = dynamic_cast<Label*>(Target)) {
    label->SetText(GetLocalizedText());
  } else if (auto* button = dynamic_cast<Button*>(Target)) {
    button->SetText(GetLocalizedText());
    button->Refresh();
  }
}

void LocalizedUI::OnShow() {
  SetLocalizedText();
  languageChanged_ = LocalizationController::OnChange().Connect([this] { SetLocalizedText(); });
}

void LocalizedUI::OnHide() { languageChanged_.Disconnect(); }

}  // namespace pl
