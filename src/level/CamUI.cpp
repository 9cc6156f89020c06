#include "level/CamUI.h"

#include "level/ScrMngrCamera.h"

void CamUI::awake() {
  ins = this;
  cam = ScrMngrCamera::CameraOf(*gameObject());
}

void CamUI::onDestroy() {
  if (ins == this) ins = nullptr;
}
