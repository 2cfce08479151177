#pragma once
// The OpenGL 1.1 and GLU interfaces for every layer that draws with OpenGL.
// This is the one place that includes their system headers; the rendering
// context behind them comes from the WGL calls of KVWgl.h.
#include <GL/gl.h>
#include <GL/glu.h>

namespace kvp::gl {
// The function type GLU takes for every tessellator callback.
using GluCallback = _GLUfuncptr;
}  // namespace kvp::gl
