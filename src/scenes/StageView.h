#pragma once
// StageView: builds the stage view of a level start panel — the stage title, ten level tiles in two
// rows between the stage buttons, the message over a locked stage, the four difficulty buttons and
// the wave count — into a panel of 1600 × 1040 canvas pixels, and fills the MenuLevel's scene
// references. The map's level start panel and the main menu's level page use it.

namespace engine {
class GameObject;
}
class MenuLevel;

namespace scenes {

class StageView {
 public:
  static constexpr int kButtons = 10;
  static void Build(engine::GameObject* panel, MenuLevel* menu);
};

}  // namespace scenes
