// The headless OpenGL is Mesa's off-screen renderer (OSMesa): it draws
// straight into the caller's buffer, needs no display server, no device and
// no framebuffer object. The whole choice stands in this file.
#include "platform/gl/KVGLBackend.h"

#include <GL/osmesa.h>

#include <cstdlib>

namespace kvp::gl {

struct BackendContext {
  OSMesaContext context = nullptr;
};

BackendContext* CreateBackendContext(int32_t depthBits, int32_t stencilBits) {
  // The software rasteriser works on the calling thread: the library starts no thread.
  setenv("LP_NUM_THREADS", "0", 0);
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, depthBits, stencilBits, 0, nullptr);
  if (context == nullptr) return nullptr;
  return new BackendContext{context};
}

void DestroyBackendContext(BackendContext* context) {
  if (context == nullptr) return;
  OSMesaDestroyContext(context->context);
  delete context;
}

bool BindBackendContext(BackendContext* context, uint8_t* rgba, int32_t width, int32_t height) {
  if (context == nullptr || rgba == nullptr || width < 1 || height < 1) return false;
  if (!OSMesaMakeCurrent(context->context, rgba, GL_UNSIGNED_BYTE, width, height)) return false;
  // Row 0 of the buffer is the bottom row of the picture, as OpenGL counts.
  OSMesaPixelStore(OSMESA_Y_UP, 1);
  return true;
}

void UnbindBackendContext() { OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0); }

}  // namespace kvp::gl
