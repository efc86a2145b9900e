/*
 * Shared backend helpers: a default frame save through ReadPixels, and a check of triangle
 * indices.
 */
#include "engine/render/render_backend.h"

#include "engine/render/png_io.h"

namespace engine {

bool RenderBackend::SaveFramePng(const std::string& path) {
  return SavePng(ReadPixels(), path);
}

bool RenderBackend::ValidIndices(std::span<const Vertex> vertices, std::span<const int> indices) {
  // An empty list passes.
  if (indices.size() % 3 != 0) return false;
  const int count = static_cast<int>(vertices.size());
  for (int i : indices) {
    // With 4 vertices, 3 passes and 4 fails.
    if (i < 0 || i >= count) return false;
  }
  return true;
}

}  // namespace engine
