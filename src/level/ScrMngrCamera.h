#pragma once
// ScrMngrCamera: the three questions the screen mapping asks of the engine's camera, kept in one
// place: fix the main camera's aspect, read it back, and find the camera on an object.
//
// Called by ScrMngr (start-up and the canvas conversion) and CamUI (creation). Until the engine's
// camera (platform/render/Camera) is part of the build, a stand-in answers: it remembers the
// fixed aspect so the conversions see what the level set, and finds no camera. Defining
// BM_ENGINE_CAMERA for bm_game switches to the real camera; nothing else changes.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

struct ScrMngrCamera {
  // Fixes the aspect (width ÷ height) of the main camera, if there is one.
  static void SetMainCameraAspect(float fAspect);
  // The main camera's aspect; fFallback when there is no main camera.
  static float GetMainCameraAspect(float fFallback);
  // The camera component of `go`, or null.
  static engine::Camera* CameraOf(engine::GameObject& go);
};
