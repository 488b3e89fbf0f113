// FrameStage: the two pictures of a frame player (the current frame in front, the next one
// behind it) inside a mask fitted to the frames' shape, drifting with a CameraShaker.
//
// Frames are loaded when a video opens and released when it closes, so a stream's pictures
// cost memory only while it is watched. A frame that is missing or not a picture shows grey,
// with one logged error per file.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/records.h"
#include "media/camera_shaker.h"
#include "platform/ui/image.h"

namespace pl {

class FrameStage : public View {
 public:
  // Fills its parent.
  explicit FrameStage(Screen& screen);

  Image& CurrentFrame() const { return *current_; }
  Image& NextFrame() const { return *next_; }
  // The clipping frame around both pictures.
  View& MaskRect() const { return *mask_; }
  CameraShaker& Shaker() const { return *shaker_; }

  // Loads every frame of `frames` and fits the mask to the shape of its first picture, as
  // large as the stage allows: a portrait 9:16 frame fills the phone.
  void Open(const VideoFrames& frames);
  // Releases the frames' pictures.
  void Close();

  void ShowCurrent(const ImagePath& picture) { Show(*current_, currentBase_, picture); }
  void ShowNext(const ImagePath& picture) { Show(*next_, nextBase_, picture); }
  // Both pictures opaque: white for a picture, grey where the frame could not be loaded.
  void ResetColors();
  void SetCurrentAlpha(float alpha);
  // The height of the mask in layout units, as of the last Open.
  float MaskHeight() const { return maskSize_.y; }

 protected:
  void LayoutChildren() override;

 private:
  void Show(Image& image, Color& base, const ImagePath& picture);
  bool Loadable(const ImagePath& picture);

  View* mask_;
  View* drift_;
  Image* next_;
  Image* current_;
  CameraShaker* shaker_;
  Color currentBase_ = Color::White();
  Color nextBase_ = Color::White();
  Vec2 natural_{9, 16};
  Vec2 maskSize_;
  std::vector<ImagePath> loaded_;
  std::set<ImagePath> reported_;
};

}  // namespace pl
