#pragma once
// ButtonScript: presses named buttons one after another, as a player would — a pointer goes down
// on the button's centre in one frame and comes up there in the next, through the engine's input
// and the UI's hit test. The command line's --press uses it to reach a menu for a screenshot, and
// headless runs use it to get past a level's opening screens.
//
// It waits for each button to exist in the loaded scene and accept input, then for half a second of
// real time more (menus slide in), and gives up on a button with a logged line after 20 seconds.
// Lives in the scene of survivors, so a script may go on across scene loads. A button that never
// existed in any scene while it was awaited — given up on, or still awaited when the run ends — is
// a bad name: `Missing()` lists those, and main() ends such a run with status 2.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace app {

class ButtonScript : public engine::Component {
 public:
  explicit ButtonScript(std::vector<std::string> buttons = {}) : buttons_(std::move(buttons)) {}
  bool done() const { return next_ >= buttons_.size(); }
  // Adds a button to press after the ones already queued.
  void queue(std::string button) { buttons_.push_back(std::move(button)); }
  // The names that never turned up, in order (see above).
  std::vector<std::string> Missing() const;

 protected:
  void update() override;

 private:
  std::vector<std::string> buttons_;
  std::size_t next_ = 0;
  float waitedSeconds_ = 0.0f;
  float readySeconds_ = 0.0f;
  bool pointerDown_ = false;
  bool seen_ = false;  // the awaited button has existed in a scene
  std::vector<std::string> missing_;
};

}  // namespace app
