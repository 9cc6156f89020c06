#pragma once
// InputQueue: pointer, finger and key events scripted frame by frame, delivered through the same
// InputState that a window's SDL events fill. Whatever reads input — the UI's buttons, the level's
// weapon bar and battlefield — cannot tell a queued tap from a player's.
//
// A test or a bot pushes events for a frame a number of frames ahead of the current one (0: the
// next frame the engine runs) and hands the queue to the engine as its frame hooks (directly to
// Engine::runFrame, or as HeadlessOptions::input of the headless runner). In each frame's input
// phase readInput() delivers the events that are due, in the order they were pushed. Events may be
// pushed at any time, also from a component's update: they then arrive in the next frame.
//
// Positions are the engine's screen pixels (origin bottom-left, y up); screenOfWorld() converts a
// world point through the main camera, so a script can aim at parcels and enemies. The helpers tap
// and drag spread a gesture over frames the way a finger or the mouse would: the press in one
// frame, the moves in the following ones, the release in the last.
//
// Owned by its user; it borrows nothing and may outlive scenes. Game thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {

class InputQueue : public FrameHooks {
 public:
  // The event arrives `framesAhead` frames after the next one (0: in the next frame).
  void push(const InputEvent& event, int framesAhead = 0);

  void mouseDown(Vec2 screen, int framesAhead = 0, MouseButton button = MouseButton::Left);
  void mouseMove(Vec2 screen, int framesAhead = 0);
  void mouseUp(Vec2 screen, int framesAhead = 0, MouseButton button = MouseButton::Left);
  void touchDown(std::int64_t fingerId, Vec2 screen, int framesAhead = 0);
  void touchMove(std::int64_t fingerId, Vec2 screen, int framesAhead = 0);
  void touchUp(std::int64_t fingerId, Vec2 screen, int framesAhead = 0);
  void touchCancel(std::int64_t fingerId, int framesAhead = 0);
  void key(char key, int framesAhead = 0);
  void back(int framesAhead = 0);
  // The app loses the focus or goes to the background.
  void pause(int framesAhead = 0);
  // The mouse wheel turned by `notches` (positive up).
  void wheel(float notches, int framesAhead = 0);

  // Gestures; each returns how many frames it spans (press to release), so scripts can chain them.
  // A tap presses in the frame `framesAhead` and releases in the next one.
  int tap(Vec2 screen, int framesAhead = 0);
  int touchTap(std::int64_t fingerId, Vec2 screen, int framesAhead = 0);
  // Press at `from`, move in `moveFrames` even steps to `to` (one step per frame), release there a
  // frame later.
  int drag(Vec2 from, Vec2 to, int moveFrames = 6, int framesAhead = 0);
  int touchDrag(std::int64_t fingerId, Vec2 from, Vec2 to, int moveFrames = 6, int framesAhead = 0);

  // The screen pixel over a world point as the main camera shows it now (the point itself when the
  // scene has no camera).
  static Vec2 screenOfWorld(Vec2 world);

  // Events not yet delivered.
  std::size_t pending() const { return events_.size() - next_; }
  // Frames delivered so far (readInput calls).
  std::int64_t frame() const { return frame_; }
  void clear();
  // Positions pushed from now on are fractions of the screen's width and height, turned into
  // pixels when they are delivered, on the screen of that moment (a replay on any window size).
  void setPositionsAsFractions(bool bFractions) { bFractions_ = bFractions; }
  // FrameHooks: delivers the events due in this frame to the current engine's input.
  void readInput() override;

 private:
  struct Due {
    std::int64_t frame;
    std::uint64_t order;
    InputEvent event;
    bool bFraction;
  };
  static void deliver(const InputEvent& event, InputState& input);

  std::vector<Due> events_;  // sorted by (frame, order) from next_ on
  std::size_t next_ = 0;
  std::int64_t frame_ = 0;
  std::uint64_t order_ = 0;
  bool bFractions_ = false;
};

}  // namespace engine
