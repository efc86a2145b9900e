/*
 * Reads content files whole, with the JSON reader built on the text reader, and turns a failed
 * read or parse into a message and an empty optional.
 */
#include "engine/content/content_file.h"

#include "engine/storage/file_io.h"

namespace engine::content {

std::optional<std::string> ReadContentText(const std::string& path, std::string& problem) {
  FileContents file = ReadWholeFile(path, kMaxContentFileBytes);
  if (file.status != ReadFileStatus::Ok) {
    problem = path + ": cannot be read (" +
              (file.status == ReadFileStatus::Missing ? std::string("missing") : file.error) + ")";
    return std::nullopt;
  }
  return std::string(file.bytes.begin(), file.bytes.end());
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string& problem) {
  std::optional<std::string> text = ReadContentText(path, problem);
  if (!text) return std::nullopt;
  // parse_error derives from Json::exception, so it has to be caught first or the message would
  // lose the byte position.
  try {
    return Json::parse(*text);
  } catch (const Json::parse_error& e) {
    problem = path + ": not valid JSON (at byte " + std::to_string(e.byte) + ")";
  } catch (const Json::exception&) {
    problem = path + ": not valid JSON";
  }
  return std::nullopt;
}

}  // namespace engine::content
