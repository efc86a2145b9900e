#include "engine/ui/ui_text.h"
#include "toolkit/tools/utility.h"

namespace Tools {
namespace {

constexpr float _timeForSpace = 0.08f;
constexpr float _timeForNormalLetter = 0.03f;

// The end of the UTF-8 code point that starts at `at` (a stray byte counts as one).
size_t NextCodePoint(const std::string& s, size_t at) {
  size_t next = at + 1;
  while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80) ++next;
  return next;
}

}  // namespace

engine::Routine Utility::AnimateTextLikeTyping(engine::ui::Text* descriptionTxt, std::string str,
                                               std::function<void()> onComplete) {
  engine::Ref<engine::ui::Text> text(descriptionTxt);
  if (text) text->SetText("");
  for (size_t at = 0; at < str.size();) {
    size_t next = NextCodePoint(str, at);
    if (text) text->SetText(str.substr(0, next));
    co_await engine::WaitForSecondsRealtime(str[at] == ' ' ? _timeForSpace : _timeForNormalLetter);
    at = next;
  }
  if (onComplete) onComplete();
}

}  // namespace Tools
