// The SDL backend off-screen: real text metrics (Cyrillic included), pictures, rounded and
// round shapes, letterboxing, and a frame saved as PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/log.h"
#include "platform/ui/ui.h"
#include "support/headless_screen.h"
#include "support/temp_folder.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0x000000FF;

// A picture of one colour, written with SDL itself.
fs::path WritePicture(const testing::TempFolder& folder, const std::string& name, int w, int h,
                      std::uint32_t rgba) {
  const fs::path path = folder / name;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_FillRect(surface, nullptr, rgba);
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  return path;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(headless.Ok()); }
  testing::HeadlessScreen headless;
  Screen& screen = headless.GetScreen();
  const testing::TempFolder temp;
};

TEST_F(RenderTest, CyrillicAndAccentedTextWrapToTheLabelsWidth) {
  Label& label = screen.Root().Add<Label>(
      "Привет! Ты сегодня придёшь на вечеринку у озера? Ça va très bien.", 28.f);
  label.SetRect({20, 20, 300, 0});
  label.SetAutoHeight(true);
  screen.Layout();

  const TextLayout& layout = label.Layout(300);
  const float lineSkip = headless.Text().LineHeight({28, false});
  ASSERT_GE(layout.lines.size(), 3u);
  EXPECT_FLOAT_EQ(label.Height(), lineSkip * static_cast<float>(layout.lines.size()));
  for (const TextLine& line : layout.lines) {
    EXPECT_LE(line.width, 300) << line.text;
    EXPECT_GT(line.width, 0) << line.text;
  }
  // Every letter has a glyph: a Cyrillic word is as wide as its letters, not a row of boxes.
  EXPECT_GT(headless.Text().MeasureWidth("Привет", {28, false}),
            headless.Text().MeasureWidth("Прив", {28, false}));
  // A wider label takes fewer lines; an unwrapped one takes one.
  EXPECT_LT(label.Measure(500).y, label.Measure(300).y);
  label.SetWrap(false);
  EXPECT_EQ(label.Layout(300).lines.size(), 1u);
}

TEST_F(RenderTest, OffscreenFrameIsSavedAsAPngThatShowsTheViews) {
  screen.background = Color::Rgb(20, 20, 30);
  Panel& bubble = screen.Root().Add<Panel>(Color::Rgb(58, 120, 230));
  bubble.SetRect({40, 100, 300, 120});
  bubble.SetCornerRadius(24);
  bubble.Add<Label>("Привет, как дела?", 30.f).SetRect({20, 20, 260, 80});
  const fs::path file = temp / "frame.png";
  ASSERT_TRUE(headless.SavePng(file));

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 540);
  EXPECT_EQ(loaded->h, 960);
  SDL_FreeSurface(loaded);

  const PixelBuffer pixels = headless.Pixels();
  std::set<std::uint32_t> colours(pixels.rgba.begin(), pixels.rgba.end());
  EXPECT_GT(colours.size(), 3u);  // background, bubble and the text's shades
  EXPECT_EQ(pixels.At(41, 101), 0x14141EFFu);   // the rounded corner shows the background
  EXPECT_EQ(pixels.At(180, 105), 0x3A78E6FFu);  // the bubble's top edge, clear of the text
}

TEST_F(RenderTest, PicturesHaveANaturalSizeAndCanBeMaskedToACircle) {
  const fs::path avatar = WritePicture(temp, "avatar.png", 64, 48, kRed);
  Image& image = screen.Root().Add<Image>(avatar.string());
  EXPECT_EQ(image.NaturalSize(), (Vec2{64, 48}));
  image.SetNativeSize();
  EXPECT_EQ(image.Size(), (Vec2{64, 48}));

  image.SetRect({100, 100, 200, 200});
  image.SetCircle(true);
  const PixelBuffer pixels = headless.Pixels();
  EXPECT_EQ(pixels.At(200, 200), kRed);
  EXPECT_EQ(pixels.At(105, 105), kBlack);  // outside the circle
  EXPECT_EQ(pixels.At(200, 103), kRed);    // inside, at the top

  image.SetCircle(false);
  image.SetFit(ImageFit::Contain);  // 200 × 150, centred
  const PixelBuffer contained = headless.Pixels();
  EXPECT_EQ(contained.At(200, 115), kBlack);
  EXPECT_EQ(contained.At(200, 135), kRed);

  Image& missing = screen.Root().Add<Image>("no/such/picture.png");
  EXPECT_EQ(missing.NaturalSize(), std::nullopt);
}

