// SdlRenderer: logical-to-pixel scaling, rounded shapes as triangle fans, cached pictures and
// text lines, clipping and reading the frame back.
#include "platform/sdl/sdl_renderer.h"

#include "platform/sdl/sdl_blur.h"
#include "platform/sdl/sdl_shape_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/picture_header.h"
#include "platform/sdl/sdl_text_engine.h"
#include "platform/ui/screen.h"

namespace pl {

namespace {

// Records a frame as a list of draw commands in output pixels and paints it when flushed.
// BeginFrame starts the list, the drawing methods append to it through Record, and Flush compares
// it with the list shown before and replays the commands that touch the changed rectangles;
// EndFrame then presents if something was painted. Commands hold plain pointers to textures owned
// by the picture and text caches, so a texture has to outlive the unflushed commands that draw it.
// Callers work in logical units, which scale_ and origin_ turn into pixels.
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A failed query counts as having alpha. Record then does not take the texture for opaque, which
// would hide what lies under it.
bool HasAlphaChannel(SDL_Texture* texture) {
  Uint32 format = 0;
  return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || SDL_ISPIXELFORMAT_ALPHA(format);
}

// More text lines than this are dropped from the cache all at once; a screen shows far fewer.
constexpr std::size_t kMaxCachedLines = 1500;

}  // namespace

// A pixelFormat of 0 means RGBA32. SDL's software renderer draws into the surface without owning
// it, so the surface is freed here on failure and otherwise handed to the SdlRenderer, whose
// destructor frees it.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(SdlTextEngine& text, int width, int height,
                                                          std::uint32_t pixelFormat) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat ? pixelFormat : SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("cannot make an off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("cannot make a software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(Token{}, renderer, surface, text);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, SdlTextEngine& text,
                                                          bool vsync) {
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  // The second try is in software and drops the vsync flag. The null surface passed below marks a
  // renderer that belongs to a window.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(Token{}, renderer, nullptr, text);
}

