// The Renderer on SDL_Renderer: a window's renderer or the software renderer drawing into an
// off-screen surface (tests, screenshots), with picture and text texture caches.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_record.h"
#include "platform/ui/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace pl {

class ShapeCache;
class SdlTextEngine;

// A picture file's pixels as SDL_image decodes them, or why there are none. Decoding needs no
// renderer, so it may run on another thread, while this one uses no SDL_image (play decodes
// the first frame's largest picture while SDL starts).
struct DecodedPicture {
  static DecodedPicture Read(const std::filesystem::path& file);
  // Read, then converted to the pixel format a window's software renderer (the one SdlApp
  // asks for) makes its texture in, as SDL_CreateTextureFromSurface would: making the texture
  // is then a copy, and the conversion, the larger part, is done wherever this runs.
  static DecodedPicture ReadForSoftwareRenderer(const std::filesystem::path& file);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels{nullptr, nullptr};
  bool refused = false;  // its header was refused before decoding
  std::string problem;   // when there are no pixels: the line for the log
};

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgba;  // row by row, 0xRRGGBBAA
  std::uint32_t At(int x, int y) const {
    return rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

// The logical 540 × 960 screen is scaled to fit the output and centred; the bars beside it
// stay black. Text is rasterised at the output's pixel size, so it stays sharp when scaled.
//
// A frame is recorded between BeginFrame and EndFrame (draw_record.h) and drawn at its end:
// only where it differs from the frame already on the output, when the output keeps its
// pixels between frames (the software renderer, off screen or in a window), else whole.
// EndFrame presents only a frame that changed something.
class SdlRenderer : public Renderer {
 public:
  // Draws into a surface of the given size with the software renderer; needs no display and
  // no video subsystem. None when SDL refuses. `pixelFormat` is an SDL_PIXELFORMAT (RGBA32
  // by default; a window's surface is mostly RGB888, without alpha).
  static std::unique_ptr<SdlRenderer> CreateOffscreen(SdlTextEngine& text, int width = 540,
                                                      int height = 960, std::uint32_t pixelFormat = 0);
  // Draws into a window with its accelerated renderer (or the software one when there is
  // none). The window stays the caller's.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, SdlTextEngine& text,
                                                      bool vsync);
  struct Token {
    explicit Token() = default;
  };
  // Use the factories above; the token keeps other code from calling this.
  SdlRenderer(Token, SDL_Renderer* renderer, SDL_Surface* surface, SdlTextEngine& text);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Relative picture paths are looked up under this folder (the story's folder).
  void SetImageRoot(std::filesystem::path root) { imageRoot_ = std::move(root); }
  // Drops every decoded picture and known size, so edited files are read again (play --watch).
  void ForgetPictures();
  // Hands over a picture decoded beforehand, for the next frame drawn; dropped when that
  // frame does not draw `path`.
  void KeepDecoded(const std::string& path, DecodedPicture picture);

  void BeginFrame(Color clear) override;
  // Draws the recorded frame and presents it, when it changed anything.
  void EndFrame() override;
  // Draws the recorded frame without presenting it (ReadPixels does this first); whether it
  // changed any pixel.
  bool Flush();
  // The next frame is drawn whole (the window was uncovered, or its pixels were lost).
  void RedrawAll() { redrawAll_ = true; }
  // Off: every frame is drawn whole, for comparing the two ways.
  void SetPartialRedraw(bool partial) { partial_ = partial; }
  // Off: every command is drawn the plain way, for comparing with the shortcuts that give
  // the same pixels for less (opaque pictures and fills without blending, nothing drawn
  // under them, cached shapes).
  void SetShortcuts(bool on) { shortcuts_ = on; }
  // The pixels the last flushed frame drew, and whether it drew at all.
  std::size_t LastFramePixels() const { return lastFramePixels_; }
  void FillRect(const Rect& rect, Color color, float cornerRadius) override;
  void DrawImage(const std::string& path, const Rect& rect, Color tint, float cornerRadius,
                 const Rect& source) override;
  void DrawText(std::string_view line, const TextStyle& style, Vec2 topLeft, Color color,
                float scale) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  std::optional<Vec2> ImageSize(const std::string& path) override;
  void Release(const std::string& path) override;
  // The bytes of every loaded picture, as 32-bit pixels.
  std::size_t PictureBytes() const;
  // Reads the pixels under `rect` back, blurs them small on the CPU (sdl_blur.h) and draws
  // them scaled up with linear filtering.
  void DrawBlurred(const Rect& rect, float radius, Color additive, Color multiply) override;
  std::optional<Vec2> OutputSize() const override;
  void SetCamera(const Rect& viewport, Vec2 logicalSize) override;

  // Output pixels (window coordinates scaled to the output) to logical screen units.
  Vec2 ToLogical(Vec2 pixel) const;
  float PixelScale() const { return scale_; }
  // Takes the output's current size; BeginFrame does this too, input after a resize needs it
  // before the next frame.
  void UpdateViewport();

  // The current frame as it stands.
  PixelBuffer ReadPixels();
  // Writes the current frame as a PNG file; false, with the reason logged, on failure.
  bool SavePng(const std::filesystem::path& path);

  // Decoded pictures are kept up to this many bytes (4 per pixel); past it, those not drawn
  // in the current frame are released, the longest unseen first. What one frame shows stays
  // whatever its size. Sizes come from the pictures' headers, so knowing one decodes nothing.
  static constexpr std::size_t kDefaultPictureBudget = 24u << 20;
  void SetPictureBudget(std::size_t bytes) { pictureBudget_ = bytes; }

  SDL_Renderer* Native() const { return renderer_; }
  // Whether presenting waits for the display's refresh (false off screen and on renderers
  // that ignore the request).
  bool HasVsync() const;

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;  // null: the file could not be loaded
    int width = 0;
    int height = 0;
    bool refused = false;  // its header was refused before decoding: drawn grey
    std::size_t bytes = 0;       // decoded size, with the scaled copy
    std::uint64_t lastUsed = 0;  // the frame that last drew it
    // The picture (or its `scaledSource` part) scaled to `scaledWidth` × `scaledHeight`, as
    // the software renderer scales a copy that reaches past the output's edges each time.
    SDL_Texture* scaled = nullptr;
    int scaledWidth = 0, scaledHeight = 0;
    std::array<int, 4> scaledSource{};
    void Free();
  };
  struct Glyphs {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  Rect ToPixels(const Rect& logical) const;
  Picture& Load(const std::string& path);
  // The scaled copy of `src` of the picture at that size, made when it is not at hand; none
  // when it cannot be made.
  SDL_Texture* ScaledCopy(Picture& picture, const std::array<int, 4>& src, int width, int height);
  std::filesystem::path PictureFile(const std::string& path) const;
  // Releases pictures not drawn in this frame until the cache fits its budget.
  void TrimPictures();
  void FillShape(SDL_Texture* texture, const Rect& pixels, Color color, float radius,
                 const Rect& source);
  // Sets clip_ from the clips pushed: once as they change, not for each command recorded.
  void UpdateClip();
  PixelRect OutputRect() const;
  void Record(DrawCommand command);
  // Draws one recorded command, limited to `clip`.
  void Replay(const DrawCommand& command, const PixelRect& clip);
  void ReplayBlur(const DrawCommand& command);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // off-screen only; owned
  SdlTextEngine& text_;
  std::filesystem::path imageRoot_;
  std::unordered_map<std::string, Picture> pictures_;
  std::unordered_map<std::string, DecodedPicture> decoded_;  // handed over, not drawn yet
  std::unordered_map<std::string, std::optional<Vec2>> sizes_;  // known without decoding
  std::size_t pictureBytes_ = 0;
  std::size_t pictureBudget_ = kDefaultPictureBudget;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, Glyphs> glyphs_;
  std::vector<Rect> clips_;
  PixelRect clip_;  // the clip of the commands recorded now, in whole output pixels
  std::vector<DrawCommand> recording_;  // the frame being recorded
  std::vector<DrawCommand> shown_;      // the frame on the output
  bool pending_ = false;                // recording_ is not drawn yet
  bool partial_ = true;
  bool shortcuts_ = true;
  std::unique_ptr<ShapeCache> shapes_;  // software renderers only
  bool redrawAll_ = true;
  bool keepsPixels_ = false;  // the output holds its pixels from one frame to the next
  PixelRect lastOutput_;
  std::size_t lastFramePixels_ = 0;
  Damage damage_;
  std::vector<char> hidden_;  // per recorded command, in the damage rectangle drawn now
  std::vector<std::uint32_t> readBack_;  // reused by every blur
  SDL_Texture* blurTexture_ = nullptr;   // streaming, the size of the last blur
  int blurWidth_ = 0, blurHeight_ = 0;
  Rect viewport_{0, 0, 1, 1};
  Vec2 logical_{540, 960};  // the logical screen, Screen::kWidth by kHeight at first
  float scale_ = 1;
  Vec2 origin_;
};

}  // namespace pl
