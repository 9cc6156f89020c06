/*
 * Shows a text at full strength and lets update() turn the remaining time into alpha. The first
 * instance survives scene loads; another one destroys itself before touching ins.
 */
#include "progression/ShareNotice.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"

void ShareNotice::awake() {
  if (ins != nullptr && ins != this) {
    gameObject()->destroy();
    return;
  }
  ins = this;
  gameObject()->dontDestroyOnLoad();
  SetAlpha(0.0f);
}

void ShareNotice::onDestroy() {
  if (ins == this) ins = nullptr;
}

void ShareNotice::Show(std::string_view sText) {
  if (txNotice) txNotice->setText(sText);
  fTimeLeft = fShowSec;
  SetAlpha(1.0f);
}

void ShareNotice::update() {
  if (fTimeLeft <= 0.0f) return;
  fTimeLeft -= engine::Time::unscaledDeltaTime();
  // Stays at 1 until 0.4 s remain, then falls evenly: 0.2 s left gives 0.5.
  SetAlpha(std::clamp(fTimeLeft / fFadeSec, 0.0f, 1.0f));
}

void ShareNotice::SetAlpha(float fAlpha) {
  if (txNotice) {
    engine::Color c = txNotice->color();
    c.a = fAlpha;
    txNotice->setColor(c);
  }
  if (imgBack) {
    engine::Color c = imgBack->color();
    c.a = fAlpha * 0.85f;
    imgBack->setColor(c);
  }
}
