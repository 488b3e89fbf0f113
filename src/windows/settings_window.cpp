// SettingsWindow: the rows, and the handlers attached while it is shown.
#include "windows/settings_window.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "content/language.h"
#include "phone/accessibility_settings.h"
#include "phone/app_controller.h"
#include "phone/phone_theme.h"
#include "platform/ui/screen.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "windows/app_look.h"
#include "windows/confirm_window.h"

namespace pl {
namespace {

// Builds the settings page once, in the constructor, as cards of rows with a caption and a
// control, and ties it to the stored settings anew each time it shows. OnShow copies the stored
// values into the controls silently and then attaches the handlers that write changes back; OnHide
// drops those handlers. The taps of the reset, keys, link and quit buttons are connected in the
// constructor instead and last as long as the window. Text size, reduced motion and high contrast
// also run ApplyAccessibilitySettings after storing, so the screen follows while the window is
// still open.
constexpr float kControlWidth = 190;
// The dropdown's items in their order: each item's name is the stored name of a language,
// and it shows the language's own name, as phones list them.
struct LocaleItem {
  Language language;
  const char* ownName;
};
// English has to stay first: OnShow falls back to index 0 when the stored language is not in this
// list. The order of the rest is free, because a choice is matched by its stored name and not by
// its position.
constexpr LocaleItem kLocaleItems[] = {
    {Language::English, "English"},     {Language::Russian, "Русский"},
    {Language::French, "Français"},     {Language::German, "Deutsch"},
    {Language::Portuguese, "Português"}, {Language::Spanish, "Español"},
};

// DressPill takes the font size from here and ControlHeight the growth, so a pill grows by the
// text it really shows.
constexpr TextStyle kPillStyle{17, false};  // a row's dropdown or button

// A row of a card: the caption at the left, a control of a fixed size at the right.
class ControlRow : public View {
 public:
  // The row starts with its caption alone, tied to `key`; the control comes afterwards through
  // SetControl.
  ControlRow(Screen& screen, const PhoneLook& look, const std::string& key) : View(screen) {
    SetHeight(apps::kRowHeight);
    caption_ = &Add<Label>("", theme::kBubbleStyle.size);
    caption_->SetColor(theme::kBubbleText);
    caption_->SetVerticalAlign(VerticalAlign::Middle);
    caption_->SetWrap(false);
    look.Localize(*caption_, key);
  }
  // A row, or the caption's line and some room when a large text size needs more.
  float PreferredHeight(float /*width*/) const override {
    // The largest of three needs wins. A pill 40 high asks for 52 plus the growth of its text, a
    // switch 34 high for 46 at any text size, and the caption for its measured line plus 16.
    return std::max({apps::kRowHeight, caption_->Measure(0).y + 16, ControlHeight() + 12});
  }
  // Makes the control a child of the row and hands it back with its own type, while the row keeps
  // a plain View pointer for the layout. Call it once for a row: after a second call the first
  // control would still be a child, but LayoutChildren would no longer place it.
  template <typename Control, typename... Args>
  Control& SetControl(Vec2 size, Args&&... args) {
    Control& control = Add<Control>(std::forward<Args>(args)...);
    control_ = &control;
    size_ = size;
    // A control that shows a text (a dropdown, a button) grows with it; a switch keeps its size.
    textControl_ = std::is_base_of_v<Button, Control> || std::is_base_of_v<Dropdown, Control>;
    return control;
  }

 protected:
  void LayoutChildren() override {
    View::LayoutChildren();
    const float m = apps::kSideMargin;
    // The control keeps its width and the caption takes what is left. In a row 360 wide with a
    // margin of, say, 16 and a control of 190, controlX is 360 - 16 - 190 = 154 and the caption
    // gets 154 - 32 = 122, so it ends one margin before the control. In a very narrow row the
    // caption's width stops at 0 instead of going negative.
    const float controlX = Width() - m - size_.x;
    if (control_) control_->SetRect({controlX, (Height() - ControlHeight()) / 2, size_.x, ControlHeight()});
    caption_->SetRect({m, 0, std::max(0.f, controlX - 2 * m), Height()});
  }

