#pragma once
// ShareNotice: the short notice ("Copied") that tells the player a shared text is on the clipboard,
// where the platform has no share dialog. It fades out after fShowSec of real time, also while a
// level is paused. One for the run (static `ins`), on its own canvas above the scenes; built by
// ServiceMngrs, a later scene's copy destroys itself at creation.

#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class UiText;
class UiImage;
}  // namespace engine

class ShareNotice : public engine::Component {
 public:
  static inline ShareNotice* ins = nullptr;
  static constexpr float fShowSec = 1.6f;
  static constexpr float fFadeSec = 0.4f;

  engine::UiText* txNotice = nullptr;
  engine::UiImage* imgBack = nullptr;
  float fTimeLeft = 0.0f;

  void Show(std::string_view sText);
  bool IsShowing() const { return fTimeLeft > 0.0f; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void SetAlpha(float fAlpha);
};
