/*
 * Holds a label's content and style and counts the changes that alter its rendered pixels. Each
 * setter here returns early on an equal value and otherwise stores it and raises revision_, so a
 * back end can compare one counter instead of the contents.
 */
#include "platform/render/UiText.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/UiRect.h"

namespace engine {

UiText::UiText(std::string_view text, float fontSize)
    : text_(text), fontSize_(fontSize), id_(RenderRegistry::nextCreationOrder()) {}

void UiText::awake() {
  rect_ = RenderRegistry::rectOf(gameObject());
  if (!rect_) rect_ = gameObject()->addComponent<UiRect>();
  // The hit test reaches the text through this pointer when it checks the rectangle for raycast
  // targets.
  rect_->text_ = this;
}

void UiText::setText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++revision_;
}

void UiText::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  ++revision_;
}

void UiText::setStyle(FontStyle style) {
  if (style == style_) return;
  style_ = style;
  ++revision_;
}

void UiText::setWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  ++revision_;
}

void UiText::setAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  // Multi-line text is rendered with its lines aligned, so the pixels change.
  ++revision_;
}

}  // namespace engine
