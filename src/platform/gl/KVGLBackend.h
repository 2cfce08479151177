#pragma once
// The headless OpenGL behind WGL: rendering contexts that draw into a buffer
// of the caller's. Which implementation provides them is chosen in one file,
// KVGLBackend.cpp.
#include <cstdint>

namespace kvp::gl {

struct BackendContext;

// A compatibility-profile context with RGBA colour and the given depth and
// stencil bits; null when none can be made.
BackendContext* CreateBackendContext(int32_t depthBits, int32_t stencilBits);
void DestroyBackendContext(BackendContext* context);
// Makes the context current on the calling thread, drawing into rgba
// (width x height pixels of four bytes, rows bottom first), which must stay
// alive while it is bound.
bool BindBackendContext(BackendContext* context, uint8_t* rgba, int32_t width, int32_t height);
// No context is current on the calling thread afterwards.
void UnbindBackendContext();

}  // namespace kvp::gl
