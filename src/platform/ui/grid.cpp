// Grid: row-major placement in fixed cells.
#include "platform/ui/grid.h"

#include <algorithm>
#include <cmath>

namespace pl {

// Places shown children in equal cells, row by row, and can derive its own height from the number
// of rows. ColumnsAt and ShownCount feed both PreferredHeight and LayoutChildren, so the height
// measured for a width matches the placement at that width. Hidden children take no cell, and
// those after them move up.
Grid::Grid(Screen& screen, Vec2 cellSize, Vec2 spacing, int columns)
    : Panel(screen), cellSize_(cellSize), spacing_(spacing), columns_(columns) {
  SetBlocksTaps(false);
}

void Grid::SetCellSize(Vec2 size) { SetField(cellSize_, size); }

void Grid::SetSpacing(Vec2 spacing) { SetField(spacing_, spacing); }

void Grid::SetColumns(int columns) { SetField(columns_, std::max(0, columns)); }

void Grid::SetPadding(Insets padding) { SetField(padding_, padding); }

void Grid::SetAutoHeight(bool autoHeight) { SetField(autoHeight_, autoHeight); }

int Grid::ColumnsAt(float width) const {
  if (columns_ > 0) return columns_;
  const float inner = width - padding_.left - padding_.right;
  const float step = cellSize_.x + spacing_.x;
  if (step <= 0) return 1;
  // The last column needs no spacing after it, hence the added spacing. For cells of 160, spacing
  // 10 and inner width 500 this is 510 / 170 = 3 columns. The result is at least 1 because callers
  // divide by it.
  return std::max(1, static_cast<int>(std::floor((inner + spacing_.x) / step)));
}

int Grid::ShownCount() const {
  return static_cast<int>(std::count_if(Children().begin(), Children().end(),
                                        [](const auto& c) { return c->IsShown(); }));
}

float Grid::PreferredHeight(float width) const {
  if (!autoHeight_) return Height();
  const int count = ShownCount();
  const int columns = ColumnsAt(width);
  // Rounds up, so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  float height = padding_.top + padding_.bottom;
  if (rows > 0) height += static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
  return height;
}

void Grid::LayoutChildren() {
  const int columns = ColumnsAt(Width());
  int index = 0;
  for (const auto& child : Children()) {
    if (!child->IsShown()) continue;
    const int row = index / columns, column = index % columns;
    child->SetRect({padding_.left + static_cast<float>(column) * (cellSize_.x + spacing_.x),
                    padding_.top + static_cast<float>(row) * (cellSize_.y + spacing_.y),
                    cellSize_.x, cellSize_.y});
    // Advances only for shown children, which keeps the cells free of gaps.
    ++index;
  }
  if (autoHeight_) SetHeight(PreferredHeight(Width()));
}

}  // namespace pl
