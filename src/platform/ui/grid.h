// Grid: children in rows of equal cells (the gallery's tiles).
#pragma once

#include "platform/ui/panel.h"

namespace pl {

// Shown children fill the cells left to right, then row by row. With 0 columns, as many
// columns as fit the width. The grid's own height follows its rows unless auto height is off.
class Grid : public Panel {
 public:
  explicit Grid(Screen& screen, Vec2 cellSize = {160, 160}, Vec2 spacing = {}, int columns = 0);

  Vec2 CellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  void SetPadding(Insets padding);
  void SetAutoHeight(bool autoHeight);

  // The number of columns at a width.
  int ColumnsAt(float width) const;
  float PreferredHeight(float width) const override;

 protected:
  void LayoutChildren() override;

 private:
  int ShownCount() const;
  Vec2 cellSize_;
  Vec2 spacing_;
  int columns_;
  Insets padding_;
  bool autoHeight_ = true;
};

}  // namespace pl
