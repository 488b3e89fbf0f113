// GalleryWindow: the phone's picture app: a grid of every photo and video received, the
// photos the phone starts with in front, then the rest in the order received, each once.
// Video tiles carry a play mark; live streams are not listed. A photo opens the photo
// viewer, which then swipes through the gallery's photos; a video opens the video player.
#pragma once

#include <vector>

#include "content/records.h"
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "windows/app_window.h"
#include "progress/game_services.h"

namespace pl {

class PhotoWindow;

// One tile of the grid.
class GalleryPhoto : public View {
 public:
  GalleryPhoto(Screen& screen, const PhoneLook& look);
  ::pl::Image* Image;
  View* ImagePlayIcon;  // the play mark of video tiles
  ::pl::Button* Button;

 protected:
  void LayoutChildren() override;
};

// What a tile shows: a photo or a video, never both.
struct GalleryItem {
  const Photo* photo = nullptr;
  const VideoFrames* video = nullptr;
  bool operator==(const GalleryItem&) const = default;
};

class GalleryWindow : public AppWindow {
 public:
  GalleryWindow(Screen& screen, const PhoneLook& look, const GameServices& services);

  // The tiles in order, from the libraries and the progress record of the moment.
  std::vector<GalleryItem> Items() const;

  ::pl::PhotoWindow* PhotoWindow = nullptr;
  ::pl::Grid* Grid;
  Template<GalleryPhoto> GalleryPhotoTemplate;
  std::vector<GalleryPhoto*> spawned;

  void OnPhotoClicked(const Photo& photo);
  void OnVideoClicked(const VideoFrames& video);

 protected:
  void Fill() override;
  void Clear() override;

 private:
  GalleryPhoto& CreateTile(const std::string& preview);
  void CreateGalleryPhoto(const Photo& photo);
  void CreateGalleryVideo(const VideoFrames& video);

  std::vector<const Photo*> photos_;  // the photos of the grid, for the viewer's swipes
  std::vector<Connection> taps_;
  const GameServices services_;
};

}  // namespace pl
