#include "platform/core/Engine.h"

#include "platform/ads/AdBackend.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/physics2d/TriggerWorld.h"
#include "platform/render/Ui.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"

namespace engine {
bool Engine::runsBefore(const Component* a, const Component* b) {
  return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
}

Engine::Engine(std::uint32_t seed) : random_(seed) {
  BM_ASSERT(current_ == nullptr && "only one Engine at a time");
  current_ = this;
  Time::clock_ = &clock_;
  services_ = std::make_unique<Services>();
  routines_ = std::make_unique<RoutineRunner>();
  triggers_ = std::make_unique<TriggerWorld>();
  scenes_ = std::make_unique<SceneManager>(*this);
  updateList_.reserve(1024);
  // The start queues trade buffers (swap), so each gets room: an enabling in play never allocates.
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
  deferredStart_.reserve(256);
}

Engine::~Engine() {
  scenes_.reset();  // components go first: they still talk to the trigger world and the runner
  triggers_.reset();
  routines_.reset();
  services_.reset();
  Time::clock_ = nullptr;
  current_ = nullptr;
}

void Engine::noEngine() {
  // Checked even where BM_ASSERT is compiled out: a facade called with no Engine must stop with a
  // message, not read through a null pointer.
  assertFailed("Engine::current(): no Engine exists", __FILE__, __LINE__);
}

void Engine::registerComponent(Component* c) {
  c->serial_ = nextSerial();
  newComponents_.push_back(c);
}

void Engine::queueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

void Engine::forgetComponent(Component* c) {
  if (c->startQueued_) {
    std::erase(pendingStart_, c);
    std::erase(deferredStart_, c);
  }
  if (!c->awoken_) {
    std::erase(newComponents_, c);
    return;
  }
  std::erase(toMerge_, c);
  c->merged_ = false;
  noteActive(c);
}

void Engine::noteActive(Component* c) {
  const bool want = c->merged_ && c->enabledNotified_ && !c->noUpdate_;
  if (want == c->inUpdateList_) return;
  c->inUpdateList_ = want;
  if (want) {
    const auto at = std::upper_bound(updateList_.begin(), updateList_.end(), c, runsBefore);
    const std::ptrdiff_t pos = at - updateList_.begin();
    updateList_.insert(at, c);
    if (pos <= updateCursor_) ++updateCursor_;
  } else {
    const auto at = std::lower_bound(updateList_.begin(), updateList_.end(), c, runsBefore);
    BM_ASSERT(at != updateList_.end() && *at == c && "Engine: update list out of step");
    const std::ptrdiff_t pos = at - updateList_.begin();
    updateList_.erase(at);
    if (pos <= updateCursor_) --updateCursor_;
  }
}

void Engine::flushAwakes() {
  // Awake may build more objects: keep going until nothing is new.
  while (!newComponents_.empty()) {
    awakeBatch_.swap(newComponents_);
    newComponents_.clear();
    for (std::size_t i = 0; i < awakeBatch_.size(); ++i) {
      Component* c = awakeBatch_[i];
      if (!c || c->awoken_) continue;
      c->order_ = c->executionOrder();
      c->awoken_ = true;
      toMerge_.push_back(c);
      c->awake();
      if (c->isActiveAndEnabled() && !c->enabledNotified_) {
        c->enabledNotified_ = true;
        noteActive(c);
        c->onEnable();
        queueStart(c);
      }
    }
    awakeBatch_.clear();
  }
  if (!updating_) mergeNewComponents();
}

void Engine::mergeNewComponents() {
  for (Component* c : toMerge_) {
    if (!c || !c->awoken_) continue;
    c->merged_ = true;
    noteActive(c);
  }
  toMerge_.clear();
}

void Engine::runStarts() {
  // Components activated by a start() also start in this frame.
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    pendingStart_.clear();
    std::sort(startBatch_.begin(), startBatch_.end(), runsBefore);
    for (std::size_t i = 0; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i];
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when it is enabled
      if (!c->gameObject()->scene()->started()) {
        deferredStart_.push_back(c);
        c->startQueued_ = true;
        continue;
      }
      c->started_ = true;
      c->start();
    }
    startBatch_.clear();
    flushAwakes();  // objects built by a start() awake and start in this frame too
  }
  pendingStart_.swap(deferredStart_);
}

void Engine::runUpdates() {
  // Walks only what updates; the list may change under the walk (see noteActive), the cursor stays
  // on the component being updated, so the walk visits exactly what a walk over every component
  // would find active at its turn.
  updating_ = true;
  for (updateCursor_ = 0; updateCursor_ < static_cast<std::ptrdiff_t>(updateList_.size()); ++updateCursor_) {
    Component* c = updateList_[static_cast<std::size_t>(updateCursor_)];
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    c->update();
    if (c->noUpdate_) noteActive(c);
  }
  updateCursor_ = -1;
  updating_ = false;
  mergeNewComponents();
}

void Engine::runFrame(float unscaledSeconds, FrameHooks* hooks) {
  clock_.advance(unscaledSeconds);
  services_->webClient().poll();
  services_->adBackend().poll(unscaledSeconds);
  input_.beginFrame();
  if (hooks) hooks->readInput();

  flushAwakes();
  triggers_->step();

  if (Scene* active = scenes_->activeScene()) active->started_ = true;
  flushAwakes();
  runStarts();
  runUpdates();
  routines_->resumeReady();
  flushAwakes();

  Ui::processFrame(*this);
  if (hooks) hooks->runUi();
  if (hooks) hooks->draw();

  services_->settingsStore().endFrame();

  if (Scene* active = scenes_->activeScene()) active->freeDestroyed();
  scenes_->persistentScene().freeDestroyed();
  if (scenes_->loadPending()) scenes_->performPendingLoad();
}

}  // namespace engine
