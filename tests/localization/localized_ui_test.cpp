// LocalizedUI on labels and buttons: the text in the current language when shown, rewritten at
// once on a language change while visible, and brought up to date when shown again.
#include "localization/localized_ui.h"

#include <gtest/gtest.h>

#include "localization/localization_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/screen.h"

namespace pl {
namespace {

// Drives LocalizedUI without a settings store: SetLanguage writes the fixture's language field,
// then emits the controller's change signal. The field has to change first, because a visible
// component asks for its text while the signal is going out. No test here ticks the loop, so an
// expected text must be in place as soon as the call that causes it returns.
class LocalizedUITest : public ::testing::Test {
 protected:
  void SetLanguage(Language value) {
    language = value;
    LocalizationController::OnChange().Emit();
  }

  Language language = Language::English;
  // Reads the field at lookup time, so a text asked for after SetLanguage is already in the new
  // language.
  InterfaceTexts texts{[this] { return language; }};
  FrameLoop loop;
  Screen screen{loop};
};

TEST_F(LocalizedUITest, LabelsAndButtonsFollowTheLanguageWhileVisible) {
  auto& label = screen.Root().Add<Label>();
  auto& button = screen.Root().Add<Button>();
  label.AddComponent<LocalizedUI>(texts, "contacts.title");
  button.AddComponent<LocalizedUI>(texts, "common.close");
  EXPECT_EQ(label.Text(), "Chats") << "written as it becomes visible";
  EXPECT_EQ(button.Text(), "Close");

  SetLanguage(Language::German);
  // German and English share this title, so the button's text is what proves the rewrite here.
  EXPECT_EQ(label.Text(), "Chats");
  EXPECT_EQ(button.Text(), "Schließen");
  SetLanguage(Language::Russian);
  EXPECT_EQ(label.Text(), "Чаты");
}

TEST_F(LocalizedUITest, AHiddenLabelCatchesUpWhenShown) {
  auto& window = screen.Root().Add<View>();
  auto& label = window.Add<Label>();
  label.AddComponent<LocalizedUI>(texts, "app.messages");
  window.Hide();
  // A marker that no translation produces: if it survives the language change, nothing wrote to
  // the hidden label.
  label.SetText("untouched");

  SetLanguage(Language::French);
  EXPECT_EQ(label.Text(), "untouched") << "a hidden label does not listen";
  window.Show();
  EXPECT_EQ(label.Text(), "Messages");
  SetLanguage(Language::Spanish);
  EXPECT_EQ(label.Text(), "Mensajes");
}

TEST_F(LocalizedUITest, ArgumentsRecordsAndMissingTargets) {
  auto& notice = screen.Root().Add<Label>();
  auto& ui = notice.AddComponent<LocalizedUI>(texts, "relationship.notice");
  ui.SetArgument("Rosa");
  EXPECT_EQ(notice.Text(), "Rosa will remember that");
  SetLanguage(Language::Russian);
  EXPECT_EQ(notice.Text(), "Rosa это запомнит") << "the argument stays through a change";

  // The record takes over from the key and argument set before.
  ui.SetRecord({"Chapter one", "Глава первая", "", "   "});
  EXPECT_EQ(ui.GetLocalizedText(), "Глава первая");
  SetLanguage(Language::German);
  EXPECT_EQ(notice.Text(), "Chapter one") << "a blank translation shows the English text";

  auto& plain = screen.Root().Add<View>();
  // A plain View has no text to write, so Target stays null while lookups still work.
  auto& orphan = plain.AddComponent<LocalizedUI>(texts, "common.close");
  EXPECT_EQ(orphan.Target, nullptr);
  SetLanguage(Language::English);  // nothing to write, nothing fails
  EXPECT_EQ(orphan.GetLocalizedText(), "Close");
}

}  // namespace
}  // namespace pl
