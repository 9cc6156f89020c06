// SDL events on their way into the engine's InputState: pushed into SDL's queue, pumped by the
// window loop's input phase, read back as the game reads them.

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/TestWav.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlTestVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/headless/InputQueue.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineFixture;
using testing_support::TempDir;

// Feeds made-up SDL events through the real queue and window loop, then reads the engine's
// InputState as a game would. The helpers build the events, push() queues them and frame() runs
// one pass of the loop, so a test sees an event's effect only after the next frame. The fixture
// opens a small window and empties the queue before each test. Besides touches, mouse and keys,
// the tests cover pausing, backgrounding, the loop's ways of ending, scripted input and resizing.
// The last two tests call SdlInput directly, with no window or loop.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr SDL_TouchID kScreen = 1;  // a touch device SDL has not heard of counts as a screen

// SDL gives finger positions as fractions of the window from 0 to 1, with y counted downwards. The
// braces zero the fields that are not set.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = kScreen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A plain device number stands for a real mouse; SDL_TOUCH_MOUSEID in its place marks a click SDL
// derived from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Only the scancode is filled in. The key symbol stays zero, so a test of printable keys has to
// set it itself.
SDL_Event key(SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing_support::initSdlForTests(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
  static void TearDownTestSuite() { SDL_Quit(); }

  SdlInputTest() {
    SdlWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    window = SdlWindow::open(options);
    f.load([](Scene&) {});
  }

  void SetUp() override {
    ASSERT_NE(window, nullptr);
    loop = std::make_unique<SdlWindowLoop>(f.engine(), *window, nullptr);
    SDL_PumpEvents();
    // Pumping first brings the window's opening events into the queue, so that the flush can
    // remove them. Left there, a focus or size event could change the first frame of a test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window said about itself
  }

  // SDL copies the event into its queue and returns 1; 0 means a filter dropped it. The assertion
  // leaves only this helper, so the calling test runs on after a failure.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void frame() { loop->frame(EngineFixture::kStep); }
  const InputState& input() { return f.engine().input(); }

  EngineFixture f;
  std::unique_ptr<SdlWindow> window;
  // Declared after the engine fixture and the window it was built with, so it is destroyed before
  // them.
  std::unique_ptr<SdlWindowLoop> loop;
};

TEST_F(SdlInputTest, FingersBecomeTouchesInScreenPixelsWithYUpThroughEveryPhase) {
  ASSERT_EQ(input().screenWidth(), kWidth);
  ASSERT_EQ(input().screenHeight(), kHeight);

  push(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  frame();
  ASSERT_EQ(input().touches().size(), 1u);
  const Touch* t = &input().touches()[0];
  EXPECT_EQ(t->fingerId, 7);
  EXPECT_EQ(t->phase, TouchPhase::Began);
  // x is 0.25 * 320 = 80 and y is (1 - 0.25) * 200 = 150.
  EXPECT_EQ(t->position, (Vec2{80.0f, 150.0f})) << "a quarter from the top is three quarters up";
  EXPECT_TRUE(input().touchScreen());

  push(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  frame();
  // Fetched again after the frame, since the list of touches may have been rebuilt.
  t = &input().touches()[0];
  EXPECT_EQ(t->phase, TouchPhase::Moved);
  EXPECT_EQ(t->position, (Vec2{160.0f, 100.0f}));
  // The finger went from (80, 150) to (160, 100); with y up, moving down the screen gives a
  // negative y.
  EXPECT_EQ(t->deltaPosition, (Vec2{80.0f, -50.0f}));

  // A frame without finger events turns a held touch stationary instead of dropping it.
  frame();
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Stationary);

  push(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  frame();
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
  // An ended touch stays readable for the frame of its release and is gone in the next.
  frame();
  EXPECT_TRUE(input().touches().empty());
}

TEST_F(SdlInputTest, LosingFocusCancelsFingersAndAsksThePauseForOneFrame) {
  push(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  push(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  frame();
  // The lift is queued ahead of the focus loss and both are handled in one frame, so the
  // cancelling must skip a touch that has already ended.
  push(finger(SDL_FINGERUP, 2, 0.9f, 0.9f));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  frame();
  ASSERT_EQ(input().touches().size(), 2u);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(input().touches()[1].phase, TouchPhase::Ended) << "a finger already lifted stays lifted";
  EXPECT_TRUE(input().pauseRequested());
  frame();
  EXPECT_TRUE(input().touches().empty());
  EXPECT_FALSE(input().pauseRequested());
}

TEST_F(SdlInputTest, MouseButtonsArePressedHeldAndReleasedOnTheirFrames) {
  const std::pair<Uint8, MouseButton> buttons[] = {
      {SDL_BUTTON_LEFT, MouseButton::Left}, {SDL_BUTTON_RIGHT, MouseButton::Right}, {SDL_BUTTON_MIDDLE, MouseButton::Middle}};
  for (const auto& [sdl, button] : buttons) {
    SCOPED_TRACE(static_cast<int>(sdl));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, sdl, 10, 20));
    frame();
    EXPECT_TRUE(input().mousePressedThisFrame(button));
    EXPECT_TRUE(input().mouseHeld(button));
    // The half pixel is added before y is turned over: 200 - (20 + 0.5) = 179.5.
    EXPECT_EQ(input().mousePosition(), (Vec2{10.5f, 179.5f})) << "the centre of the pixel, counted from the bottom";
    // With no new event the press flag clears, while the button stays held until its release
    // arrives.
    frame();
    EXPECT_FALSE(input().mousePressedThisFrame(button));
    EXPECT_TRUE(input().mouseHeld(button));
    push(mouseButton(SDL_MOUSEBUTTONUP, sdl, 30, 40));
    frame();
    EXPECT_TRUE(input().mouseReleasedThisFrame(button));
    EXPECT_FALSE(input().mouseHeld(button));
    EXPECT_EQ(input().mousePosition(), (Vec2{30.5f, 159.5f}));
  }
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 0;
  motion.motion.y = kHeight - 1;
  push(motion);
  frame();
  // The bottom row is y 199 in window coordinates, so 200 - 199.5 = 0.5.
  EXPECT_EQ(input().mousePosition(), (Vec2{0.5f, 0.5f}));
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyGoBackButAutoRepeatDoesNot) {
  const struct {
    SDL_Event event;
    bool back;
  } cases[] = {
      {key(SDL_SCANCODE_ESCAPE), true},
      {key(SDL_SCANCODE_AC_BACK), true},
      {key(SDL_SCANCODE_ESCAPE, 1), false},
      {key(SDL_SCANCODE_SPACE), false},
  };
  for (const auto& c : cases) {
    push(c.event);
    frame();
    // The third case follows a real press, so it also shows that the flag does not last into the
    // next frame.
    EXPECT_EQ(input().backPressed(), c.back) << SDL_GetScancodeName(c.event.key.keysym.scancode);
  }
}

TEST_F(SdlInputTest, PrintableKeysArriveByTheirLowerCaseCharacterOnce) {
  const struct {
    SDL_Keycode sym;
    Uint8 repeat;
    char expected;  // 0: no key of the game
  } cases[] = {{SDLK_1, 0, '1'}, {SDLK_u, 0, 'u'}, {SDLK_SPACE, 0, ' '}, {SDLK_f, 1, 0}, {SDLK_F1, 0, 0}};
  for (const auto& c : cases) {
    SDL_Event e = key(SDL_GetScancodeFromKey(c.sym), c.repeat);
    // The event carries the symbol as well as the scancode, because the character is what the game
    // asks for.
    e.key.keysym.sym = c.sym;
    push(e);
    frame();
    // All four characters are asked for each time, so a key that also set another one would fail.
    // An expected 0 matches none of them.
    for (const char k : {'1', 'u', ' ', 'f'}) {
      EXPECT_EQ(input().keyPressedThisFrame(k), k == c.expected) << SDL_GetKeyName(c.sym) << " / " << k;
    }
    EXPECT_EQ(input().keyPressedThisFrame('U'), c.expected == 'u') << "upper case reads as lower case";
    frame();
    EXPECT_FALSE(input().keyPressedThisFrame(c.expected ? c.expected : '1')) << "a key lasts one frame";
  }
}

TEST_F(SdlInputTest, EventsSdlMadeUpFromTheOtherDeviceAreDropped) {
  // The two special ids mark events SDL derives from the other kind of device. Handling them would
  // count one tap or click as both a touch and a mouse press.
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
  push(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  frame();
  EXPECT_FALSE(input().mouseHeld(MouseButton::Left));
  EXPECT_TRUE(input().touches().empty());
}

TEST_F(SdlInputTest, MinimisingPausesTheGameAndHoldsTheSoundUntilRestored) {
  TempDir dir("sdl-minimise");
  testing_support::WavSpec spec;
  spec.frames = 4000;  // 0.5 s
  testing_support::writeFile(dir.path() / "shot.wav", testing_support::wavBytes(spec));
  // This back end keeps time without a device, so the sound's end depends on the frames run.
  Audio::setBackend(std::make_unique<NullAudioBackend>());
  GameObject* speaker = f.scene().createObject("Speaker");
  AudioSource* shot = speaker->addComponent<AudioSource>(AudioClip::load((dir.path() / "shot.wav").string()));
  frame();
  shot->play();

  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  frame();
  EXPECT_TRUE(input().pauseRequested());
  EXPECT_TRUE(loop->inBackground());
  // Sixty frames are a second, twice the length of the clip; the sound survives only if its time
  // stands still in the background.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_TRUE(shot->isPlaying()) << "a second away must not use up the sound";

  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  frame();
  EXPECT_FALSE(loop->inBackground());
  // Forty frames are about 0.67 s, enough for the whole 0.5 s clip to run out once time moves
  // again.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FALSE(shot->isPlaying());
  Audio::setBackend(nullptr);
}

TEST_F(SdlInputTest, TheLoopEndsWhenThePlayerClosesTheGameQuitsOrTheFramesAreDone) {
  push(SDL_Event{SDL_QUIT});
  SdlLoopResult closed = loop->run();
  EXPECT_TRUE(closed.closedByPlayer);
  // The frame that handles the quit event is counted.
  EXPECT_EQ(closed.frames, 1);

  SdlLoopOptions three;
  three.frames = 3;
  // The first loop has consumed the quit event, so this one runs until its frame limit.
  SdlLoopResult counted = SdlWindowLoop(f.engine(), *window, nullptr, three).run();
  EXPECT_FALSE(counted.closedByPlayer);
  EXPECT_EQ(counted.frames, 3);

  f.engine().requestQuit();
  // The engine's own request ends the loop after one frame, ahead of the limit of three.
  EXPECT_EQ(SdlWindowLoop(f.engine(), *window, nullptr, three).run().frames, 1);
}

TEST_F(SdlInputTest, WithoutTheViewersInputOnlyTheScriptedEventsPlayAndTheWindowStillCloses) {
  InputQueue script;
  SdlLoopOptions replay;
  replay.viewerInput = false;
  replay.input = &script;
  // A second loop on the same engine, so input() shows what this one delivers.
  SdlWindowLoop own(f.engine(), *window, nullptr, replay);
  // Scripted positions are already screen pixels with y up, so they arrive unchanged.
  script.mouseDown({100.0f, 50.0f});
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  push(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  push(key(SDL_SCANCODE_ESCAPE));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 3;
  push(wheel);
  own.frame(EngineFixture::kStep);
  EXPECT_TRUE(input().mousePressedThisFrame(MouseButton::Left));
  EXPECT_EQ(input().mousePosition(), (Vec2{100.0f, 50.0f})) << "the script's press, not the viewer's";
  EXPECT_TRUE(input().touches().empty());
  EXPECT_FALSE(input().backPressed());
  EXPECT_FALSE(input().pauseRequested());
  EXPECT_EQ(input().mouseWheelDelta(), 0.0f);

  // Closing the window is handled even when the viewer's other input is ignored.
  push(SDL_Event{SDL_QUIT});
  EXPECT_TRUE(own.run().closedByPlayer);
}

TEST_F(SdlInputTest, AResizedWindowResizesTheScreenTheGameSees) {
  SDL_SetWindowSize(window->window(), 400, 250);
  // The new size has to be taken in before the finger event, whose fractions are multiplied by it.
  frame();
  EXPECT_EQ(input().screenWidth(), 400);
  EXPECT_EQ(input().screenHeight(), 250);
  push(finger(SDL_FINGERDOWN, 1, 1.0f, 0.0f));
  frame();
  // The top right corner: x is 1 * 400 and y is (1 - 0) * 250.
  EXPECT_EQ(input().touches()[0].position, (Vec2{400.0f, 250.0f}));
}

TEST_F(SdlInputTest, ASizeChangeWithoutAnEventIsSeenAtTheNextFrame) {
  // As after a fullscreen switch whose size the window manager settles later.
  SDL_SetWindowSize(window->window(), 480, 300);
  SDL_PumpEvents();
  // Throws the resize events away, so the frame can learn the new size only by asking the window.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  frame();
  EXPECT_EQ(input().screenWidth(), 480);
  EXPECT_EQ(input().screenHeight(), 300);
}

TEST(SdlInputActionTest, WindowEventsTellTheLoopWhatToDo) {
  using Action = SdlInput::WindowAction;
  const struct {
    SDL_Event event;
    Action action;
    bool pause;
  } cases[] = {
      {key(SDL_SCANCODE_F11), Action::ToggleFullscreen, false},
      {key(SDL_SCANCODE_F11, 1), Action::None, false},
      {SDL_Event{SDL_QUIT}, Action::Quit, false},
      {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Action::SizeChanged, false},
      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Action::None, true},
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), Action::EnterBackground, true},
      {windowEvent(SDL_WINDOWEVENT_RESTORED), Action::EnterForeground, false},
      {SDL_Event{SDL_APP_WILLENTERBACKGROUND}, Action::EnterBackground, true},
      {SDL_Event{SDL_APP_DIDENTERFOREGROUND}, Action::EnterForeground, false},
  };
  SdlInput in;
  for (const auto& c : cases) {
    // A fresh state for each case, so a pause asked for by one event cannot leak into the next.
    InputState state;
    EXPECT_EQ(in.handle(c.event, state), c.action) << c.event.type;
    // The pause is separate from the returned action: losing focus asks for it while giving the
    // loop nothing to do.
    EXPECT_EQ(state.pauseRequested(), c.pause) << c.event.type;
  }
}

// High-DPI: the window counts in points, the screen in pixels.
TEST(SdlInputScaleTest, PositionsScaleFromWindowCoordinatesToDrawablePixels) {
  SdlInput in;
  // Window size first, then drawable size: here one window point is two pixels each way.
  in.setSizes(640, 400, 1280, 800);
  // The middle of the first point is 0.5 * 2 = 1 pixel in from the left, and 800 - 1 = 799 up.
  EXPECT_EQ(in.mouseToScreen(0, 0), (Vec2{1.0f, 799.0f}));
  EXPECT_EQ(in.mouseToScreen(639, 399), (Vec2{1279.0f, 1.0f}));
  // Fingers are fractions of the drawable and get no half pixel, so the corners land exactly on 0,
  // 1280 and 800.
  EXPECT_EQ(in.fingerToScreen(0.0f, 0.0f), (Vec2{0.0f, 800.0f}));
  EXPECT_EQ(in.fingerToScreen(1.0f, 1.0f), (Vec2{1280.0f, 0.0f}));
  EXPECT_EQ(in.fingerToScreen(0.5f, 0.25f), (Vec2{640.0f, 600.0f}));
}

}  // namespace
}  // namespace engine
