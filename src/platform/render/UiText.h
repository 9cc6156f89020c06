#pragma once
// UiText: a text label in its object's UiRect — a coin counter, a button's caption.
//
// fontSize is the height of the font's em in canvas pixels; the text keeps its natural size and
// is placed in the rectangle by its alignment (it may overflow the rectangle; with wrap set, lines
// break at the rectangle's width). '\n' starts a new line. The font is DejaVu Sans, regular or
// bold. The colour tints the rendered text.
//
// A back end renders the string once and keeps the result: only a change of text, font size,
// style or wrapping (revision()) or of the screen's scale renders it again, never the frame loop
// nor a colour change. setText() with the same text is free, so labels may be set every frame.
//
// Not a raycast target by default (a caption on a button belongs to the button anyway).
// Owned by its object; drawn in hierarchy order while active and enabled. Adds a UiRect to its
// object if there is none.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Assets.h"

namespace engine {

class UiRect;

// Row by row: value ÷ 3 is the row (upper, middle, lower), value mod 3 the column.
enum class TextAlignment : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class UiText : public Component {
 public:
  explicit UiText(std::string_view text = {}, float fontSize = 36.0f);

  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  FontStyle style() const { return style_; }
  void setStyle(FontStyle style);
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap);
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // For back ends: a process-unique id, and a counter that changes whenever the rendered pixels
  // would (text, size, style, wrap, alignment of wrapped lines).
  std::uint64_t id() const { return id_; }
  std::uint32_t revision() const { return revision_; }

  UiRect* rect() const { return rect_; }

 protected:
  void awake() override;

 private:
  std::string text_;
  float fontSize_;
  FontStyle style_ = FontStyle::Regular;
  bool wrap_ = false;
  bool raycastTarget_ = false;
  Color color_{};
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  std::uint64_t id_;
  std::uint32_t revision_ = 0;
  UiRect* rect_ = nullptr;
};

}  // namespace engine
