// ShapeCache: the key of a fan, rasterising it into a transparent picture, the budget.
#include "platform/sdl/sdl_shape_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace pl {

namespace {

std::size_t HashOf(const std::vector<SDL_Vertex>& vertices) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(vertices.data()),
                                                        vertices.size() * sizeof(SDL_Vertex)));
}

bool Same(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SDL_Vertex)) == 0;
}

}  // namespace

ShapeCache::ShapeCache(SDL_Renderer* renderer, Uint32 outputFormat) : renderer_(renderer) {
  // SDL fills a blended triangle into a scratch picture of the output's format, or of
  // ARGB8888 when the output has no alpha, and blends that over the output.
  scratchFormat_ = SDL_ISPIXELFORMAT_ALPHA(outputFormat) ? outputFormat : SDL_PIXELFORMAT_ARGB8888;
}

void ShapeCache::Clear() {
  for (auto& [hash, entry] : entries_) SDL_DestroyTexture(entry.texture);
  entries_.clear();
  bytes_ = 0;
}

bool ShapeCache::Draw(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, std::uint64_t frame) {
  if (vertices.empty()) return false;
  float left = vertices[0].position.x, top = vertices[0].position.y, right = left, bottom = top;
  for (const SDL_Vertex& v : vertices) {
    left = std::min(left, v.position.x);
    top = std::min(top, v.position.y);
    right = std::max(right, v.position.x);
    bottom = std::max(bottom, v.position.y);
  }
  // Below zero SDL's cut to whole pixels goes the other way, and the shift is not exact.
  if (!(left >= 0 && top >= 0)) return false;
  const float x = std::floor(left), y = std::floor(top);
  // Subtracting whole pixels from a positive coordinate no smaller than them is exact.
  relative_ = vertices;
  for (SDL_Vertex& v : relative_) {
    v.position.x -= x;
    v.position.y -= y;
    v.tex_coord = {0, 0};  // unused without a texture
  }
  const std::size_t hash = HashOf(relative_);
  Entry* found = nullptr;
  for (auto [it, end] = entries_.equal_range(hash); it != end; ++it)
    if (Same(it->second.relative, relative_)) found = &it->second;
  if (!found) {
    const int width = static_cast<int>(std::ceil(right - x)) + 1;
    const int height = static_cast<int>(std::ceil(bottom - y)) + 1;
    SDL_Texture* texture = Rasterise(relative_, indices, width, height);
    if (!texture) return false;
    Entry entry;
    entry.relative = relative_;
    entry.texture = texture;
    entry.width = width;
    entry.height = height;
    bytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    found = &entries_.emplace(hash, std::move(entry))->second;
  }
  found->lastUsed = frame;
  const SDL_Rect to{static_cast<int>(x), static_cast<int>(y), found->width, found->height};
  SDL_RenderCopy(renderer_, found->texture, nullptr, &to);
  Trim(frame);
  return true;
}

SDL_Texture* ShapeCache::Rasterise(const std::vector<SDL_Vertex>& relative, const std::vector<int>& indices,
                                   int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, scratchFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) return nullptr;
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  // Written as they are, not blended: what each triangle's scratch picture would hold.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_RenderGeometry(renderer_, nullptr, relative.data(), static_cast<int>(relative.size()), indices.data(),
                     static_cast<int>(indices.size()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void ShapeCache::Trim(std::uint64_t frame) {
  if (bytes_ <= kBudget) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed < frame) {
      bytes_ -= static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pl
