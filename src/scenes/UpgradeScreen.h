#pragma once
// UpgradeScreen: builds the level's permanent-upgrade screen and its MenuUpgMngr.
//
// A full-screen panel under `canvas`: the stored experience and the video button in the header,
// the turret selector (eleven pictures with their damage badges and lock marks) on the left with
// the replay and play buttons below it, and on the right the selected turret's name over its six rows (picture, name,
// level badge, cost, buy button, black cover) and the cover of a locked turret. Buttons are named
// for scripted presses: "BtnUpgTurret0" … "BtnUpgTurret10" (by turret type), "BtnUpgRow0" …
// "BtnUpgRow5" (by row), "BtnUpgradePlay", "BtnUpgradeReplay", "BtnUpgReelAds".
//
// Called once by the level scene's builder; returns the panel's root, which the level shows,
// hides and slides. The manager lives on its own object of the scene, so it runs while the panel
// is hidden too.

namespace engine {
class GameObject;
}  // namespace engine

class Level;

namespace scenes {

engine::GameObject* buildUpgradeScreen(engine::GameObject* canvas, Level* level);

}  // namespace scenes
