/*
 * Estimates a label's size without a font, from its longest line and its number of lines. It
 * counts bytes, so a character stored in several bytes counts several times.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(Text) {
  t.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("supportRichText", &Text::supportRichText)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
}

Text::Text() { color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f); }

Vector2 Text::PreferredSize() const {
  // At size 14 and line spacing 1, "<b>Hi</b>", a newline and "you" give 2 lines and a longest of
  // 3, so about 23.1 by 32.2. Empty text still has the height of one line.
  size_t lines = 1, longest = 0, current = 0;
  bool inTag = false;
  for (char c : text) {
    if (supportRichText && c == '<') inTag = true;
    if (c == '\n') {
      ++lines;
      longest = std::max(longest, current);
      current = 0;
    } else if (!inTag) {
      ++current;
    }
    if (supportRichText && c == '>') inTag = false;
  }
  longest = std::max(longest, current);
  const float em = static_cast<float>(fontSize);
  return {static_cast<float>(longest) * em * 0.55f, static_cast<float>(lines) * em * 1.15f * lineSpacing};
}

}  // namespace engine
