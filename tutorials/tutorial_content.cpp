/*
 * Turns the tutorials' JSON file into a TutorialContent, all or nothing. LoadTutorialContent reads
 * the top level and hands each item of the battle list to ReadEntry, together with its path for
 * error messages. A field error at any depth ends up in the one catch block, which logs it and
 * drops the entries read so far.
 */
#include "tutorials/tutorial_content.h"

#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace content = engine::content;

namespace {

TutorialEntry ReadEntry(const content::Json& j, const std::string& path) {
  const content::Reader r(j, path);
  r.OnlyFields({"kind", "TutorialInd", "dependentTut", "cartCardDataType", "texts"});
  TutorialEntry e;
  const std::string kind = r.RequiredText("kind");
  if (kind == "cart")
    e.kind = TutorialEntry::Kind::Cart;
  else if (kind == "cartDirection")
    e.kind = TutorialEntry::Kind::CartDirection;
  else if (kind == "outpost")
    e.kind = TutorialEntry::Kind::Outpost;
  else if (kind == "troop")
    e.kind = TutorialEntry::Kind::Troop;
  else if (kind == "fight")
    e.kind = TutorialEntry::Kind::Fight;
  else
    r.Fail("kind", "unknown kind '" + kind + "'");
  // Battle tutorials: 2 and above (0 and 1 belong to the main menu).
  e.TutorialInd = r.RequiredInteger("TutorialInd", 2, 1000);
  if (r.Has("dependentTut")) e.dependentTut = r.RequiredInteger("dependentTut", 0, 1000);
  // Checked for every kind, not just the cart one; when the field is absent it counts as AddCart
  // and pusher stays false.
  const std::string cartKind = r.Text("cartCardDataType", "AddCart");
  if (cartKind != "AddCart" && cartKind != "AddCartPusher")
    r.Fail("cartCardDataType", "is neither AddCart nor AddCartPusher");
  e.pusher = cartKind == "AddCartPusher";
  if (r.Has("texts")) {
    const content::Json& texts = r.RequiredList("texts");
    for (size_t i = 0; i < texts.size(); ++i)
      e.texts.push_back(
          content::ReadText(texts[i], r.Path("texts") + "[" + std::to_string(i) + "]"));
  }
  return e;
}

}  // namespace

TutorialContent LoadTutorialContent(const std::string& path) {
  // The failure result has an empty battle list but keeps the struct's other defaults, so the menu
  // indexes and the message texts can still be used.
  TutorialContent none;
  none.battle.clear();
  std::string unreadable;
  const std::optional<content::Json> loaded = content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; no tutorials");
    return none;
  }
  const content::Json& j = *loaded;
  if (!j.is_object()) {
    engine::Log::Error(path + ": not a JSON object; no tutorials");
    return none;
  }
  try {
    const content::Reader r(j, "");
    r.OnlyFields({"battleWorld", "battle", "menu", "message"});
    TutorialContent c;
    // The lower bound of -1 lets the file say that no world holds battle tutorials; leaving the
    // field out means world 0.
    c.battleWorld = r.Integer("battleWorld", 0, -1, 1000);
    const content::Json& list = r.RequiredList("battle");
    // File order is kept. Paths count from zero, so an error in the third entry is reported under
    // battle[2].
    for (size_t i = 0; i < list.size(); ++i)
      c.battle.push_back(ReadEntry(list[i], "battle[" + std::to_string(i) + "]"));
    if (r.Has("menu")) {
      const content::Reader m(r.At("menu"), "menu");
      m.OnlyFields({"deckTutorialInd", "skillTutorialInd"});
      c.menuDeckInd = m.Integer("deckTutorialInd", c.menuDeckInd, 0, 1);
      c.menuSkillInd = m.Integer("skillTutorialInd", c.menuSkillInd, 0, 1);
      // Both indexes lie in 0..1, so being different makes them a swap of each other. A file that
      // sets only deckTutorialInd to 1 fails here, as the skill index keeps its default of 1.
      if (c.menuDeckInd == c.menuSkillInd) m.Fail("skillTutorialInd", "is the deck tutorial's too");
    }
    if (r.Has("message")) {
      const content::Reader m(r.At("message"), "message");
      m.OnlyFields({"tapToContinue", "completed"});
      c.tapToContinue = m.Text("tapToContinue", c.tapToContinue);
      c.completed = m.Text("completed", c.completed);
    }
    return c;
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; no tutorials");
    return none;
  }
}

TutorialContent LoadShippedTutorialContent() {
  return LoadTutorialContent(engine::Application::contentPath() + "/tutorials.json");
}
