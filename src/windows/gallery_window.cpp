// GalleryWindow: the order of the tiles, the tiles and what a tap opens.
#include "windows/gallery_window.h"

#include <unordered_map>
#include <unordered_set>

#include "content/libraries.h"
#include "phone/phone_theme.h"
#include "platform/ui/label.h"
#include "platform/ui/screen.h"
#include "progress/game_state.h"
#include "windows/photo_window.h"

namespace pl {
namespace {

// Builds a three-column grid of tiles from the opened photos and videos each time the page shows,
// and takes it down when it hides. Items decides the order and drops repeats; Fill turns each item
// into a tile through CreateTile, and the tile's tap leads to the photo viewer or to the look's
// video callback. The taps and the viewer's album hold pointers to the library's records, so those
// records must stay in place while the page is shown.
constexpr int kColumns = 3;
constexpr float kSpacing = 3;
constexpr float kPlayMark = 44;

}  // namespace

GalleryPhoto::GalleryPhoto(Screen& screen, const PhoneLook& look) : View(screen) {
  Image = &Add<::pl::Image>();
  Image->FillParent();
  Image->SetFit(ImageFit::Cover);
  Image->SetColor(Color::Rgb(214, 218, 224));  // until a picture is set

  ImagePlayIcon = &Add<Panel>(Color{0, 0, 0, 0.45f});
  static_cast<Panel*>(ImagePlayIcon)->SetCircle(true);
  ImagePlayIcon->SetBlocksTaps(false);
  if (!look.icons.play.empty()) {
    auto& icon = ImagePlayIcon->Add<::pl::Image>(look.icons.play);
    icon.FillParent(Insets::All(10));
    icon.SetFit(ImageFit::Contain);
    icon.SetBlocksTaps(false);
  } else {
    auto& glyph = ImagePlayIcon->Add<Label>("\xE2\x96\xB6", 20);  // a right-pointing triangle
    glyph.FillParent({4, 0, 0, 0});
    glyph.SetAlign(TextAlign::Center);
    glyph.SetVerticalAlign(VerticalAlign::Middle);
    glyph.SetWrap(false);
  }
  ImagePlayIcon->Hide();

  // Clear but stretched over the whole tile, so a tap anywhere on it counts; only its pressed
  // colour shows.
  Button = &Add<::pl::Button>();
  Button->FillParent();
  Button->SetColor(Color::Clear());
  Button->SetPressedColor(Color{0, 0, 0, 0.2f});
}

void GalleryPhoto::LayoutChildren() {
  View::LayoutChildren();
  // Centred: a tile 120 wide puts the 44-wide mark at 38.
  ImagePlayIcon->SetRect({(Width() - kPlayMark) / 2, (Height() - kPlayMark) / 2, kPlayMark, kPlayMark});
}

GalleryWindow::GalleryWindow(Screen& screen, const PhoneLook& look, const GameServices& services)
    : AppWindow(screen, look, "gallery.title"), services_(services) {
  Body().SetPadding(Insets{0, kSpacing, 0, 24});
  Grid = &Body().Add<::pl::Grid>(Vec2{0, 0}, Vec2{kSpacing, kSpacing}, kColumns);
  GalleryPhotoTemplate = [&look](View& parent) -> GalleryPhoto& { return parent.Add<GalleryPhoto>(look); };
}

std::vector<GalleryItem> GalleryWindow::Items() const {
  std::vector<GalleryItem> items;
  const AppLibrary& library = services_.library;
  const std::vector<const Photo*> photos = library.PhotoLibrary.GetOpenedPhotos();
  const std::vector<const VideoFrames*> videos = library.VideoLibrary.GetOpenedVideos();

  std::vector<std::string> keys;
  for (const Photo* photo : photos)
    if (photo->Default) keys.push_back(photo->Id);
  for (std::string& key : services_.progress.GalleryOpenedKeys()) keys.push_back(std::move(key));

  // Lookups by Id, the first record of an Id winning as in the libraries.
  std::unordered_map<std::string_view, const Photo*> photoById;
  for (const Photo* photo : photos) photoById.emplace(photo->Id, photo);
  std::unordered_map<std::string_view, const VideoFrames*> videoById;
  for (const VideoFrames* video : videos) videoById.emplace(video->Id, video);

  // The set holds views into keys, which must not change from here on. A key met again is skipped,
  // so a Default photo that is also in the progress record keeps its place at the front.
  std::unordered_set<std::string_view> seen;
  for (const std::string& key : keys) {
    if (!seen.insert(key).second) continue;
    // Photos are tried first, so an Id shared by a photo and a video shows the photo; a key found
    // in neither gets no tile.
    if (const auto photo = photoById.find(key); photo != photoById.end())
      items.push_back({photo->second, nullptr});
    else if (const auto video = videoById.find(key); video != videoById.end())
      items.push_back({nullptr, video->second});
  }
  return items;
}

void GalleryWindow::Fill() {
  // Square cells that fill the width, three to a row.
  const float cell = (Screen::kWidth - kSpacing * (kColumns - 1)) / kColumns;
  // Three cells leave two gaps: a width of 366 would give (366 - 6) / 3 = 120.
  Grid->SetCellSize({cell, cell});
  for (const GalleryItem& item : Items()) {
    if (item.photo) CreateGalleryPhoto(*item.photo);
    else CreateGalleryVideo(*item.video);
  }
}

void GalleryWindow::Clear() {
  HideAndDestroyAll(spawned);
  // Dropping the taps and the album here lets the next Fill start from nothing; otherwise the
  // viewer would page through the photos of earlier showings as well.
  taps_.clear();
  photos_.clear();
}

GalleryPhoto& GalleryWindow::CreateTile(const std::string& preview) {
  GalleryPhoto& tile = Clone(GalleryPhotoTemplate, *Grid);
  tile.Image->SetPicture(preview);
  // A tile without a preview keeps its grey.
  if (!preview.empty()) tile.Image->SetColor(Color::White());
  spawned.push_back(&tile);
  return tile;
}

void GalleryWindow::CreateGalleryPhoto(const Photo& photo) {
  GalleryPhoto& tile = CreateTile(photo.Preview);
  const Photo* tapped = &photo;
  taps_.push_back(tile.Button->OnClick.Connect([this, tapped] { OnPhotoClicked(*tapped); }));
  // Collected in tile order, so a swipe in the viewer follows the grid and passes over the videos.
  photos_.push_back(&photo);
}

void GalleryWindow::CreateGalleryVideo(const VideoFrames& video) {
  GalleryPhoto& tile = CreateTile(video.ShownPreview());
  tile.ImagePlayIcon->Show();
  const VideoFrames* tapped = &video;
  taps_.push_back(tile.Button->OnClick.Connect([this, tapped] { OnVideoClicked(*tapped); }));
}

void GalleryWindow::OnPhotoClicked(const Photo& photo) {
  if (!PhotoWindow) return;
  PhotoWindow->Show();
  PhotoWindow->SetPhoto(photo, photos_);
}

void GalleryWindow::OnVideoClicked(const VideoFrames& video) {
  if (look.open.video) look.open.video(video);
}

}  // namespace pl
