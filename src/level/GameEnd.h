#pragma once
// GameEnd: the scoring screen shown when every wave is beaten.
//
// So far only the face the level controller calls; the scoring comes with the waves subsystem.
// Until then level scenes hold none and the controller skips it.

#include "platform/core/Component.h"

class GameEnd : public engine::Component {
 public:
  void StartGame(int /*iLifeTotal*/, int /*iLifeRem*/, int /*iExpTotal*/, int /*iExpGained*/) {}
};
