// LocalizedUI: keeps the text of a label or a button in the current language. While visible it
// listens to LocalizationController::OnChange and writes its text again the moment the
// language changes; a hidden one catches up when it is shown.
//
//   title.AddComponent<LocalizedUI>(texts, "contacts.title");
//   notice.AddComponent<LocalizedUI>(texts, "relationship.notice").SetArgument(actor.Name);
#pragma once

#include <optional>
#include <string>

#include "content/interface_texts.h"
#include "content/localized_text.h"
#include "platform/core/signal.h"
#include "platform/ui/view.h"

namespace pl {

class LocalizedUI : public ViewComponent {
 public:
  // The text of `key` in the interface table (none: set one later with SetKey or SetRecord).
  LocalizedUI(View& view, const InterfaceTexts& texts, std::string key = {});

  // The label or button whose text this sets: the view it sits on when that is one, else
  // none (a LocalizedUI without a target changes nothing).
  View* Target;

  // Each of these writes the text at once when the component is visible.
  void SetKey(std::string key);
  // A text that is not in the table, such as a chapter's name in the six languages.
  void SetRecord(LocalizedText record);
  // Fills "{0}" of the text (a contact's name in the relationship notice).
  void SetArgument(std::string value);

  const std::string& Key() const { return key_; }
  // The six texts this chooses from: the table's record of the key, or the record set.
  const LocalizedText& Fields() const;
  // The text rule applied to Fields() in the current language, "{0}" filled.
  std::string GetLocalizedText() const;
  // Writes GetLocalizedText() into the target: a label first, then a button. With neither a
  // key nor a record set it leaves the target alone.
  void SetLocalizedText();

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  const InterfaceTexts& texts_;
  std::string key_;
  std::optional<LocalizedText> record_;
  std::optional<std::string> argument_;
  Connection languageChanged_;
};

}  // namespace pl