// A picture whose header claims more than the limit is never decoded: it shows grey, and the
// refusal is logged once however often it is drawn.
TEST_F(RenderTest, APictureBombShowsGreyWithOneLoggedError) {
  const fs::path bomb = WritePicture(temp, "bomb.png", 2, 2, kRed);
  {
    std::fstream png(bomb, std::ios::in | std::ios::out | std::ios::binary);
    png.seekp(16);
    for (const char byte : {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20}) png.put(byte);  // 20000 × 20000
  }
  const LogCapture log;
  Image& image = screen.Root().Add<Image>(bomb.string());
  image.SetRect({100, 100, 200, 200});
  const PixelBuffer first = headless.Pixels();
  image.SetRect({100, 100, 210, 200});
  const PixelBuffer second = headless.Pixels();
  EXPECT_EQ(first.At(200, 200), 0x808080FFu);
  EXPECT_EQ(second.At(200, 200), 0x808080FFu);
  EXPECT_EQ(image.NaturalSize(), std::nullopt);
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("pictures may be at most 4096 on a side"), std::string::npos) << errors[0];
}

// A picture is decoded when first drawn, not when its size is asked, and released once the
// cache is over its budget and nothing shows it any more.
TEST_F(RenderTest, PicturesAreDecodedWhenDrawnAndReleasedWhenUnseenOverTheBudget) {
  SdlRenderer& renderer = headless.Renderer();
  constexpr std::size_t kOne = 256 * 256 * 4;
  renderer.SetPictureBudget(kOne + kOne / 2);
  Image& first = screen.Root().Add<Image>(WritePicture(temp, "first.png", 256, 256, kRed).string());
  first.SetRect({0, 0, 100, 100});
  EXPECT_EQ(first.NaturalSize(), (Vec2{256, 256}));
  EXPECT_EQ(renderer.PictureBytes(), 0u) << "its size is read from its header";
  headless.Pixels();
  EXPECT_EQ(renderer.PictureBytes(), kOne);

  first.Hide();
  Image& second = screen.Root().Add<Image>(WritePicture(temp, "second.png", 256, 256, kRed).string());
  second.SetRect({0, 0, 100, 100});
  headless.Pixels();
  EXPECT_EQ(renderer.PictureBytes(), kOne) << "the first, no longer shown, was released";

  first.Show();  // both at once: what one frame shows stays, whatever the budget
  EXPECT_EQ(headless.Pixels().At(50, 50), kRed);
  EXPECT_EQ(renderer.PictureBytes(), 2 * kOne);
}

// A picture decoded beforehand (on another thread, while the window opens) is what the next
// frame draws under its name; one that frame does not draw is dropped, and shows later from
// its own file.
TEST_F(RenderTest, APictureDecodedBeforehandServesTheNextFrameOnly) {
  constexpr std::uint32_t kBlue = 0x0000FFFF;
  SdlRenderer& renderer = headless.Renderer();
  const fs::path blue = WritePicture(temp, "blue.png", 8, 8, kBlue);
  const fs::path first = WritePicture(temp, "first.png", 8, 8, kRed);
  const fs::path later = WritePicture(temp, "later.png", 8, 8, kRed);
  // Blue's pixels under red names: blue on screen is the picture handed over.
  renderer.KeepDecoded(first.string(), DecodedPicture::Read(blue));
  Image& image = screen.Root().Add<Image>(first.string());
  image.SetRect({0, 0, 100, 100});
  EXPECT_EQ(headless.Pixels().At(50, 50), kBlue);

  renderer.KeepDecoded(later.string(), DecodedPicture::Read(blue));
  image.SetRect({0, 0, 120, 120});
  headless.Pixels();
  Image& shown = screen.Root().Add<Image>(later.string());
  shown.SetRect({200, 0, 100, 100});
  EXPECT_EQ(headless.Pixels().At(250, 50), kRed);
  EXPECT_FALSE(DecodedPicture::Read(temp / "none.png").pixels);
}

