/*
 * Pumps SDL's event queue once per frame, shows each event to the hooks and then translates it
 * into the engine's Input. Positions change from window units with a top-left origin to drawable
 * pixels with a bottom-left origin, using the size last stored in engine.screen(), so that size
 * has to be kept current. Injected input goes the opposite way: it is converted back to window
 * units and queued in SDL, and so takes the same path as real input on a later poll.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"

namespace tw {
namespace {
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::LeftControl;  // either Ctrl works for Ctrl-click
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_1: return KeyCode::Alpha1;
    case SDLK_2: return KeyCode::Alpha2;
    case SDLK_3: return KeyCode::Alpha3;
    case SDLK_4: return KeyCode::Alpha4;
    case SDLK_5: return KeyCode::Alpha5;
    case SDLK_6: return KeyCode::Alpha6;
    case SDLK_7: return KeyCode::Alpha7;
    case SDLK_8: return KeyCode::Alpha8;
    case SDLK_9: return KeyCode::Alpha9;
    case SDLK_0: return KeyCode::Alpha0;
    case SDLK_z: return KeyCode::Z;
    case SDLK_g: return KeyCode::G;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    // SDL key codes ignore Shift, so the key that types '+' with Shift arrives as '='; both count
    // as Plus.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_SLASH:
    case SDLK_QUESTION: return KeyCode::Question;
    // Translate drops None, so an unlisted key never reaches Input.
    default: return KeyCode::None;
  }
}
/// The first SDL key that maps to `key` (the inverse of MapKey, for injected keys).
SDL_Keycode SdlKeyOf(KeyCode key) {
  static const SDL_Keycode kCandidates[] = {SDLK_LCTRL, SDLK_LSHIFT, SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_1,
                                            SDLK_2,     SDLK_3,      SDLK_4,      SDLK_5,     SDLK_6,      SDLK_7,
                                            SDLK_8,     SDLK_9,      SDLK_0,      SDLK_z,     SDLK_g,      SDLK_F11,
                                            SDLK_F3,    SDLK_DELETE};
  for (SDL_Keycode k : kCandidates)
    if (MapKey(k) == key) return k;
  return SDLK_UNKNOWN;
}
// Input numbers buttons 0 left, 1 right, 2 middle; Translate ignores the -1 given for others.
// InjectPointer holds the reverse mapping, so change both together.
int MapButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }
}  // namespace

Window::Window(Engine& engine, std::shared_ptr<GlContext> context) : engine_(engine), context_(std::move(context)) {
  // Gives the engine a screen size before the first frame begins.
  SyncScreenSize();
}

void Window::SyncScreenSize() {
  int w = 0, h = 0, ww = 0, wh = 0;
  context_->DrawableSize(w, h);
  context_->WindowSize(ww, wh);
  // With no drawable area the last good size stays, so users of the screen size do not get a zero.
  if (w <= 0 || h <= 0) return;
  Screen& s = engine_.screen();
  s.width = w;
  s.height = h;
  // 96 dpi is scaled by pixels per window unit: a 2880-pixel drawable in a 1440-unit window gives
  // 192.
  s.dpi = ww > 0 ? 96.0f * static_cast<float>(w) / static_cast<float>(ww) : 96.0f;
}

Vec2 Window::ToScreen(float x, float y) const {
  int ww = 1, wh = 1;
  context_->WindowSize(ww, wh);
  const Screen& s = engine_.screen();
  float sx = ww > 0 ? static_cast<float>(s.width) / static_cast<float>(ww) : 1;
  float sy = wh > 0 ? static_cast<float>(s.height) / static_cast<float>(wh) : 1;
  // Scales first, then flips y: with a window 800 high and a drawable 1600 high, y = 100 becomes
  // 1600 - 200 = 1400.
  return {x * sx, static_cast<float>(s.height) - y * sy};
}

void Window::SetFullscreen(bool on) {
  fullscreen_ = on;
  // The desktop variant of fullscreen keeps the display's video mode; 0 returns to a window.
  SDL_SetWindowFullscreen(context_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SyncScreenSize();
}

void Window::InjectPointer(const InputEvent& e) {
  int ww = 1, wh = 1;
  context_->WindowSize(ww, wh);
  const Screen& s = engine_.screen();
  // The inverse of ToScreen, cut to whole window units, so a position may shift by a fraction of a
  // unit. The max guards the division before a size is known.
  int x = static_cast<int>(e.position.x * static_cast<float>(ww) / static_cast<float>(std::max(1, s.width)));
  int y = static_cast<int>((static_cast<float>(s.height) - e.position.y) * static_cast<float>(wh) /
                           static_cast<float>(std::max(1, s.height)));
  SDL_Window* w = context_->window();
  // Warping keeps SDL's own pointer state (which the GUI backend polls) in step.
  SDL_WarpMouseInWindow(w, x, y);
  // The warp itself makes SDL queue a motion event, so a move needs nothing more.
  if (e.type != InputEvent::Type::PointerDown && e.type != InputEvent::Type::PointerUp) return;
  SDL_Event ev{};
  ev.type = e.type == InputEvent::Type::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  ev.button.windowID = SDL_GetWindowID(w);
  ev.button.button = static_cast<Uint8>(e.button == 1 ? SDL_BUTTON_RIGHT : e.button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT);
  ev.button.state = e.type == InputEvent::Type::PointerDown ? SDL_PRESSED : SDL_RELEASED;
  ev.button.clicks = 1;
  ev.button.x = x;
  ev.button.y = y;
  // SDL copies the event into its queue, so the local may go out of scope.
  SDL_PushEvent(&ev);
}

void Window::InjectKey(KeyCode key, bool down) {
  SDL_Keycode sym = SdlKeyOf(key);
  if (sym == SDLK_UNKNOWN) return;
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.windowID = SDL_GetWindowID(context_->window());
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Translate reads only the key code and the repeat flag; the zeroed event leaves repeat at 0, so
  // it is not dropped as a held key.
  ev.key.keysym.sym = sym;
  SDL_PushEvent(&ev);
}

void Window::BeginFrame() {
  // Any positive vsync count becomes a swap interval of 1.
  context_->SetSwapInterval(engine_.clock().vSyncCount() > 0 ? 1 : 0);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Hooks only observe: they cannot stop an event from reaching Translate. A hook must not add
    // another hook here, since growing the vector would invalidate this loop.
    for (auto& hook : hooks_) hook(e);
    Translate(e);
  }
  // Also catches a drawable size that changed without a size event.
  SyncScreenSize();
}

void Window::Translate(const SDL_Event& e) {
  Input& in = engine_.input();
  const Screen& s = engine_.screen();
  InputEvent ev;
  switch (e.type) {
    case SDL_QUIT: quit_ = true; return;
    case SDL_WINDOWEVENT:
      // Must come before the redraw below, so that it uses the new size.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
      // The window's picture may be gone (uncovered, resized, restored): draw it again.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        Graphics& g = Graphics::Of(engine_);
        g.Invalidate();
        g.RenderFrame(engine_.clock().frameCount());
      }
      return;
    case SDL_MOUSEMOTION:
      ev.type = InputEvent::Type::PointerMove;
      ev.position = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      ev.button = MapButton(e.button.button);
      if (ev.button < 0) return;
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
      ev.position = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEWHEEL:
      ev.type = InputEvent::Type::Scroll;
      ev.scroll = e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                         : InputEvent::Type::TouchMove;
      // SDL gives finger positions as fractions of the window, so they scale straight to pixels
      // without ToScreen: 0.25 from the top of a 1000-pixel screen is y = 750.
      ev.position = {e.tfinger.x * static_cast<float>(s.width), (1 - e.tfinger.y) * static_cast<float>(s.height)};
      ev.finger = static_cast<int>(e.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeats; dropping them gives one KeyDown per press and stops a held F11
      // from flipping fullscreen over and over.
      if (e.key.repeat) return;
      ev.key = MapKey(e.key.keysym.sym);
      if (ev.key == KeyCode::None) return;
      ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      // F11 is handled here and still passed on to Input.
      if (ev.key == KeyCode::F11 && e.type == SDL_KEYDOWN) SetFullscreen(!fullscreen_);
      break;
    default: return;
  }
  // Only cases that break arrive here; those that return send nothing to Input.
  in.Push(ev);
}

}  // namespace tw