 private:
  Label* caption_;
  // Both PreferredHeight and LayoutChildren take the height from here, so the room a row asks for
  // matches the control it places. Growth adds to the height alone; the width stays as given to
  // SetControl.
  float ControlHeight() const { return size_.y + (textControl_ ? GetScreen().TextGrowth(kPillStyle) : 0); }

  // Null until SetControl has run, which is why LayoutChildren tests it.
  View* control_ = nullptr;
  Vec2 size_;
  bool textControl_ = false;
};

// The grey pill of a row's dropdown or button.
template <typename Control>
Control& DressPill(Control& control) {
  // A template because it serves both Dropdown and Button, which need to offer these setters under
  // the same names. It returns the control so that a caller can dress it and keep its address in
  // one expression.
  control.SetColor(theme::kPill);
  control.SetCircle(true);
  control.SetTextColor(theme::kPillText);
  control.SetFontSize(kPillStyle.size);
  return control;
}

// A row with a dropdown of `items` (the stored names), which shows `labels` for them.
Dropdown& AddDropdown(VerticalStack& card, const PhoneLook& look, const std::string& key,
                      std::vector<std::string> items, std::vector<std::string> labels) {
  // `items` and `labels` run in parallel: one index means the same entry in both. OnShow searches
  // the items for the stored value and LocaleChanged reads them back, so they must keep the stored
  // form; the labels are there for the eye.
  auto& dropdown = card.Add<ControlRow>(look, key).SetControl<Dropdown>({kControlWidth, 40}, std::move(items));
  dropdown.SetLabels(std::move(labels));
  DressPill(dropdown);
  dropdown.SetListColors(Color::White(), theme::kPill);
  return dropdown;
}

// Pass `divider` as false for the first row of a card and true for a row with another above it, so
// that a card does not open with a line.
Switch& AddSwitch(VerticalStack& card, const PhoneLook& look, const std::string& key, bool divider) {
  if (divider) apps::AddDivider(card);
  auto& control = card.Add<ControlRow>(look, key).SetControl<Switch>({60, 34});
  control.SetColors(apps::kPositive, Color::Rgb(214, 218, 224), Color::White());
  return control;
}

}  // namespace

// The order of the Add calls is the order on the page. The window keeps `confirm` by reference and
// the handlers below capture `app` as a plain pointer, so both have to outlive it.
SettingsWindow::SettingsWindow(Screen& screen, const PhoneLook& look, const GameServices& services, ConfirmWindow& confirm,
                               std::string version, AppController* app)
    : AppWindow(screen, look, "settings.title"), confirm_(confirm), version_(std::move(version)), services_(services) {
  Body().SetPadding(Insets{apps::kSideMargin, 4, apps::kSideMargin, 24});
  apps::AddGap(Body(), 12);

  VerticalStack& language = apps::AddCard(Body());
  std::vector<std::string> names, ownNames;
  // One pass fills both lists, which keeps each name and its label at the same index.
  for (const LocaleItem& item : kLocaleItems) {
    names.emplace_back(LanguageName(item.language));
    ownNames.emplace_back(item.ownName);
  }
  Locale = &AddDropdown(language, look, "settings.language", std::move(names), std::move(ownNames));

  apps::AddGap(Body(), 20);
  VerticalStack& switches = apps::AddCard(Body());
  Sounds = &AddSwitch(switches, look, "settings.sounds", false);
  Vibration = &AddSwitch(switches, look, "settings.vibration", true);
  LimitFPS = &AddSwitch(switches, look, "settings.limitFps", true);
  FastMode = &AddSwitch(switches, look, "settings.fastMode", true);
  ShowClock = &AddSwitch(switches, look, "settings.showClock", true);

  apps::AddGap(Body(), 20);
  look.Localize(apps::AddCaption(Body()), "settings.accessibility");
  VerticalStack& access = apps::AddCard(Body());
  std::vector<std::string> sizes, sizeLabels;
  // Item n is the bare number of kTextSizes[n], so a chosen index leads straight back to the
  // table. A size of 120, say, would be the item "120" under the label "120 %".
  for (const int percent : PlayerSettings::kTextSizes) {
    sizes.push_back(std::to_string(percent));
    sizeLabels.push_back(std::to_string(percent) + " %");
  }
  TextSize = &AddDropdown(access, look, "settings.textSize", std::move(sizes), std::move(sizeLabels));
  ReducedMotion = &AddSwitch(access, look, "settings.reducedMotion", true);
  HighContrast = &AddSwitch(access, look, "settings.highContrast", true);
  SelfVoicing = &AddSwitch(access, look, "settings.selfVoicing", true);
  // The note has a padded stack to itself, so hiding that parent removes the padding together with
  // the text. ShowSpeechAvailable counts on this nesting.
  auto& noteRow = access.Add<VerticalStack>();
  noteRow.SetPadding(Insets{apps::kSideMargin, 0, apps::kSideMargin, 10});
  NoSpeechNote = &noteRow.Add<Label>("", theme::kSmallStyle.size);
  NoSpeechNote->SetColor(apps::kCaption);
  NoSpeechNote->SetAutoHeight(true);
  look.Localize(*NoSpeechNote, "settings.noSpeech");
  apps::AddDivider(access);
  ShowKeys = &DressPill(access.Add<ControlRow>(look, "settings.keys").SetControl<Button>({kControlWidth, 40}));
  look.Localize(*ShowKeys, "settings.showKeys");
  // The window does not show the keys itself; it passes the press on to whoever listens to
  // OnShowKeys.
  keysTap_ = ShowKeys->OnClick.Connect([this] { OnShowKeys.Emit(); });
  // Until OnShow asks, the page stands as if there were no speech engine. The call has to come
  // after both SelfVoicing and NoSpeechNote exist.
  ShowSpeechAvailable(false);

  // The makers' pages, each a row that opens in the browser.
  auto& linksGap = Body().Add<View>();
  // This gap is a view held in a variable because it has to disappear together with the links
  // card.
  linksGap.SetHeight(20);
  VerticalStack& links = apps::AddCard(Body());
  auto addLink = [&](const std::string& key) -> Button& {
    auto& button = links.Add<Button>();
    button.SetAutoHeight(true, apps::kRowHeight);
    button.SetColor(Color::Clear());
    button.SetPressedColor(apps::kPageBackground);
    button.SetTextColor(theme::kAccent);
    button.SetFontSize(theme::kBubbleStyle.size);
    button.SetTextAlign(TextAlign::Left);
    button.SetPadding(apps::kSideMargin);
    look.Localize(button, key);
    return button;
  };
  PatreonButton = &addLink("settings.support");
  // The line belongs between two visible rows, so it needs both links, and it has to be added
  // before the second button to land between them.
  if (app && !app->PatreonLink.empty() && !app->ItchLink.empty()) apps::AddDivider(links);
  ItchButton = &addLink("settings.moreGames");
  // A row needs an app to open its page and a link that is not empty; the card and the gap above
  // it need at least one such row. With the second link alone, `patreon` is false and `itch` true:
  // one row, no divider, and the card stays.
  const bool patreon = app && !app->PatreonLink.empty(), itch = app && !app->ItchLink.empty();
  PatreonButton->SetShown(patreon);
  ItchButton->SetShown(itch);
  links.SetShown(patreon || itch);
  linksGap.SetShown(patreon || itch);
  if (app) {
    linkTaps_.push_back(PatreonButton->OnClick.Connect([app] { app->OpenPatreon(); }));
    linkTaps_.push_back(ItchButton->OnClick.Connect([app] { app->OpenItch(); }));
  }

  apps::AddGap(Body(), 28);
  auto addWideButton = [&](const std::string& key, Color textColor) -> Button& {
    auto& button = Body().Add<Button>();
    button.SetAutoHeight(true, 52);
    button.SetColor(apps::kCard);
    button.SetCornerRadius(apps::kCardRadius);
    button.SetTextColor(textColor);
    button.SetFontSize(18);
    button.SetBold(true);
    look.Localize(button, key);
    return button;
  };
  ResetProgress = &addWideButton("settings.resetProgress", apps::kDanger);
  resetTap_ = ResetProgress->OnClick.Connect([this] { OnResetProgress(); });
  // Progress is saved after every message, so quitting asks nothing.
  auto& quitGap = Body().Add<View>();
  // Held in a variable like linksGap, so the space goes when the quit button is not shown.
  quitGap.SetHeight(12);
  QuitGame = &addWideButton("settings.quit", theme::kAccent);
  // Asked once, while the page is built; a later change in the answer would not reach the button.
  const bool canQuit = app && app->CanExit();
  quitGap.SetShown(canQuit);
  QuitGame->SetShown(canQuit);
  if (app) quitTap_ = QuitGame->OnClick.Connect([app] { app->ExitGame(); });

  apps::AddGap(Body(), 18);
  GameVersion = &Body().Add<Label>("", theme::kSmallStyle.size);
  GameVersion->SetColor(apps::kCaption);
  GameVersion->SetAlign(TextAlign::Center);
  GameVersion->SetAutoHeight(true);
  // The handle is kept because OnShow fills the version into the text.
  versionText_ = &look.Localize(*GameVersion, "settings.version");
}

void SettingsWindow::OnShow() {
  AppWindow::OnShow();
  // Speech has to be settled before the switches are set, since the SelfVoicing entry below reads
  // IsUsable. An unset check counts as no engine; it is tested before the call because calling an
  // empty std::function throws.
  ShowSpeechAvailable(speechAvailable_ && speechAvailable_());
  // The controls take the stored settings first, telling nobody; only then do the handlers
  // attach, so showing the window never writes a setting.
  const std::optional<int> current = Locale->IndexOf(std::string(LanguageName(services_.settings.Locale())));
  // A language the list does not carry leaves the list on its first item, English.
  Locale->SetSelected(current.value_or(0), Notify::No);
  const std::pair<Switch*, bool> states[] = {
      {Sounds, services_.settings.Sounds()},     {Vibration, services_.settings.Vibration()},
      {LimitFPS, services_.settings.LimitFPS()}, {FastMode, services_.settings.FastMode()},
      {ShowClock, services_.settings.ShowClock()},
  };
  for (const auto& [control, on] : states) {
    control->SetOn(on, Notify::No);
    control->Refresh();
  }
  // The size is looked up as text, in the form the constructor gave the items. A stored size that
  // is not in the list shows as the first entry, and the stored value stays until the player picks
  // another.
  TextSize->SetSelected(TextSize->IndexOf(std::to_string(services_.settings.TextSize())).value_or(0), Notify::No);
  // Without an engine SelfVoicing shows off even if the setting is on. Because the switch is set
  // silently, the stored wish is kept and shows again once speech is available.
  const std::pair<Switch*, bool> access[] = {
      {ReducedMotion, services_.settings.ReducedMotion()},
      {HighContrast, services_.settings.HighContrast()},
      {SelfVoicing, services_.settings.SelfVoicing() && SelfVoicing->IsUsable()},
  };
  for (const auto& [control, on] : access) control->SetOn(on, Notify::No);
  // Showing and hiding must alternate: a second OnShow without an OnHide between would attach
  // these handlers twice.
  handlers_.push_back(Locale->OnSelected.Connect([this](int index) { LocaleChanged(index); }));
  // The lambdas below capture the settings object this reference names, not the local name, so
  // they stay valid after OnShow returns, as long as the settings outlive them.
  PlayerSettings& settings = services_.settings;
  // Each switch stores its setting through `set`, a setter of the settings.
  auto stored = [&settings](void (PlayerSettings::*set)(bool)) {
    // `set` is captured by value because it is a parameter of the outer lambda and is gone once
    // that returns.
    return [&settings, set](bool value) { (settings.*set)(value); };
  };
  handlers_.push_back(Sounds->OnChanged.Connect(stored(&PlayerSettings::SetSounds)));
  handlers_.push_back(Vibration->OnChanged.Connect(stored(&PlayerSettings::SetVibration)));
  handlers_.push_back(LimitFPS->OnChanged.Connect(stored(&PlayerSettings::SetLimitFPS)));
  handlers_.push_back(FastMode->OnChanged.Connect(stored(&PlayerSettings::SetFastMode)));
  handlers_.push_back(ShowClock->OnChanged.Connect(stored(&PlayerSettings::SetShowClock)));
  // The screen takes each of these at once: a new text size lays every view out again.
  auto applied = [this](auto set) {
    // Storing comes first because ApplyAccessibilitySettings reads the settings; the other way
    // round the screen would take the previous value. `value` is generic, as the dropdown sends an
    // index and a switch a bool.
    return [this, set](auto value) {
      set(value);
      ApplyAccessibilitySettings(GetScreen(), services_.settings);
    };
  };
  handlers_.push_back(TextSize->OnSelected.Connect(applied([&settings](int index) {
    // The clamp keeps the table from being read outside its ends. With five sizes kLast would be
    // 4, so an index of 7 becomes 4 and -1 becomes 0.
    constexpr int kLast = static_cast<int>(std::size(PlayerSettings::kTextSizes)) - 1;
    settings.SetTextSize(PlayerSettings::kTextSizes[std::clamp(index, 0, kLast)]);
  })));
  handlers_.push_back(ReducedMotion->OnChanged.Connect(applied(stored(&PlayerSettings::SetReducedMotion))));
  handlers_.push_back(HighContrast->OnChanged.Connect(applied(stored(&PlayerSettings::SetHighContrast))));
  handlers_.push_back(SelfVoicing->OnChanged.Connect(stored(&PlayerSettings::SetSelfVoicing)));
  // The argument goes in before the text is set, so the line comes out with the version in place.
  versionText_->SetArgument(version_);
  versionText_->SetLocalizedText();
}

void SettingsWindow::ShowSpeechAvailable(bool available) {
  // One answer drives both in opposite directions: with an engine the switch can be used and the
  // note's whole row is hidden.
  SelfVoicing->SetUsable(available);
  NoSpeechNote->Parent()->SetShown(!available);
}

void SettingsWindow::OnHide() {
  // Detached before the base class hides the window, so nothing it does to the controls can reach
  // the settings.
  handlers_.clear();
  AppWindow::OnHide();
}

void SettingsWindow::LocaleChanged(int newLocaleIndex) {
  // With the six languages above, 0 to 5 pass, while -1 and 6 change nothing.
  if (newLocaleIndex < 0 || newLocaleIndex >= static_cast<int>(Locale->Items().size())) return;
  // Turns the item's stored name back into a language, the reverse of LanguageName in the
  // constructor. A name that gives no language stores nothing.
  if (const std::optional<Language> language = LanguageFromName(Locale->Items()[newLocaleIndex]))
    services_.settings.SetLocale(*language);
}

void SettingsWindow::OnResetProgress() {
  // The reset waits in the callback for the player's answer. The callback captures the progress
  // service and not the window, so it does not depend on the window when it runs.
  confirm_.Ask("reset.title", "reset.text", "reset.confirm",
               [&progress = services_.progress] { progress.ResetProgress(); });
}

}  // namespace pl
