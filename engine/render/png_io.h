#pragma once
// PNG files to and from pictures.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/image.h"

namespace engine {

// False (after one log line) when the file cannot be written, to its last byte; nothing is
// left at `path` then.
bool SavePng(const Image& image, const std::string& path);
// A PNG whose pixels are stored, not compressed: several times larger, read back at the speed
// of a copy. For pictures made once and read at every start.
bool SaveStoredPng(const Image& image, const std::string& path);
// Reads a PNG as SaveStoredPng writes it (8-bit RGBA, stored blocks, rows unfiltered) by
// copying its rows. Nullopt when the file is laid out in any other way (LoadPng reads those).
std::optional<Image> ReadStoredPng(const std::string& path);
// The same, row by row without a picture in between: `onSize` once, then `onRow` for each row
// top to bottom with its RGBA bytes (valid during the call). False when the file is laid out
// otherwise; some rows may have been handed over by then.
using StoredPngSize = std::function<void(int width, int height)>;
using StoredPngRow = std::function<void(int y, const uint8_t* rgba)>;
bool ForEachStoredPngRow(const std::string& path, const StoredPngSize& onSize,
                         const StoredPngRow& onRow);
// Seconds spent in SavePng since the start, so a start-up profile can leave the writes out.
double PngWriteSeconds();
// An empty picture (after one log line) when the file is missing or not a picture.
Image LoadPng(const std::string& path);
// The same without the log line: nullopt, with the reason in `why`.
std::optional<Image> DecodePng(const std::string& path, std::string& why);

}  // namespace engine
