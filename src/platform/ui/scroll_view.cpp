// ScrollView: the content's height, the scroll offset and the normalised position.
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace pl {

// Scrolls a single content stack by keeping an offset from its top. A requested position waits in
// pending_ until a layout has measured the content and can turn it into an offset. Dragging, the
// wheel and Reveal all go through ScrollBy, which settles a waiting request first. While atEnd_ is
// set, each layout moves the offset to the new end.
ScrollView::ScrollView(Screen& screen) : View(screen) {
  SetBlocksTaps(true);
  content_ = &Add<VerticalStack>();
}

float ScrollView::MaxScrollOffset() const { return std::max(0.f, content_->Height() - Height()); }

float ScrollView::NormalizedPosition() const {
  if (pending_) return *pending_;
  const float max = MaxScrollOffset();
  if (max <= 0) return atEnd_ ? 0.f : 1.f;
  return std::clamp(1 - offset_ / max, 0.f, 1.f);
}

void ScrollView::SetNormalizedPosition(float position) {
  pending_ = std::clamp(position, 0.f, 1.f);
  Changed();
}

void ScrollView::LayoutChildren() {
  View::LayoutChildren();
  content_->SetRect({0, 0, Width(), content_->PreferredHeight(Width())});
  const float max = MaxScrollOffset();
  if (pending_) {
    atEnd_ = *pending_ <= 0;
    // With max 300, position 0.25 gives offset 225.
    offset_ = (1 - *pending_) * max;
    pending_.reset();
  } else if (atEnd_) {
    offset_ = max;
  } else {
    // Content that shrank can leave the old offset past the new end.
    offset_ = std::clamp(offset_, 0.f, max);
  }
}

void ScrollView::ScrollBy(float amount) {
  const float max = MaxScrollOffset();
  if (pending_) {
    offset_ = (1 - *pending_) * max;
    pending_.reset();
  }
  offset_ = std::clamp(offset_ + amount, 0.f, max);
  atEnd_ = max > 0 && offset_ >= max - 0.5f;
  Changed();
}

// For a target below, the smaller distance wins, so one taller than the viewport stops with its
// top in sight.
void ScrollView::Reveal(const Rect& screenRect) {
  const Rect view = ScreenRect();
  // Screen distances include scaling but offsets don't: at scale 2, a gap of 40 scrolls by 20.
  const float scale = Width() > 0 ? view.w / Width() : 1;
  if (screenRect.y < view.y)
    ScrollBy((screenRect.y - view.y) / scale);
  else if (screenRect.Bottom() > view.Bottom())
    ScrollBy(std::min(screenRect.Bottom() - view.Bottom(), screenRect.y - view.y) / scale);
}

void ScrollView::OnDrag(Vec2 /*local*/, Vec2 delta) { ScrollBy(-delta.y); }

void ScrollView::OnWheel(float notches) { ScrollBy(-notches * Screen::kWheelStep); }

}  // namespace pl
