// Dropdown: a control showing one of its named items; a tap opens the list on top of
// everything and a tap on an item selects it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/ui/panel.h"

namespace pl {

class Dropdown : public Panel {
 public:
  explicit Dropdown(Screen& screen, std::vector<std::string> items = {});

  const std::vector<std::string>& Items() const { return items_; }
  // Keeps the selection when it is still in range, otherwise selects the first item.
  void SetItems(std::vector<std::string> items);
  // -1 while there are no items.
  int Selected() const { return selected_; }
  const std::string& SelectedName() const;
  // What the control and its list show for each item; an item without a label shows its
  // name. Names stay what selection and IndexOf speak.
  void SetLabels(std::vector<std::string> labels);
  const std::string& LabelOf(int index) const;
  std::optional<int> IndexOf(const std::string& name) const;
  // An index out of range, or the one already selected, changes and notifies nothing.
  void SetSelected(int index, Notify notify = Notify::Yes);

  bool IsOpen() const { return list_ != nullptr; }
  void Open();
  void Close();
  void Refresh() { Changed(); }

  Signal<int> OnSelected;

  void SetTextColor(Color color);
  void SetFontSize(float size);
  void SetListColors(Color background, Color selected);

 protected:
  void Draw(const Painter& painter) const override;
  void OnHide() override { Close(); }
  bool AcceptsTap() const override { return !items_.empty(); }
  void OnTap(Vec2 local) override;

 private:
  class List;
  std::vector<std::string> items_;
  std::vector<std::string> labels_;
  int selected_ = -1;
  List* list_ = nullptr;
  TextStyle style_{26, false};
  Color textColor_ = Color::White();
  Color listColor_ = Color::Rgb(40, 40, 48);
  Color listSelectedColor_ = Color::Rgb(58, 120, 230);
};

}  // namespace pl