SdlRenderer::SdlRenderer(Token, SDL_Renderer* renderer, SDL_Surface* surface, SdlTextEngine& text)
    : renderer_(renderer), surface_(surface), text_(text) {
  SDL_RendererInfo info{};
  // A window's accelerated renderer leaves its back buffer undefined after presenting.
  keepsPixels_ = surface_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
  // Shapes are cached for software output alone, in the output's own pixel format. Without the
  // cache FillShape hands its triangles to SDL each time.
  if (keepsPixels_) {
    SDL_Surface* output = surface_ ? surface_ : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (output) shapes_ = std::make_unique<ShapeCache>(renderer_, output->format->format);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // SDL reads this hint when a texture is created, so it has to be set before the first picture or
  // text line is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  UpdateViewport();
}

SdlRenderer::~SdlRenderer() {
  // The order matters: textures and the shape cache go while their renderer still exists, and the
  // surface goes last because the software renderer draws into it.
  for (auto& [path, picture] : pictures_) picture.Free();
  for (auto& [key, glyphs] : glyphs_)
    if (glyphs.texture) SDL_DestroyTexture(glyphs.texture);
  if (blurTexture_) SDL_DestroyTexture(blurTexture_);
  shapes_.reset();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::ForgetPictures() {
  // Commands already recorded point at these textures, so they are painted before anything is
  // freed. Flush clears redrawAll_, which is why the flag is set after it: the next frame is then
  // painted whole instead of being compared with a list that names destroyed textures.
  Flush();
  redrawAll_ = true;
  for (auto& [path, picture] : pictures_) picture.Free();
  pictures_.clear();
  decoded_.clear();
  // Sizes are forgotten as well, so ImageSize reads the files again.
  sizes_.clear();
  pictureBytes_ = 0;
}

void SdlRenderer::UpdateViewport() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The logical screen fills the camera's rectangle as far as its shape allows, centred.
  const Rect area{viewport_.x * w, viewport_.y * h, viewport_.w * w, viewport_.h * h};
  // The smaller ratio wins, so the whole logical screen fits. With 400 x 800 logical units on a
  // 1000 x 1000 output and a full viewport, the ratios are 2.5 and 1.25: scale_ is 1.25, the
  // screen is 500 pixels wide and origin_ is (250, 0). The floor of 0.01 keeps ToLogical from
  // dividing by zero when the output has no size.
  scale_ = std::max(0.01f, std::min(area.w / logical_.x, area.h / logical_.y));
  origin_ = {area.x + (area.w - logical_.x * scale_) / 2, area.y + (area.h - logical_.y * scale_) / 2};
}

bool SdlRenderer::HasVsync() const {
  SDL_RendererInfo info{};
  // The software renderer takes the flag but presents at once.
  return !surface_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

std::optional<Vec2> SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// The viewport is in fractions of the output: {0, 0, 1, 1} covers it all. Commands recorded
// earlier hold pixels already worked out and do not move with the new camera.
void SdlRenderer::SetCamera(const Rect& viewport, Vec2 logicalSize) {
  viewport_ = viewport;
  logical_ = logicalSize;
  UpdateViewport();
}

Rect SdlRenderer::ToPixels(const Rect& r) const {
  return {origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.w * scale_, r.h * scale_};
}

// The inverse of ToPixels for a point. Nothing is clamped: a point in the bars beside the screen
// comes out negative or past the logical size.
Vec2 SdlRenderer::ToLogical(Vec2 pixel) const {
  return {(pixel.x - origin_.x) / scale_, (pixel.y - origin_.y) / scale_};
}

// ---- Recording ----------------------------------------------------------------------------

PixelRect SdlRenderer::OutputRect() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {0, 0, w, h};
}

void SdlRenderer::UpdateClip() {
  clip_ = OutputRect();
  if (clips_.empty()) return;
  // The top entry is enough, since PushClip has already cut it to the clips below it.
  const Rect& c = clips_.back();
  // Rounded outwards so that partly covered pixels stay inside: a clip from 10.4 to 20.2 becomes
  // 10 to 21, 11 pixels wide. The max with 0 turns an inverted rectangle into an empty one.
  const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
  clip_ = PixelRect{x, y, std::max(0, static_cast<int>(std::ceil(c.Right())) - x),
                    std::max(0, static_cast<int>(std::ceil(c.Bottom())) - y)}
              .Intersect(clip_);
}

// Stamps the command with the clip in force, so Replay needs no clip stack. The bounds must cover
// each pixel the command can change: Flush goes by them when it picks what to replay, and bounds
// set too small would leave old pixels standing.
void SdlRenderer::Record(DrawCommand command) {
  command.clip = clip_;
  command.bounds = command.bounds.Intersect(command.clip);
  if (command.bounds.Empty()) return;  // clipped away: it would change no pixel
  // Opaque: a background, a fill or a picture without an alpha channel, at full opacity.
  using Kind = DrawCommand::Kind;
  // Alpha is tested as the byte that will be drawn, so 0.999 rounds to 255 and counts as opaque.
  // Rounded shapes, text and blurs are left out because they let what is beneath show through or
  // depend on it. With shortcuts_ off nothing is marked, and Replay blends everything but clears.
  command.opaque = shortcuts_ && (command.kind == Kind::Clear ||
                                  (ToSdl(command.color).a == 255 &&
                                   (command.kind == Kind::Fill ||
                                    (command.kind == Kind::Picture &&
                                     !HasAlphaChannel(static_cast<SDL_Texture*>(command.texture))))));
  command.Seal();
  recording_.push_back(std::move(command));
}

void SdlRenderer::BeginFrame(Color clear) {
  // A frame begun but not ended is painted before its commands are dropped. This comes before
  // frame_ moves on, while that frame's pictures still count as in use.
  if (pending_) Flush();
  // Load stamps pictures with this number, and TrimPictures spares those that carry the current
  // one.
  ++frame_;
  UpdateViewport();
  clips_.clear();
  // Runs after clips_ is emptied, so the two clears below are recorded against the full output and
  // not against a clip left over from the last frame.
  UpdateClip();
  recording_.clear();
  pending_ = true;
  // Dropped between frames, when no recorded command draws them any more.
  if (glyphs_.size() >= kMaxCachedLines) {
    for (auto& [k, g] : glyphs_)
      if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
  }
  // Two clears: black over the whole output, then the background over the logical screen alone.
  // Where the shapes differ, the black remains as bars. The background's alpha is forced to 1,
  // since a clear replaces pixels instead of blending.
  DrawCommand black;
  black.kind = DrawCommand::Kind::Clear;
  black.color = Color::Black();
  black.bounds = OutputRect();
  black.pixels = {0, 0, static_cast<float>(black.bounds.w), static_cast<float>(black.bounds.h)};
  Record(black);
  DrawCommand background = black;
  background.color = clear.WithAlpha(1);
  background.pixels = ToPixels({0, 0, logical_.x, logical_.y});
  background.bounds = PixelRect::Around(background.pixels);
  Record(background);
}

void SdlRenderer::EndFrame() {
  // An unchanged frame makes Flush return false, and the window keeps showing what it had.
  if (Flush()) SDL_RenderPresent(renderer_);
}

// Paints the pending frame and makes it the shown one, without presenting it. With nothing pending
// it returns at once, so methods that are about to free textures or read pixels can call it at any
// time.
bool SdlRenderer::Flush() {
  if (!pending_) return false;
  pending_ = false;
  const PixelRect output = OutputRect();
  damage_.Clear();
  // A comparison holds only if the output still has the old frame's pixels at the old size. After
  // a resize, a request to redraw, or with partial redraw off, the whole output counts as damaged.
  if (!partial_ || redrawAll_ || output != lastOutput_) {
    damage_.Add(output);
  } else {
    FindDamage(shown_, recording_, damage_);
    // When the output does not keep its pixels, the undamaged part cannot be relied on, so one
    // changed label repaints everything. An unchanged frame still costs no painting.
    if (!keepsPixels_ && !damage_.Empty()) {
      damage_.Clear();
      damage_.Add(output);
    }
  }
  redrawAll_ = false;
  lastOutput_ = output;
  lastFramePixels_ = 0;
  for (const PixelRect& rect : damage_.Rects()) {
    const PixelRect area = rect.Intersect(output);
    if (area.Empty()) continue;
    // A 100 x 50 rectangle adds 5000. A sum of zero means nothing was painted, which the return
    // value reports to EndFrame.
    lastFramePixels_ += static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
    // Worked out afresh for each area, because a command covered in one rectangle may show in
    // another. hidden_ runs parallel to recording_, one flag per command.
    if (shortcuts_) FindHidden(recording_, area, hidden_);
    else hidden_.assign(recording_.size(), 0);
    // Replayed in the order of recording, since later commands blend over earlier ones and a blur
    // reads what was painted before it.
    for (std::size_t i = 0; i < recording_.size(); ++i)
      if (!hidden_[i] && recording_[i].bounds.Intersects(area)) Replay(recording_[i], area);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The frame just painted becomes the one the next is compared with, and the older list is
  // emptied for reuse.
  std::swap(shown_, recording_);
  recording_.clear();
  // Pictures decoded ahead that this frame did not draw are dropped here, so KeepDecoded holds a
  // picture no longer than the next painted frame.
  decoded_.clear();
  return lastFramePixels_ > 0;
}

void SdlRenderer::Replay(const DrawCommand& c, const PixelRect& area) {
  // Cut to the damaged area as well as the command's own clip, so that replaying a translucent
  // command does not blend it a second time over pixels outside the damage.
  const PixelRect clip = c.clip.Intersect(area);
  const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(renderer_, &sdlClip);
  const SDL_FRect dst{c.pixels.x, c.pixels.y, c.pixels.w, c.pixels.h};
  auto* texture = static_cast<SDL_Texture*>(c.texture);
  const SDL_Color color = ToSdl(c.color);
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
      SDL_RenderFillRectF(renderer_, &dst);
      // The blend mode belongs to the renderer and outlasts the call, so it is put back to the
      // blending set in the constructor.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    case DrawCommand::Kind::Fill:
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      // Blending an opaque colour gives that colour, pixel by pixel; filling is far cheaper.
      if (c.opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &dst);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    case DrawCommand::Kind::Shape:
      // For a shape the source is in fractions of the texture, while the Picture case below takes
      // it in pixels.
      FillShape(texture, c.pixels, c.color, c.radius, c.source);
      return;
    case DrawCommand::Kind::Picture: {
      SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(texture, color.a);
      // A picture's source is kept in its whole pixels.
      const SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.w),
                         static_cast<int>(c.source.h)};
      // An opaque picture replaces what lies under it: blending would give the same pixels,
      // through SDL's slowest blitter.
      if (c.opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
      // The mode stays with the texture, which a later command may draw translucent or as a
      // rounded shape, so blending is restored.
      if (c.opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      return;
    }
    case DrawCommand::Kind::Glyphs:
      SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(texture, color.a);
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
      return;
    case DrawCommand::Kind::Blur:
      ReplayBlur(c);
      return;
  }
}

void SdlRenderer::FillShape(SDL_Texture* texture, const Rect& p, Color color, float radius,
                            const Rect& source) {
  // Capped at half the shorter side, or the corners would overlap: a 100 x 40 box asked for radius
  // 50 gets 20 and becomes a pill.
  radius = std::min(radius, std::min(p.w, p.h) / 2);
  const SDL_Color solid = ToSdl(color);
  // The same colour at zero alpha, so the edge fades out without shifting towards black.
  SDL_Color clear = solid;
  clear.a = 0;
  auto vertex = [&](float x, float y, SDL_Color c) {
    // Position in the box becomes position in the source. The outer ring lies half a pixel outside
    // the box, and the clamp keeps it from sampling beyond the source; a box without width takes
    // the source's left edge.
    const float u = source.x + std::clamp(p.w > 0 ? (x - p.x) / p.w : 0, 0.f, 1.f) * source.w;
    const float v = source.y + std::clamp(p.h > 0 ? (y - p.y) / p.h : 0, 0.f, 1.f) * source.h;
    return SDL_Vertex{{x, y}, c, {u, v}};
  };
  // A fan for the inside and, around it, a ring one pixel wide that fades out: the edge of a
  // round avatar or bubble is smooth without any multisampling.
  const float inner = std::max(0.f, radius - 0.5f), outer = radius + 0.5f;
  // Larger corners get more steps: radius 20 gives 14 per corner, and the limit of 32 is reached
  // at radius 56.
  const int segments = std::clamp(static_cast<int>(radius / 2) + 4, 4, 32);
  // Centres of the four corner arcs with their starting angles in units of pi. As y grows
  // downwards, the walk goes clockwise on screen from bottom right by bottom left and top left to
  // top right, and straight edges arise by joining one arc's end to the next one's start.
  const struct {
    float cx, cy, start;
  } corners[] = {{p.x + p.w - radius, p.y + p.h - radius, 0},
                 {p.x + radius, p.y + p.h - radius, 0.5f},
                 {p.x + radius, p.y + radius, 1},
                 {p.x + p.w - radius, p.y + radius, 1.5f}};
  // Vertex 0 is the centre of the fan. The ring follows in pairs, inner points at odd indices and
  // outer ones at even indices, which the index arithmetic below relies on.
  std::vector<SDL_Vertex> vertices{vertex(p.x + p.w / 2, p.y + p.h / 2, solid)};
  for (const auto& corner : corners) {
    for (int i = 0; i <= segments; ++i) {
      const float angle =
          (corner.start + 0.5f * static_cast<float>(i) / static_cast<float>(segments)) *
          std::numbers::pi_v<float>;
      const float c = std::cos(angle), s = std::sin(angle);
      vertices.push_back(vertex(corner.cx + c * inner, corner.cy + s * inner, solid));
      vertices.push_back(vertex(corner.cx + c * outer, corner.cy + s * outer, clear));
    }
  }
  // The number of pairs: with 14 segments each corner has 15, so 121 vertices give a ring of 60
  // and 540 indices.
  const int ring = (static_cast<int>(vertices.size()) - 1) / 2;
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(ring) * 9);
  for (int i = 0; i < ring; ++i) {
    const int in = 1 + 2 * i, out = in + 1;
    // The modulo closes the ring: with 60 pairs the last one, vertices 119 and 120, joins back to
    // 1 and 2.
    const int nextIn = 1 + 2 * ((i + 1) % ring), nextOut = nextIn + 1;
    // Three triangles per step: one wedge from the centre and two for the fading strip outside it.
    indices.insert(indices.end(), {0, in, nextIn, in, out, nextOut, in, nextOut, nextIn});
  }
  // The cache is tried for untextured shapes. If it declines the shape, the triangles are drawn
  // directly.
  if (!texture && shortcuts_ && shapes_ && shapes_->Draw(vertices, indices, frame_)) return;
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::FillRect(const Rect& rect, Color color, float cornerRadius) {
  if (color.a <= 0 || rect.Empty()) return;
  DrawCommand c;
  c.pixels = ToPixels(rect);
  c.color = color;
  // A corner under half a pixel would not be seen, so the cheaper plain fill is used: a radius of
  // 0.3 at scale 1.5 is 0.45 pixels.
  if (cornerRadius * scale_ >= 0.5f) {
    c.kind = DrawCommand::Kind::Shape;
    c.radius = cornerRadius * scale_;
    c.bounds = PixelRect::Around(c.pixels, 2);  // the smoothed edge reaches half a pixel out
  } else {
    c.kind = DrawCommand::Kind::Fill;
    c.bounds = PixelRect::Around(c.pixels);
  }
  Record(std::move(c));
}

// Clears both pointers, so a second call does nothing. The byte counts are left as they are, and
// TrimPictures and Release still read `bytes` after the call to correct the total.
void SdlRenderer::Picture::Free() {
  if (texture) SDL_DestroyTexture(texture);
  if (scaled) SDL_DestroyTexture(scaled);
  texture = scaled = nullptr;
}

SdlRenderer::Picture& SdlRenderer::Load(const std::string& path) {
  auto [it, inserted] = pictures_.try_emplace(path);
  // Stamped before anything else, so that the trimming at the end of this method cannot evict the
  // picture being returned.
  it->second.lastUsed = frame_;
  if (!inserted) return it->second;
  Picture& picture = it->second;
  DecodedPicture decoded;
  // Pixels handed over by KeepDecoded are used up here, which saves reading and decoding the file
  // while a frame is being built.
  if (auto ahead = decoded_.find(path); ahead != decoded_.end()) {
    decoded = std::move(ahead->second);
    decoded_.erase(ahead);
  } else {
    decoded = DecodedPicture::Read(PictureFile(path));
  }
  // Logged once: the failed load stays in the cache as an empty (or, refused, grey) picture.
  if (decoded.refused) {
    Log::Error(decoded.problem);
    picture.refused = true;
    return picture;
  }
  if (decoded.pixels) picture.texture = SDL_CreateTextureFromSurface(renderer_, decoded.pixels.get());
  if (!picture.texture) {
    Log::Warning(decoded.pixels ? "cannot load picture " + PictureFile(path).string() + ": " + SDL_GetError()
                                : decoded.problem);
    return picture;
  }
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  SDL_QueryTexture(picture.texture, nullptr, nullptr, &picture.width, &picture.height);
  // Counted at four bytes a pixel whatever the texture's format: 1000 x 500 comes to 2,000,000.
  picture.bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
  pictureBytes_ += picture.bytes;
  TrimPictures();
  return picture;
}

DecodedPicture DecodedPicture::Read(const std::filesystem::path& file) {
  DecodedPicture decoded;
  // The header first: a small file may claim a picture of gigabytes, which decoding would allocate.
  std::error_code missing;
  // A missing file is not refused: it goes on to IMG_Load, whose error becomes the problem text.
  // The difference shows on screen, as DrawImage paints a refused picture grey and leaves out one
  // that failed to load.
  if (const PictureCheck check = CheckPicture(file); !check.header && std::filesystem::exists(file, missing)) {
    decoded.refused = true;
    decoded.problem = "cannot show picture " + file.string() + ": " + check.problem;
    return decoded;
  }
  // What IMG_LoadTexture decodes, before it makes the texture.
  decoded.pixels = {IMG_Load(file.string().c_str()), SDL_FreeSurface};
  if (!decoded.pixels) decoded.problem = "cannot load picture " + file.string() + ": " + IMG_GetError();
  return decoded;
}

namespace {

// The format SDL_CreateTextureFromSurface makes a texture in for this surface: its own if the
// renderer takes it, or else the first the renderer takes with (or without) alpha as it has.
// Pictures with a palette or a colour key are left to SDL, which promotes them on its own.
std::optional<Uint32> TextureFormatFor(const SDL_Surface& surface, const SDL_RendererInfo& renderer) {
  if (surface.format->palette || SDL_HasColorKey(const_cast<SDL_Surface*>(&surface))) return std::nullopt;
  const auto* const formats = renderer.texture_formats;
  const auto* const end = formats + renderer.num_texture_formats;
  if (formats == end) return std::nullopt;
  if (std::find(formats, end, surface.format->format) != end) return surface.format->format;
  const bool alpha = surface.format->Amask != 0;
  const auto* const like = std::find_if(formats, end, [alpha](Uint32 format) {
    // FourCC formats are YUV layouts and do not fit an RGB surface, so they are passed over. If
    // nothing matches on alpha, the renderer's first format is taken.
    return !SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) == alpha;
  });
  return like != end ? *like : formats[0];
}

// Asks SDL's list of drivers rather than a live renderer, so pictures can be prepared before a
// renderer exists.
std::optional<SDL_RendererInfo> SoftwareDriverInfo() {
  for (int driver = 0; driver < SDL_GetNumRenderDrivers(); ++driver) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(driver, &info) == 0 && std::string_view(info.name) == "software") return info;
  }
  return std::nullopt;
}

}  // namespace

