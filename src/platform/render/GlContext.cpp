/*
 * Opens an SDL window with an OpenGL context and wraps the calls made on them. Open works in steps
 * and returns null at the first failure; the destructor undoes the steps that were reached, in
 * reverse order, and gives back the video subsystem reference that Open took.
 */
#include "platform/render/GlContext.h"

#include <SDL.h>

#include <cstdlib>

namespace tw {

void GlContext::PreferOffscreenWithoutDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // The final 0 keeps an SDL_VIDEODRIVER that is already set. An empty display variable counts as
  // no display.
  if ((!display || !*display) && (!wayland || !*wayland)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::shared_ptr<GlContext> GlContext::Open(const Options& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // These attributes must come before SDL_CreateWindow, which uses them to choose the window's
  // pixel format.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  // From here on, an early return destroys c and so cleans up the window and the subsystem
  // reference.
  std::shared_ptr<GlContext> c(new GlContext());
  c->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!c->window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  c->context_ = SDL_GL_CreateContext(c->window_);
  if (!c->context_) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(c->window_, c->context_);
  const char* d = SDL_GetCurrentVideoDriver();
  c->driver_ = d ? d : "";
  return c;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }
void GlContext::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
void GlContext::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void GlContext::SetSwapInterval(int interval) {
  // The initial -100 differs from the usual 0, 1 and -1, so the first such request reaches SDL and
  // only repeats are skipped.
  if (interval == swapInterval_) return;
  swapInterval_ = interval;
  SDL_GL_SetSwapInterval(interval);
}

void GlContext::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace tw
