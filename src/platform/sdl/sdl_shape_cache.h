// ShapeCache: rounded shapes rasterised once into a texture and copied from there.
//
// SDL's software renderer fills each blended triangle through a scratch picture of its own,
// then blends that picture over the output: a bubble's fan of ~270 triangles costs far more
// than its pixels. The triangles of one fan do not overlap, so rasterising them all into one
// transparent picture and blending that over the output gives the same pixels. Rasterising
// is exact under a shift by whole pixels once the vertices are positive, so a shape is keyed
// by its vertices relative to a whole-pixel origin, and drawn again wherever the same
// triangles fall (every frame of a still chat, every bubble of one size and colour).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace pl {

class ShapeCache {
 public:
  // More bytes of cached shapes than this: those not drawn in the current frame go.
  static constexpr std::size_t kBudget = 16u << 20;

  // `outputFormat`: the pixel format of what the renderer draws into.
  ShapeCache(SDL_Renderer* renderer, Uint32 outputFormat);
  ~ShapeCache() { Clear(); }
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // Draws the triangles through a cached picture, when they can be; false when they cannot
  // (a vertex left of or above the output, a texture fan), and the caller draws them itself.
  bool Draw(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, std::uint64_t frame);
  void Clear();
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    std::vector<SDL_Vertex> relative;  // the vertices less the origin: what identifies it
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  SDL_Texture* Rasterise(const std::vector<SDL_Vertex>& relative, const std::vector<int>& indices, int width,
                         int height);
  void Trim(std::uint64_t frame);
  SDL_Renderer* renderer_;
  Uint32 scratchFormat_;  // what SDL blends a triangle's scratch picture from
  std::unordered_multimap<std::size_t, Entry> entries_;
  std::vector<SDL_Vertex> relative_;  // reused by every lookup
  std::size_t bytes_ = 0;
};

}  // namespace pl
