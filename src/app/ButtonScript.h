#pragma once
// ButtonScript: presses named buttons one after another, as a player would — a pointer goes down
// on the button's centre in one frame and comes up there in the next, through the engine's input
// and the UI's hit test. The command line's --press uses it to reach a menu for a screenshot, and
// headless runs use it to get past a level's opening screens.
//
// It waits for each button to exist in the loaded scene and accept input, then for half a second of
// real time more during which it stays in place (menus slide in), and gives up on a button with a logged line after 20 seconds —
// not counting the time the hold condition (holdWhile) is true, such as a level being played.
// Lives in the scene of survivors, so a script may go on across scene loads. A button that never
// existed in any scene while it was awaited — given up on, or still awaited when the run ends — is
// a bad name: `Missing()` lists those, and main() ends such a run with status 2.
//
// A name may also be an object in the world with a sprite (a level button of the world map): the
// press then goes down on the object's point of the screen, once the object is active and in view,
// and the scene's own input code sees it as a tap.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app {

class ButtonScript : public engine::Component {
 public:
  explicit ButtonScript(std::vector<std::string> buttons = {}) : buttons_(std::move(buttons)) {}
  bool done() const { return next_ >= buttons_.size(); }
  // Adds a button to press after the ones already queued.
  void queue(std::string button) { buttons_.push_back(std::move(button)); }
  // Presses a button before the ones still queued (a notice that pops up in the way). Not while a
  // press is half done: then it comes right after that one.
  void pressNext(std::string button) {
    const std::size_t at = pointerDown_ ? next_ + 1 : next_;
    buttons_.insert(buttons_.begin() + static_cast<std::ptrdiff_t>(std::min(at, buttons_.size())), std::move(button));
  }
  // Buttons pressed so far (not counting those given up on), and all queued.
  std::size_t pressedCount() const { return next_ - skipped_; }
  std::size_t queuedCount() const { return buttons_.size(); }
  // While `hold` answers true the script waits without giving up.
  void holdWhile(std::function<bool()> hold) { hold_ = std::move(hold); }
  // The names that never turned up, in order (see above).
  std::vector<std::string> Missing() const;

 protected:
  void update() override;

 private:
  std::vector<std::string> buttons_;
  std::size_t next_ = 0;
  std::size_t skipped_ = 0;
  float waitedSeconds_ = 0.0f;
  float readySeconds_ = 0.0f;
  bool pointerDown_ = false;
  engine::Vec2 downAt_{};  // where the pointer went down
  engine::Vec2 lastAt_{};  // the awaited button's centre last frame
  std::function<bool()> hold_;
  bool seen_ = false;  // the awaited button has existed in a scene
  std::vector<std::string> missing_;
};

}  // namespace app
