/*
 * Turns levels.json into a list of world file paths, handling errors at two depths. A fault in the
 * document or its list logs one line and gives no worlds, while a fault in a single name is stored
 * in that entry's problem text and reading goes on.
 */
#include "core/levels/level_list.h"

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace content = engine::content;

namespace {

// A name is joined to the levels folder, so it may not climb out of it or lead elsewhere.
bool IsPlainFileName(const std::string& name) {
  // Rejects "..", "a/b" and the empty name. A NUL byte is refused too, since C file functions
  // would end the name there.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

LevelList ReadLevelList() {
  LevelList list;
  const std::string folder = engine::Application::contentPath() + "/levels/";
  const std::string path = folder + "levels.json";
  std::string problem;
  const std::optional<content::Json> doc = content::ReadJsonFile(path, problem);
  if (!doc) {
    engine::Log::Error(problem + "; no worlds");
    return list;
  }
  try {
    const content::Reader root(*doc, "");
    const content::Json& names = root.RequiredList("levels");
    if (names.size() > kMaxListedWorlds)
      root.Fail("levels", "lists " + std::to_string(names.size()) + " worlds, at most " +
                              std::to_string(kMaxListedWorlds) + " are allowed");
    for (size_t w = 0; w < names.size(); ++w) {
      const std::string field = "levels[" + std::to_string(w) + "]";
      LevelListEntry entry;
      // The inner try keeps a bad entry in its place, so later worlds keep their index: if entry 1
      // fails, entry 2 is still worlds[2].
      try {
        const std::string name = content::ReadText(names[w], field, false);
        if (!IsPlainFileName(name))
          throw content::FieldError{
              field, "must be a file name of the levels folder (is \"" + name + "\")"};
        entry.path = folder + name;
      } catch (const content::FieldError& e) {
        entry.problem = content::Describe(path, e);
      }
      list.worlds.push_back(std::move(entry));
    }
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; no worlds");
    list.worlds.clear();
  }
  return list;
}
