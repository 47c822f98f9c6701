#pragma once
#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A text label. Headless its preferred size is estimated from the characters (0.55 em a
// character, 1.15 em a line); the backend measures with the real font.
class Text : public Graphic {
  ENGINE_COMPONENT(Text, Graphic)

 public:
  Text();
  std::string text;
  std::string font = "Arial";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;

  Vector2 PreferredSize() const override;
  float preferredWidth() const { return PreferredSize().x; }
  float preferredHeight() const { return PreferredSize().y; }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                  {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})
ENGINE_ENUM_NAMES(engine::FontStyle, {"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3})
