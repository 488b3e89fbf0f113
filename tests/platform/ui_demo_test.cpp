// A tiny screen built the way the phone's screens are: rows cloned from a template into a
// scroll view, a button that adds one, a tap on a row that slides a banner in through an
// animator flag, and the frame saved as a picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/ui.h"
#include "support/headless_screen.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

// One row of the list: a round avatar, a name and the last message.
class ContactRow : public Button {
 public:
  explicit ContactRow(Screen& screen) : Button(screen) {
    SetColor(Color::Rgb(30, 30, 38));
    SetCornerRadius(0);
    SetHeight(96);
    avatar = &Add<Panel>(Color::Rgb(240, 160, 60));
    avatar->SetCircle(true);
    avatar->SetRect({16, 16, 64, 64});
    name = &Add<Label>("", 28.f);
    name->SetBold(true);
    name->SetRect({96, 14, 420, 36});
    preview = &Add<Label>("", 22.f);
    preview->SetColor({1, 1, 1, 0.6f});
    preview->SetRect({96, 54, 420, 30});
  }
  Panel* avatar;
  Label* name;
  Label* preview;
};

class ContactsDemo : public View {
 public:
  explicit ContactsDemo(Screen& screen) : View(screen) {
    FillParent();
    list = &Add<ScrollView>();
    list->SetRect({0, 0, 540, 800});
    list->Content().SetSpacing(2);
    add = &Add<Button>("Add a contact");
    add->SetRect({20, 820, 500, 100});
    banner = &Add<Panel>(Color::Rgb(58, 120, 230));
    banner->SetRect({20, 20, 500, 110});
    banner->SetCornerRadius(20);
    bannerText = &banner->Add<Label>("", 26.f);
    bannerText->SetRect({20, 20, 460, 70});
    banner->Hide();
    bannerAnimator = &banner->AddComponent<Animator>();
    bannerAnimator->Configure("Visible", FlagMotion{.motion = Motion::SlideFromTop});
    addClicked = add->OnClick.Connect([this] { AddContact("Новый контакт", "Чат пуст."); });
  }

  void AddContact(const std::string& who, const std::string& last) {
    ContactRow& row = Clone(rowTemplate, list->Content());
    row.name->SetText(who);
    row.preview->SetText(last);
    rowTaps.push_back(row.OnClick.Connect([this, who] {
      bannerText->SetText(who + " — новое сообщение");
      bannerAnimator->SetBool("Visible", true);
    }));
    list->ScrollToBottom();
  }

  Template<ContactRow> rowTemplate = [](View& parent) -> ContactRow& {
    return parent.Add<ContactRow>();
  };
  ScrollView* list;
  Button* add;
  Panel* banner;
  Label* bannerText;
  Animator* bannerAnimator;
  Connection addClicked;
  std::vector<Connection> rowTaps;
};

TEST(UiDemo, ListOfClonedRowsWithAButtonAndAnAnimatedBanner) {
  testing::HeadlessScreen headless;
  ASSERT_TRUE(headless.Ok());
  ContactsDemo& demo = headless.Root().Add<ContactsDemo>();
  for (const char* who : {"Mira", "Jonas", "Élodie", "Дарья", "Sam", "Tomás", "Aiko", "Lev", "Nina"})
    demo.AddContact(who, "Sent an attachment");

  ASSERT_TRUE(headless.TapButton("Add a contact"));
  headless.Frames(1);
  ASSERT_EQ(demo.list->Content().ChildCount(), 10u);
  EXPECT_EQ(dynamic_cast<ContactRow&>(demo.list->Content().Child(9)).name->Text(), "Новый контакт");
  EXPECT_FLOAT_EQ(demo.list->NormalizedPosition(), 0);  // the new row is in view

  // The first row was scrolled out of view; scroll back up and tap it.
  demo.list->ScrollToTop();
  auto& first = dynamic_cast<ContactRow&>(demo.list->Content().Child(0));
  EXPECT_EQ(headless.Tap(*first.name), &first);  // the label passes the tap to its row
  EXPECT_TRUE(demo.banner->IsVisible());
  headless.Seconds(0.5);
  EXPECT_FALSE(demo.bannerAnimator->IsAnimating());
  EXPECT_EQ(demo.banner->Offset(), (Vec2{0, 0}));
  EXPECT_EQ(demo.bannerText->Text(), "Mira — новое сообщение");

  const testing::TempFolder temp;
  const auto file = temp / "ui_demo.png";
  EXPECT_TRUE(headless.SavePng(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace pl
