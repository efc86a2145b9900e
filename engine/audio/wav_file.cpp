/*
 * Converts clips to and from WAV files. WriteWav builds the whole file in memory, a 44-byte header
 * and then the samples, and writes it in one go. ReadWav walks the chunks in file order, remembers
 * the format when it meets it, and returns a clip from the first sample chunk. Both go through the
 * small byte helpers, which fix the header fields as little-endian on any machine.
 */
#include "engine/audio/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

// The format tags of a WAV file: both can be read, and only float is written.
constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
// Far above any clip the game makes (30 s of stereo at 48 kHz); a larger chunk is a broken file.
constexpr uint32_t kMaxDataBytes = 64u << 20;

// Lowest byte first: 36 becomes 24 00 00 00 in hex.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t Get32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 80 hex or more would be
  // shifted into the sign bit.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
  const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 4);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The size of all that follows this field: 4 for WAVE, 8 + 16 for the format chunk, 8 for the
  // data chunk's header, then the samples.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, kFloat);
  Put16(out, static_cast<uint16_t>(clip.channels()));
  Put32(out, static_cast<uint32_t>(clip.frequency()));
  // Bytes per second, then bytes per frame: 48000 Hz mono gives 192000 and 4.
  Put32(out, static_cast<uint32_t>(clip.frequency() * clip.channels() * 4));
  Put16(out, static_cast<uint16_t>(clip.channels() * 4));
  Put16(out, 32);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  const size_t at = out.size();
  out.resize(at + dataBytes);
  if (dataBytes) std::memcpy(out.data() + at, clip.samples().data(), dataBytes);  // little-endian
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A failed open is caught here too, because the stream is then already in a failed state.
  if (!file.good()) {
    Log::Error(path + ": cannot write the sound clip");
    return false;
  }
  return true;
}

// On failure the result is null and the reason goes only to error, if given; nothing is logged
// here.
AudioClipPtr ReadWav(const std::string& path, std::string name, std::string* error) {
  auto fail = [&](const std::string& why) -> AudioClipPtr {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail("cannot open the sound clip");
  uint8_t head[12];
  if (!file.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    return fail("not a WAV file");
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  uint8_t chunk[8];
  while (file.read(reinterpret_cast<char*>(chunk), 8)) {
    const uint32_t size = Get32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end at byte 16, and fmt holds 64, so the size must be checked before
      // the read.
      if (size < 16 || size > 64) return fail("a broken format chunk");
      uint8_t fmt[64];
      if (!file.read(reinterpret_cast<char*>(fmt), size)) return fail("a cut format chunk");
      format = Get16(fmt);
      channels = Get16(fmt + 2);
      rate = Get32(fmt + 4);
      bits = Get16(fmt + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return fail("samples before their format");
      // Checked before the buffer is allocated, since the size comes straight from the file.
      if (size > kMaxDataBytes) return fail("a sample chunk too large for a clip");
      // This also keeps channels from being 0 in the divisions below.
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return fail("an impossible channel count or rate");
      std::vector<uint8_t> bytes(size);
      if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return fail("cut samples");
      if (format == kFloat && bits == 32) {
        // Rounds down to whole frames: 22 bytes of stereo hold 5 floats, of which 4 are kept.
        std::vector<float> samples(size / 4 / channels * channels);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
        return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels,
                                           std::move(samples));
      }
      if (format == kPcm && bits == 16) {
        std::vector<int16_t> samples(size / 2 / channels * channels);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return AudioClip::FromInt16(std::move(name), static_cast<int>(rate), channels, samples);
      }
      return fail("samples that are neither 32-bit float nor 16-bit PCM");
    } else {
      // Chunks are padded to an even length, so a chunk of 5 bytes takes up 6.
      file.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return fail("no samples");
}

}  // namespace engine
