#pragma once
// CombatShowcase: the scene "CombatShowcase" — the last level's battlefield with a turret of every
// type at every level beside its ways (each within reach of the stream) and a steady stream of
// tough enemies, so every weapon is
// seen firing at once (for reviews and screenshots; the waves are off).

namespace engine {
class Scene;
}

namespace scenes {

class CombatShowcase {
 public:
  static constexpr const char* kName = "CombatShowcase";
  static void build(engine::Scene& scene);
};

}  // namespace scenes
