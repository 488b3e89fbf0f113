// HomeScreen: the icon grid and the unread marker.
#include "phone/home_screen.h"

#include <algorithm>

#include "phone/aspect_ratio_controller.h"
#include "phone/phone_theme.h"
#include "platform/ui/image.h"
#include "progress/game_state.h"

namespace pl {
namespace {

// Builds the home screen: wallpaper, time and weather widget, and a grid with one AppCell per
// entry of kPhoneApps. LookOf and IconOf supply what each cell shows. A tap on a cell is passed on
// as OnAppOpened with its app, so opening anything is left to the listeners. The unread dot sits
// on the Messages button and polls GameState on its own.
struct AppLook {
  const char* key;
  Color tile;
  const char* glyph;  // when the story has no icon
};

// There is no default case, so a compiler can warn when a new app is not handled; the last return
// serves values outside the enum.
AppLook LookOf(PhoneApp app) {
  switch (app) {
    case PhoneApp::Messages: return {"app.messages", Color::Rgb(52, 199, 89), "✉"};
    case PhoneApp::Gallery: return {"app.gallery", Color::Rgb(255, 149, 0), "▣"};
    case PhoneApp::Chapters: return {"app.chapters", Color::Rgb(88, 86, 214), "☰"};
    case PhoneApp::Statistics: return {"app.statistics", Color::Rgb(255, 59, 48), "▤"};
    case PhoneApp::Storage: return {"app.storage", Color::Rgb(0, 122, 255), "⬇"};
    case PhoneApp::Settings: return {"app.settings", Color::Rgb(142, 142, 147), "⚙"};
  }
  return {"", Color::White(), ""};
}

constexpr float kCellWidth = 150, kCellHeight = 122;
constexpr float kNameTop = theme::kAppIcon + 12, kNameHeight = 26;
constexpr float kNamePadding = 18;  // the plate's room beside the name
constexpr int kColumns = 3;

// An app's icon with its name on a dark plate as wide as the name: white on the plate reads
// at more than 4.5:1 whatever the wallpaper behind it.
class AppCell : public View {
 public:
  explicit AppCell(Screen& screen) : View(screen) {
    button = &Add<Button>();
    plate = &Add<Panel>(theme::kAppLabelPlate);
    // Round ends at the plate's first height: a plate grown for larger text keeps the
    // corners clear of its name.
    plate->SetCornerRadius(kNameHeight / 2);
    plate->SetBlocksTaps(false);
    name = &plate->Add<Label>("", 16);
    name->SetColor(Color::White());
    name->SetAlign(TextAlign::Center);
    name->SetVerticalAlign(VerticalAlign::Middle);
    name->SetWrap(false);
    name->FillParent();
  }
  Button* button;
  Panel* plate;
  Label* name;

 protected:
  void LayoutChildren() override {
    button->SetRect({(Width() - theme::kAppIcon) / 2, 6, theme::kAppIcon, theme::kAppIcon});
    const float width = std::min(Width(), name->PreferredWidth() + kNamePadding);
    plate->SetRect({(Width() - width) / 2, kNameTop, width, kNameHeight + GetScreen().TextGrowth(name->Style())});
    View::LayoutChildren();
  }
};

}  // namespace

// Returns a reference into the icons, so the fallback too must be a member and not a temporary
// string.
const std::string& IconOf(const PhoneIcons& icons, PhoneApp app) {
  switch (app) {
    case PhoneApp::Messages: return icons.messages;
    case PhoneApp::Gallery: return icons.gallery;
    case PhoneApp::Chapters: return icons.chapters;
    case PhoneApp::Statistics: return icons.statistics;
    case PhoneApp::Storage: return icons.storage;
    case PhoneApp::Settings: return icons.settings;
  }
  return icons.messages;
}

std::string AppLabelKey(PhoneApp app) { return LookOf(app).key; }

UnreadMessagesPoint::UnreadMessagesPoint(Screen& screen, const GameState& progress)
    : View(screen), progress_(progress) {
  Point = &Add<Panel>(theme::kBadge);
  Point->FillParent();
  Point->SetCircle(true);
  Point->SetBlocksTaps(false);
  Point->Hide();
  poll_ = StartRoutine(Poll());
}

void UnreadMessagesPoint::OnShow() {
  // Poll ends once it wakes to find the view hidden. If the view returns before that, the old
  // routine is still running and a second one must not start beside it.
  if (!Loop().IsRunning(poll_)) poll_ = StartRoutine(Poll());
}

Routine UnreadMessagesPoint::Poll() {
  co_await Wait(0.1);
  while (IsVisible()) {
    Point->SetShown(progress_.HasUnread());
    co_await Wait(0.1);
  }
}

HomeScreen::HomeScreen(Screen& screen, const PhoneLook& look, const GameServices& services) : View(screen) {
  FillParent();
  SetClipsChildren(true);  // the wallpaper keeps its shape; what sticks out is cut off
  background_ = &Add<Background>();
  background_->FillParent();
  background_->AddComponent<AspectRatioLimiter>();
  background_->SetBlocksTaps(true);

  weather_ = &Add<TimeWeatherWidget>(look, services.progress, services.settings);
  grid_ = &Add<Grid>(Vec2{kCellWidth, kCellHeight}, Vec2{0, 18}, 3);
  for (PhoneApp app : kPhoneApps) {
    const AppLook appLook = LookOf(app);
    auto& cell = grid_->Add<AppCell>();
    auto& button = *cell.button;
    const std::string& icon = IconOf(look.icons, app);
    if (!icon.empty()) {
      button.SetIcon(icon);
      button.SetPadding(16);
    } else {
      button.SetText(appLook.glyph);
      button.SetFontSize(38);
    }
    button.SetColor(appLook.tile);
    button.SetCornerRadius(20);
    auto& label = *cell.name;
    look.Localize(label, appLook.key);
    buttons_[static_cast<std::size_t>(app)] = &button;
    labels_[static_cast<std::size_t>(app)] = &label;
    taps_.push_back(button.OnClick.Connect([this, app] { OnAppOpened.Emit(app); }));
  }
  unread_ = &AppButton(PhoneApp::Messages).Add<UnreadMessagesPoint>(services.progress);
  unread_->SetRect({theme::kAppIcon - 18, -6, 24, 24});
}

void HomeScreen::LayoutChildren() {
  View::LayoutChildren();
  // Three apps a row; two, in cells as wide as the weather widget's halves, when larger text
  // makes a name too wide for three.
  float widestName = 0;
  for (const Label* label : labels_) widestName = std::max(widestName, label->PreferredWidth() + kNamePadding);
  const int columns = widestName > kCellWidth ? kColumns - 1 : kColumns;
  const float width = columns == kColumns ? kCellWidth * kColumns : Width() - 48;
  grid_->SetColumns(columns);
  grid_->SetCellSize({width / static_cast<float>(columns),
                      kCellHeight + GetScreen().TextGrowth(labels_.front()->Style())});
  weather_->SetRect({24, theme::kStatusBarHeight + 22, Width() - 48, 116});
  grid_->SetRect({(Width() - width) / 2, weather_->GetRect().Bottom() + 34, width,
                  grid_->PreferredHeight(width)});
}

}  // namespace pl