// Converts the pixels now, so that making the texture in Load is a plain copy. If the driver or a
// format cannot be found, the picture is returned as Read left it, with its refusal or problem
// text intact.
DecodedPicture DecodedPicture::ReadForSoftwareRenderer(const std::filesystem::path& file) {
  DecodedPicture decoded = Read(file);
  const std::optional<SDL_RendererInfo> renderer = SoftwareDriverInfo();
  if (!decoded.pixels || !renderer) return decoded;
  const std::optional<Uint32> format = TextureFormatFor(*decoded.pixels, *renderer);
  if (!format || *format == decoded.pixels->format->format) return decoded;
  // Without memory for the copy, the picture stays as decoded and SDL converts it later.
  if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded.pixels.get(), *format, 0))
    decoded.pixels.reset(converted);
  return decoded;
}

void SdlRenderer::KeepDecoded(const std::string& path, DecodedPicture picture) {
  // Ignored for a path already in the cache, even one whose load failed. A second decode of a
  // waiting path replaces the first.
  if (!pictures_.count(path)) decoded_.insert_or_assign(path, std::move(picture));
}

std::filesystem::path SdlRenderer::PictureFile(const std::string& path) const {
  std::filesystem::path file(path);
  if (file.is_relative() && !imageRoot_.empty()) file = imageRoot_ / file;
  return file;
}

