#pragma once
// PNG files to and from pictures.
#include <string>

#include "engine/base/image.h"

namespace engine {

// False (after one log line) when the file cannot be written.
bool SavePng(const Image& image, const std::string& path);
// A PNG whose pixels are stored, not compressed: several times larger, read back at the speed
// of a copy. For pictures made once and read at every start.
bool SaveStoredPng(const Image& image, const std::string& path);
// Seconds spent in SavePng since the start, so a start-up profile can leave the writes out.
double PngWriteSeconds();
// An empty picture (after one log line) when the file is missing or not a picture.
Image LoadPng(const std::string& path);

}  // namespace engine
