/*
 * Reads and sets the main camera's aspect and finds an object's camera, with BM_ENGINE_CAMERA
 * choosing at compile time between the engine's camera and a remembered number.
 */
#include "level/ScrMngrCamera.h"

#if defined(BM_ENGINE_CAMERA)

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void ScrMngrCamera::SetMainCameraAspect(float fAspect) {
  if (engine::Camera* cam = engine::Camera::main()) cam->setAspect(fAspect);
}

float ScrMngrCamera::GetMainCameraAspect(float fFallback) {
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->aspect() : fFallback;
}

engine::Camera* ScrMngrCamera::CameraOf(engine::GameObject& go) { return go.getComponent<engine::Camera>(); }

#else

// Stand-in while the camera is not linked: the aspect last fixed plays the main camera's.
namespace {
float fFixedAspect = 0.0f;
}

void ScrMngrCamera::SetMainCameraAspect(float fAspect) { fFixedAspect = fAspect; }

// Zero means no aspect has been fixed yet, so fFallback is returned; after
// SetMainCameraAspect(1.6f) the answer is 1.6.
float ScrMngrCamera::GetMainCameraAspect(float fFallback) { return fFixedAspect > 0.0f ? fFixedAspect : fFallback; }

engine::Camera* ScrMngrCamera::CameraOf(engine::GameObject& /*go*/) { return nullptr; }

#endif