// Drops the picture unused for longest until the total fits: with a budget of 100 MB and 120 MB
// held, losing one of 30 MB is enough. Pictures used in the current frame are passed over, as its
// commands may point at their textures. Entries without a texture are passed over too: they hold
// no memory and keep a failed load from being repeated.
void SdlRenderer::TrimPictures() {
  while (pictureBytes_ > pictureBudget_) {
    auto oldest = pictures_.end();
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
      if (it->second.texture && it->second.lastUsed < frame_ &&
          (oldest == pictures_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == pictures_.end()) return;  // everything decoded is on screen now
    oldest->second.Free();
    // `bytes` includes the scaled copy, which Free has destroyed along with the picture.
    pictureBytes_ -= oldest->second.bytes;
    pictures_.erase(oldest);
  }
}

// Tries the cheapest source first: a remembered size, then a loaded texture, then the file's
// header, and last a full decode. Sizes outlive trimming and Release, so layout can go on
// measuring a picture without loading it again.
std::optional<Vec2> SdlRenderer::ImageSize(const std::string& path) {
  if (const auto known = sizes_.find(path); known != sizes_.end()) return known->second;
  std::optional<Vec2> size;
  if (const auto decoded = pictures_.find(path); decoded != pictures_.end() && decoded->second.texture) {
    size = Vec2{static_cast<float>(decoded->second.width), static_cast<float>(decoded->second.height)};
  } else if (const PictureCheck check = CheckPicture(PictureFile(path)); check.header) {
    size = Vec2{static_cast<float>(check.header->width), static_cast<float>(check.header->height)};
  } else {
    // Not a PNG the header reader knows, or refused: as drawing it would find.
    const Picture& picture = Load(path);
    if (picture.texture) size = Vec2{static_cast<float>(picture.width), static_cast<float>(picture.height)};
  }
  // An empty result is kept too, so an unreadable file is not tried again until ForgetPictures.
  sizes_.emplace(path, size);
  return size;
}

void SdlRenderer::Release(const std::string& path) {
  // Flush does not change pictures_, so this iterator is still valid after it. Unlike
  // TrimPictures, Release also frees a picture the current frame uses.
  auto it = pictures_.find(path);
  if (it == pictures_.end()) return;
  Flush();  // a recorded frame may draw it
  it->second.Free();
  pictureBytes_ -= it->second.bytes;
  pictures_.erase(it);
}

std::size_t SdlRenderer::PictureBytes() const { return pictureBytes_; }

void SdlRenderer::DrawImage(const std::string& path, const Rect& rect, Color tint,
                            float cornerRadius, const Rect& source) {
  if (tint.a <= 0 || rect.Empty()) return;
  Picture& picture = Load(path);
  if (picture.refused) {
    // A refused picture shows as a grey area of its place, so the layout around it holds.
    FillRect(rect, {0.5f, 0.5f, 0.5f, tint.a}, cornerRadius);
    return;
  }
  if (!picture.texture) return;
  DrawCommand c;
  c.pixels = ToPixels(rect);
  c.color = tint;
  c.key = path;
  c.texture = picture.texture;
  // Rounded pictures are drawn as a textured shape, whose source stays in fractions. Square ones
  // go on below with a source in pixels.
  if (cornerRadius * scale_ >= 0.5f) {
    c.kind = DrawCommand::Kind::Shape;
    c.radius = cornerRadius * scale_;
    c.source = source;
    c.bounds = PixelRect::Around(c.pixels, 2);
    Record(std::move(c));
    return;
  }
  c.kind = DrawCommand::Kind::Picture;
  // Fractions become whole pixels: 0.25 of a picture 800 wide is 200.
  const std::array<int, 4> src{static_cast<int>(std::lround(source.x * static_cast<float>(picture.width))),
                               static_cast<int>(std::lround(source.y * static_cast<float>(picture.height))),
                               static_cast<int>(std::lround(source.w * static_cast<float>(picture.width))),
                               static_cast<int>(std::lround(source.h * static_cast<float>(picture.height)))};
  c.source = {static_cast<float>(src[0]), static_cast<float>(src[1]), static_cast<float>(src[2]),
              static_cast<float>(src[3])};
  c.bounds = PixelRect::Around(c.pixels);
  // The software renderer takes a copy's rectangle in whole pixels, cut towards zero.
  const PixelRect dst{static_cast<int>(c.pixels.x), static_cast<int>(c.pixels.y), static_cast<int>(c.pixels.w),
                      static_cast<int>(c.pixels.h)};
  // Compared after cutting to whole pixels, so a 200-pixel source drawn 200.7 wide counts as
  // unscaled.
  const bool scaled = src[2] != dst.w || src[3] != dst.h;
  if (scaled && keepsPixels_ && !OutputRect().Contains(dst)) {
    // A scaled copy reaching past the output is scaled whole into a picture of its size and
    // copied from there, every time it is drawn (the drifting frames of the video players):
    // that picture is kept, and the copy from it is exact however it is clipped.
    if (SDL_Texture* copy = ScaledCopy(picture, src, dst.w, dst.h)) {
      c.texture = copy;
      // The suffix tells this copy from the picture itself and from copies of other sizes: at 300
      // x 200 the path is followed by a separator byte and 300x200.
      c.key += '\x01' + std::to_string(dst.w) + 'x' + std::to_string(dst.h);
      c.source = {0, 0, static_cast<float>(dst.w), static_cast<float>(dst.h)};
      // The drawn size becomes the copy's own, say 200 instead of 200.7, so that it is copied one
      // to one.
      c.pixels.w = static_cast<float>(dst.w);
      c.pixels.h = static_cast<float>(dst.h);
      Record(std::move(c));
      return;
    }
  }
  // A scaled copy inside the output is sampled from where its clipped part begins: it is
  // drawn whole.
  c.whole = scaled;
  Record(std::move(c));
}

// Each picture keeps one scaled copy, reused while the size and the source rectangle stay the
// same. Null means no copy could be made, and DrawImage then records an ordinary scaled picture.
SDL_Texture* SdlRenderer::ScaledCopy(Picture& picture, const std::array<int, 4>& src, int width, int height) {
  if (picture.scaled && picture.scaledWidth == width && picture.scaledHeight == height && picture.scaledSource == src)
    return picture.scaled;
  if (picture.scaled) {
    SDL_DestroyTexture(picture.scaled);
    picture.scaled = nullptr;
    const std::size_t bytes = static_cast<std::size_t>(picture.scaledWidth) * static_cast<std::size_t>(picture.scaledHeight) * 4;
    picture.bytes -= bytes;
    pictureBytes_ -= bytes;
  }
  Uint32 format = 0;
  SDL_QueryTexture(picture.texture, &format, nullptr, nullptr, nullptr);
  // Made in the picture's own format, so that its alpha channel, if it has one, survives the
  // scaling.
  SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return nullptr;
  // As the renderer scales into its own scratch picture: no blending and no tint, which the
  // copy from it applies.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture.texture, 255);
  SDL_SetRenderTarget(renderer_, copy);
  const SDL_Rect from{src[0], src[1], src[2], src[3]};
  const SDL_Rect to{0, 0, width, height};
  SDL_RenderCopy(renderer_, picture.texture, &from, &to);
  SDL_SetRenderTarget(renderer_, target);
  // Blending is restored because Replay expects it. The tint needs no such care, since Replay sets
  // it before it copies a picture.
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  picture.scaled = copy;
  picture.scaledWidth = width;
  picture.scaledHeight = height;
  picture.scaledSource = src;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // Charged to the picture as well as to the total, so that evicting it gives back both: a 300 x
  // 200 copy adds 240,000 bytes. The budget itself is enforced at the next load.
  picture.bytes += bytes;
  pictureBytes_ += bytes;
  return copy;
}

void SdlRenderer::DrawText(std::string_view line, const TextStyle& style, Vec2 topLeft,
                           Color color, float scale) {
  if (line.empty() || color.a <= 0) return;
  // Rendered at its final pixel size instead of being stretched: size 16 at scale 1 and scale_
  // 1.25 gives a 20-pixel font. The floor of 1 keeps tiny text from asking for a font of size 0.
  const int pixels = std::max(1, static_cast<int>(std::lround(style.size * scale * scale_)));
  // The key holds what changes the rendered pixels: the text, the size and the weight. "Hi" in
  // bold at 20 becomes Hi, a separator byte and 20b. Colour is left out because it is applied when
  // drawing.
  std::string key(line);
  key += '\x01';
  key += std::to_string(pixels);
  key += style.bold ? 'b' : 'r';
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    Glyphs glyphs;
    if (TTF_Font* font = text_.Font(pixels, style.bold)) {
      // SDL_ttf needs a terminated string, which a string_view does not promise.
      const std::string text(line);
      // Rendered white once; the colour is a texture modulation, so one line serves all.
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        glyphs.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        glyphs.width = surface->w;
        glyphs.height = surface->h;
        SDL_FreeSurface(surface);
        if (glyphs.texture) SDL_SetTextureBlendMode(glyphs.texture, SDL_BLENDMODE_BLEND);
      }
    }
    // A line that could not be rendered is stored without a texture, so it is not tried again each
    // frame.
    it = glyphs_.emplace(std::move(key), glyphs).first;
  }
  const Glyphs& glyphs = it->second;
  if (!glyphs.texture) return;
  const Rect p = ToPixels({topLeft.x, topLeft.y, 0, 0});
  DrawCommand c;
  c.kind = DrawCommand::Kind::Glyphs;
  // Placed on whole pixels at its rendered size, so the copy is one to one and the letters stay
  // sharp.
  c.pixels = {std::round(p.x), std::round(p.y), static_cast<float>(glyphs.width), static_cast<float>(glyphs.height)};
  c.color = color;
  c.key = it->first;
  c.texture = glyphs.texture;
  c.bounds = PixelRect::Around(c.pixels, 0);
  Record(std::move(c));
}

