#pragma once
// StateDigest: a fingerprint of how a level went, frame by frame, for runs that must be played the
// same way twice (--record, --replay).
//
// Every frame a level runs it folds the level's state into one 64-bit hash: the frame's number,
// coins, experience, lives, the level state, every enemy in play (type, position, health, slow)
// and every turret (type, level, aim, reload). The summary line of a recorded or replayed run shows
// it as `digest` (16 hex digits), so two runs share it only when they played the same game in
// every frame — an input a frame late changes it even where the level's end figures come out
// equal. Nothing else reads it.
//
// main() adds one to the persistent scene for a recorded or replayed run; it reads Level::ins and
// changes nothing. Allocates nothing per frame.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace app {

class StateDigest : public engine::Component {
 public:
  static inline StateDigest* ins = nullptr;

  // FNV-1a over everything folded so far.
  std::uint64_t value() const { return hash_; }
  // value() as 16 lower-case hex digits.
  std::string text() const;
  // Frames a level was folded in.
  std::int64_t levelFrames() const { return frames_; }

 protected:
  void awake() override { ins = this; }
  void onDestroy() override {
    if (ins == this) ins = nullptr;
  }
  void update() override;

 private:
  void fold(const void* data, std::size_t size);
  template <typename T>
  void fold(const T& value) {
    fold(&value, sizeof value);
  }

  std::uint64_t hash_ = 14695981039346656037ull;
  std::int64_t frames_ = 0;
};

}  // namespace app
