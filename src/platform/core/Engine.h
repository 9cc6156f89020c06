#pragma once
// Engine: the one instance that ties the engine layer together for a run — the frame clock, the
// random generator, the scenes, the trigger areas, the routines, the device services — and runs the
// frame loop.
//
// The app (or a test fixture) creates exactly one Engine; while it lives it is `Engine::current()`,
// which the static facades (Time, Random, Services) and the game read. A back end drives it by
// calling runFrame() once per frame with the real (or fixed) frame duration and its own hooks for
// input, UI and drawing:
//
//   clock → web poll → input → trigger enter/leave → awake/start → update → routines → UI → draw →
//   settings commit → objects destroyed this frame are freed → a requested scene load happens.
//
// Engine is the one place where core/ reaches into its sibling folders: it owns the trigger world
// (physics2d/), the input state (input/) and the services (services/), and it runs the UI canvas's
// pointer and button step (render/Ui.h, `Ui::processFrame`) at its fixed place in the frame, so that
// every run — window, headless, a test calling runFrame() without hooks — presses buttons the same
// way. Nothing else in core/ includes render/; all of these folders build into the one SDL-free
// library bm_platform, and only the back ends in sdl/ sit apart.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/RunReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace engine {

class Component;
class SceneManager;
class Services;
class TriggerWorld;
class RoutineRunner;

// What a back end plugs into the frame.
class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  virtual void readInput() {}
  virtual void runUi() {}
  virtual void draw() {}
};

class Engine {
 public:
  explicit Engine(std::uint32_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The Engine of this run. Calling it while none exists is misuse: it stops the program with a
  // message in every build (exists() asks first).
  static Engine& current() {
    if (current_ == nullptr) [[unlikely]]
      noEngine();
    return *current_;
  }
  static bool exists() { return current_ != nullptr; }

  FrameClock& clock() { return clock_; }
  RandomGenerator& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }
  Services& services() { return *services_; }
  TriggerWorld& triggers() { return *triggers_; }
  RoutineRunner& routines() { return *routines_; }
  RunReport& report() { return report_; }
  InputState& input() { return input_; }

  void runFrame(float unscaledSeconds, FrameHooks* hooks = nullptr);

  // Asks the back end to end the run after this frame (the headless runner, the window's loop).
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Component bookkeeping, used by GameObject and Scene.
  void registerComponent(Component* c);
  void queueStart(Component* c);
  void forgetComponent(Component* c);
  void flushAwakes();
  // Brings c's place in the list of components that update up to date with its state; called
  // whenever it is enabled or disabled (the onEnable/onDisable points) and when it joins or leaves.
  void noteActive(Component* c);
  std::uint64_t nextSerial() { return ++serial_; }
  // How many components are on the update list now (benchmarks read it).
  std::size_t updatingCount() const { return updateList_.size(); }

 private:
  [[noreturn]] static void noEngine();
  void runStarts();
  void runUpdates();
  void mergeNewComponents();
  static bool runsBefore(const Component* a, const Component* b);

  static inline Engine* current_ = nullptr;

  FrameClock clock_;
  RandomGenerator random_;
  RunReport report_;
  InputState input_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<TriggerWorld> triggers_;
  std::unique_ptr<SceneManager> scenes_;

  // The component queues. A component passes through them in this order; they hold plain
  // pointers, and forgetComponent() (its object destroyed or the component removed) takes a
  // component out of every queue it still waits in before it is freed.
  //
  // newComponents_: registered at creation (registerComponent), awaiting awake. flushAwakes()
  //   drains it in batches through awakeBatch_ (awake may create more components, which land in a
  //   fresh newComponents_ and awake in the same flush). A component forgotten before its awake
  //   simply leaves this queue.
  // toMerge_: awoken, waiting to join the update order. Merged at once outside the update walk,
  //   and right after it when awake ran during update() (the walk must not see the order shift).
  // updateList_: the components that update: merged, active and enabled, with an update() of
  //   their own; sorted by (executionOrder, serial). Pooled and idle objects are not walked at
  //   all. noteActive() keeps it in step at every enabling, disabling, merge and forget; while
  //   the update loop runs, updateCursor_ is its position, kept on the same component as the list
  //   changes.
  // pendingStart_: enabled and awaiting start() (queueStart, at awake and at each enabling until
  //   it has started). runStarts() drains it in sorted batches through startBatch_.
  // deferredStart_: taken from pendingStart_ because their scene has not started yet (a scene
  //   being built while another plays); handed back to pendingStart_ at the end of runStarts().
  std::vector<Component*> updateList_;
  std::ptrdiff_t updateCursor_ = -1;
  std::vector<Component*> newComponents_;  // awaiting awake, then merged into the update order
  std::vector<Component*> awakeBatch_;
  std::vector<Component*> toMerge_;        // awoken, waiting to join the update order
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  std::vector<Component*> deferredStart_;  // their scene has not started yet
  std::uint64_t serial_ = 0;
  bool quitRequested_ = false;
  bool updating_ = false;
};

}  // namespace engine