void SdlRenderer::PushClip(const Rect& rect) {
  const Rect p = ToPixels(rect);
  // Cut to the clip around it, so a nested clip cannot reach outside its parent. It is stored in
  // pixels, and a later camera change does not move it.
  clips_.push_back(clips_.empty() ? p : clips_.back().Intersect(p));
  UpdateClip();
}

void SdlRenderer::PopClip() {
  // A pop without a matching push leaves the clip at the full output.
  if (!clips_.empty()) clips_.pop_back();
  UpdateClip();
}

// Records where to blur; the pixels are read at replay, when the commands before this one have
// been painted. What is drawn after it stays sharp.
void SdlRenderer::DrawBlurred(const Rect& rect, float radius, Color additive, Color multiply) {
  if (radius <= 0 || multiply.a <= 0) return;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // Kept within the output and the clip, because ReplayBlur reads this rectangle back from the
  // output.
  Rect area = ToPixels(rect).Intersect({0, 0, static_cast<float>(outW), static_cast<float>(outH)});
  if (!clips_.empty()) area = area.Intersect(clips_.back());
  const int x = static_cast<int>(std::floor(area.x)), y = static_cast<int>(std::floor(area.y));
  const int w = static_cast<int>(std::ceil(area.Right())) - x;
  const int h = static_cast<int>(std::ceil(area.Bottom())) - y;
  if (w <= 0 || h <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Blur;
  c.whole = true;  // it reads every pixel under it
  c.bounds = {x, y, w, h};
  c.pixels = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  c.radius = radius * scale_;
  c.color = additive;
  c.multiply = multiply;
  Record(std::move(c));
}

void SdlRenderer::ReplayBlur(const DrawCommand& c) {
  const Color additive = c.color, multiply = c.multiply;
  const int x = c.bounds.x, y = c.bounds.y, w = c.bounds.w, h = c.bounds.h;
  // The buffer is a member, so its memory is reused from one blur to the next.
  readBack_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const SDL_Rect source{x, y, w, h};
  // If the pixels cannot be read, the panel is left out and what lies beneath stays sharp.
  if (SDL_RenderReadPixels(renderer_, &source, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), w * 4) != 0)
    return;
  SmallPicture small;
  BlurDown(readBack_.data(), w, h, w * 4, c.radius, additive, multiply, small);

  // Exactly the small picture's size: linear filtering at the edges then reads only it.
  if (!blurTexture_ || blurWidth_ != small.width || blurHeight_ != small.height) {
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
    blurWidth_ = small.width;
    blurHeight_ = small.height;
    blurTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     blurWidth_, blurHeight_);
    // With the pointer left null, the next blur tries to create the texture again.
    if (!blurTexture_) return;
    SDL_SetTextureScaleMode(blurTexture_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(blurTexture_, nullptr, small.argb.data(), small.width * 4);
  // The blurred picture is opaque, so the alpha of `multiply` serves as the panel's opacity: 0.5
  // becomes 128, and the sharp pixels show half through.
  SDL_SetTextureAlphaMod(blurTexture_, static_cast<Uint8>(std::lround(std::clamp(multiply.a, 0.f, 1.f) * 255)));
  const SDL_FRect dest{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                       static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, blurTexture_, nullptr, &dest);
}

PixelBuffer SdlRenderer::ReadPixels() {
  // Paints the pending frame first, so the result includes it even though it has not been
  // presented.
  Flush();
  PixelBuffer buffer;
  SDL_GetRendererOutputSize(renderer_, &buffer.width, &buffer.height);
  buffer.rgba.resize(static_cast<std::size_t>(buffer.width) * static_cast<std::size_t>(buffer.height));
  // RGBA8888 is a packed format: red is the top byte of each 32-bit value, whatever the machine's
  // byte order.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, buffer.rgba.data(),
                           buffer.width * 4) != 0) {
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    // After a failed read the buffer keeps its size but holds zeros, so callers can still index it
    // by width and height.
    buffer.rgba.assign(buffer.rgba.size(), 0);
  }
  return buffer;
}

