#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/GlContext.h"

namespace tw::test {

/// A hidden window on SDL's offscreen driver (EGL, software GL): drawing with no display.
inline std::shared_ptr<GlContext> OpenOffscreen(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  GlContext::Options o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  auto context = GlContext::Open(o, error);
  EXPECT_TRUE(context) << error;
  return context;
}

}  // namespace tw::test