// Converted beforehand to the format the renderer makes its texture in, a picture with or
// without alpha draws exactly as from its file, and making its texture needs no conversion.
TEST_F(RenderTest, APictureConvertedBeforehandDrawsAsFromItsFile) {
  SdlRenderer& renderer = headless.Renderer();
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(renderer.Native(), &info), 0);
  const Uint32* const formats = info.texture_formats;
  for (const Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    // A gradient, half transparent where there is alpha: a channel mixed up shows.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, format);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const SDL_Rect pixel{x, y, 1, 1};
        SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, x * 16, y * 16, 200, 128));
      }
    const std::string name = SDL_GetPixelFormatName(format);
    const fs::path file = temp / (name + ".png");
    const fs::path copy = temp / (name + "-copy.png");
    IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    fs::copy_file(file, copy);

    DecodedPicture converted = DecodedPicture::ReadForSoftwareRenderer(file);
    ASSERT_TRUE(converted.pixels);
    EXPECT_NE(std::find(formats, formats + info.num_texture_formats, converted.pixels->format->format),
              formats + info.num_texture_formats);
    renderer.KeepDecoded(copy.string(), std::move(converted));
    Image& plain = screen.Root().Add<Image>(file.string());
    plain.SetRect({0, 0, 100, 100});
    Image& handed = screen.Root().Add<Image>(copy.string());
    handed.SetRect({200, 0, 100, 100});
    const PixelBuffer pixels = headless.Pixels();
    for (int y = 0; y < 100; y += 7)
      for (int x = 0; x < 100; x += 7) ASSERT_EQ(pixels.At(x, y), pixels.At(200 + x, y)) << x << ", " << y;
    plain.Hide();
    handed.Hide();
  }
}

TEST_F(RenderTest, TintedAndFadedViewsBlendOverTheBackground) {
  Image& plain = screen.Root().Add<Image>();  // no picture: its colour
  plain.SetRect({0, 0, 100, 100});
  plain.SetColor(Color{0, 1, 0, 1});
  Panel& faded = screen.Root().Add<Panel>(Color::White());
  faded.SetRect({200, 0, 100, 100});
  faded.AddComponent<FadeGroup>(0.5f);
  const PixelBuffer pixels = headless.Pixels();
  EXPECT_EQ(pixels.At(50, 50), 0x00FF00FFu);
  const std::uint32_t grey = pixels.At(250, 50) >> 24;
  EXPECT_NEAR(static_cast<int>(grey), 128, 2);
}

TEST(Letterbox, TheLogicalScreenIsScaledToFitAndCentred) {
  SdlRuntime runtime;
  auto text = SdlTextEngine::Open();
  ASSERT_TRUE(text);
  const struct {
    int w, h;
    float scale;
    Vec2 centre;  // where the logical centre lands, in pixels
  } cases[] = {{540, 960, 1, {270, 480}}, {1080, 1920, 2, {540, 960}}, {1920, 1080, 1.125f, {960, 540}}};
  for (const auto& c : cases) {
    auto renderer = SdlRenderer::CreateOffscreen(*text, c.w, c.h);
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(Color::White());
    EXPECT_FLOAT_EQ(renderer->PixelScale(), c.scale);
    EXPECT_EQ(renderer->ToLogical(c.centre), (Vec2{270, 480}));
    const PixelBuffer pixels = renderer->ReadPixels();
    EXPECT_EQ(pixels.At(c.w / 2, c.h / 2), 0xFFFFFFFFu);
    if (c.w > c.h) {
      EXPECT_EQ(pixels.At(5, c.h / 2), kBlack);  // the bar beside the screen
    }
  }
}

TEST_F(RenderTest, HeadlessScreenTapsAButtonFoundByItsText) {
  VerticalStack& list = screen.Root().Add<VerticalStack>(10.f);
  list.SetRect({0, 200, 540, 0});
  int taps = 0;
  std::vector<Connection> connections;
  for (const char* name : {"Галерея", "Настройки"}) {
    Button& button = list.Add<Button>(name);
    button.SetHeight(80);
    connections.push_back(button.OnClick.Connect([&taps] { ++taps; }));
  }
  EXPECT_TRUE(headless.TapButton("Настройки"));
  EXPECT_FALSE(headless.TapButton("Магазин"));
  list.Hide();
  EXPECT_FALSE(headless.TapButton("Галерея"));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace pl