namespace {

// An SDL stream that appends what it is given to a string, so that the encoded picture is
// written to its file in one place where every error is seen (SDL's own file stream drops
// the error of its last, buffered write: a full disk left a cut-off PNG and "success").
SDL_RWops* StringWriter(std::string& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  // The stream keeps a pointer to the string, which therefore has to outlive it.
  stream->hidden.unknown.data1 = &bytes;
  // The stream can only be appended to: size, seek and read report failure, so an encoder used
  // with it must write from start to end.
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; returning less than `count` would signal
    // an error.
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

bool SdlRenderer::SavePng(const std::filesystem::path& path) {
  PixelBuffer pixels = ReadPixels();
  // The surface borrows the buffer's memory instead of copying it, so `pixels` must stay alive
  // until the surface is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.rgba.data(), pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) {
    Log::Error(std::string("cannot wrap the frame for saving: ") + SDL_GetError());
    return false;
  }
  std::string png;
  SDL_RWops* stream = StringWriter(png);
  // The 1 tells SDL_image to close the stream, which frees it through the close function above. If
  // the stream could not be made, the encoder is not called.
  const bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) {
    Log::Error("cannot save " + path.string() + ": " + IMG_GetError());
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closed before the check, because buffered bytes may reach the disk only now and a full disk
  // would show up here. A file that could not be opened fails the same check.
  file.close();
  if (file) return true;
  // Read at once, since the file system calls below may overwrite errno.
  const std::string why = std::strerror(errno);
  // A cut-off picture is no picture; a device (say /dev/full) is left alone.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  Log::Error("cannot save " + path.string() + ": " + why);
  return false;
}

}  // namespace pl
