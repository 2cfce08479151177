/*
 * Gives windows a pixel format, lets software OpenGL contexts draw into a buffer kept per window,
 * and copies that buffer into the window's GDI surface on a swap. The calls build on each other:
 * SetPixelFormat fixes the window's format, wglCreateContext and wglMakeCurrent depend on it, and
 * SwapBuffers needs the buffer that wglMakeCurrent made. One mutex guards the process-wide tables
 * of formats, buffers and contexts, while the current pair is kept per thread. Device contexts are
 * resolved through TargetOf, whose GDI lock is released before the state mutex is taken.
 */
#include "platform/gl/KVWgl.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gl/KVGL.h"
#include "platform/gl/KVGLBackend.h"
#include "platform/win/KVWindows.h"

namespace kvp {

namespace {

// The formats offered, by 1-based index: RGBA, 8 bits a channel, double
// buffered, drawing to windows with OpenGL.
struct FormatRow {
  BYTE depthBits;
  BYTE stencilBits;
};
// Row 0 is format 1 and row 1 is format 2, so lookups subtract 1 and the value 0 stays free to
// mean no format.
constexpr FormatRow kFormats[] = {{24, 8}, {16, 0}};
constexpr int32_t kFormatCount = static_cast<int32_t>(sizeof kFormats / sizeof kFormats[0]);
constexpr WORD kDescriptorSize = 40;
constexpr WORD kDescriptorVersion = 1;

// The frame buffer of one window: RGBA, rows bottom first.
struct Drawable {
  Drawable(int32_t w, int32_t h)
      : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {}
  int32_t width;
  int32_t height;
  std::vector<uint8_t> rgba;
};

struct Context {
  gl::BackendContext* backend = nullptr;
  // The window's format at creation; wglMakeCurrent refuses a window whose format differs.
  int32_t format = 0;
  std::shared_ptr<Drawable> drawable;  // the one it draws into, kept alive while bound
  std::thread::id thread;              // where it is current; none when it is not
};

struct State {
  std::mutex mutex;
  bool formatsAvailable = true;
  std::map<HWND, int32_t> formats;
  // Shared with the contexts bound to them, so replacing or erasing an entry does not free pixels
  // that a context still draws into.
  std::map<HWND, std::shared_ptr<Drawable>> drawables;
  std::map<uintptr_t, std::unique_ptr<Context>> contexts;
  uintptr_t next = 0x47000;  // handles are never reused
};

State& TheState() {
  static State state;
  return state;
}

struct Current {
  HDC dc = nullptr;
  HGLRC context = nullptr;
};
// Kept per thread, while Context::thread records the same fact under the mutex so that other
// threads can see it.
thread_local Current current;

uintptr_t Key(HGLRC context) { return reinterpret_cast<uintptr_t>(context); }

// Gives null for an unknown handle. Handles start at 0x47000, so a null current.context is simply
// not found and callers need no check of their own.
Context* FindContext(State& s, HGLRC context) {
  const auto it = s.contexts.find(Key(context));
  return it == s.contexts.end() ? nullptr : it->second.get();
}

// The window a device context draws on and the size of its surface.
struct DcTarget {
  HWND window = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// Fails for an unknown device context or one with no window. A window context without a bitmap
// succeeds and leaves the size at the caller's 0 by 0, which is why wglMakeCurrent tests the size
// as well.
bool TargetOf(HDC hdc, DcTarget* target) {
  const std::lock_guard<std::recursive_mutex> lock(GdiLock());
  const CKVGdiDc* dc = FindDc(hdc);
  if (dc == nullptr || dc->window == nullptr) return false;
  target->window = dc->window;
  if (const CKVGdiBitmap* surface = dc->state.bitmap.object.get()) {
    target->width = surface->width;
    target->height = surface->height;
  }
  return true;
}

// The top rows of the frame into the surface of hdc, as 0x00RRGGBB.
bool CopyIntoSurface(HDC hdc, const Drawable& frame) {
  const std::lock_guard<std::recursive_mutex> lock(GdiLock());
  CKVGdiDc* dc = FindDc(hdc);
  CKVGdiBitmap* surface = dc != nullptr ? dc->state.bitmap.object.get() : nullptr;
  if (surface == nullptr || surface->pixels.empty()) return false;
  // Only the overlap is copied, so surface pixels beyond a smaller frame keep their content.
  const int32_t rows = std::min(surface->height, frame.height);
  const int32_t columns = std::min(surface->width, frame.width);
  for (int32_t y = 0; y < rows; ++y) {
    // Frame rows run bottom first and surface rows top first: with a frame height of 480, y 0
    // reads row 479. Bytes 0x12, 0x34, 0x56 become 0x00123456, and alpha is dropped.
    const uint8_t* in =
        frame.rgba.data() + static_cast<size_t>(frame.height - 1 - y) * frame.width * 4;
    uint32_t* out = surface->Row(y);
    for (int32_t x = 0; x < columns; ++x, in += 4)
      out[x] = (static_cast<uint32_t>(in[0]) << 16) | (static_cast<uint32_t>(in[1]) << 8) | in[2];
  }
  return true;
}

// Drops what belongs to windows the window system no longer has.
void SweepClosedWindows(State& s) {
  for (auto it = s.formats.begin(); it != s.formats.end();)
    it = IsWindow(it->first) ? std::next(it) : s.formats.erase(it);
  // A buffer dropped here lives on while a context still holds it.
  for (auto it = s.drawables.begin(); it != s.drawables.end();)
    it = IsWindow(it->first) ? std::next(it) : s.drawables.erase(it);
}

int32_t FormatOf(State& s, HWND window) {
  const auto it = s.formats.find(window);
  return it == s.formats.end() ? 0 : it->second;
}

}  // namespace

void SetOpenGLFormatsAvailable(bool available) {
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(s.mutex);
  s.formatsAvailable = available;
}

int32_t ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* descriptor) {
  DcTarget target;
  if (descriptor == nullptr || !TargetOf(hdc, &target)) return 0;
  if (descriptor->nSize != kDescriptorSize || descriptor->nVersion != kDescriptorVersion) return 0;
  if ((descriptor->dwFlags & PFD_SUPPORT_OPENGL) == 0 ||
      (descriptor->dwFlags & PFD_DRAW_TO_BITMAP) != 0 ||
      descriptor->iPixelType != PFD_TYPE_RGBA)
    return 0;
  State& s = TheState();
  {
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.formatsAvailable) return 0;
  }
  // The smallest depth buffer that holds the request, else the deepest.
  int32_t best = 0;
  for (int32_t i = 0; i < kFormatCount; ++i) {
    const BYTE depth = kFormats[i].depthBits;
    if (best == 0) {
      best = i + 1;
      continue;
    }
    const BYTE bestDepth = kFormats[best - 1].depthBits;
    // A request for 16 bits moves from format 1 to format 2, since both hold it and 16 is smaller.
    // A request for 24 stays at format 1, and so does one for 32, which neither holds.
    const bool holds = depth >= descriptor->cDepthBits;
    const bool bestHolds = bestDepth >= descriptor->cDepthBits;
    if ((holds && (!bestHolds || depth < bestDepth)) || (!holds && !bestHolds && depth > bestDepth))
      best = i + 1;
  }
  return best;
}

BOOL SetPixelFormat(HDC hdc, int32_t format, const PIXELFORMATDESCRIPTOR* /*descriptor*/) {
  DcTarget target;
  if (format < 1 || format > kFormatCount || !TargetOf(hdc, &target)) return 0;
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(s.mutex);
  // This is the one place that sweeps, so entries of closed windows last until some window is next
  // given a format.
  SweepClosedWindows(s);
  const int32_t set = FormatOf(s, target.window);
  if (set != 0) return set == format ? 1 : 0;
  s.formats[target.window] = format;
  return 1;
}

int32_t GetPixelFormat(HDC hdc) {
  DcTarget target;
  if (!TargetOf(hdc, &target)) return 0;
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(s.mutex);
  return FormatOf(s, target.window);
}

HGLRC wglCreateContext(HDC hdc) {
  DcTarget target;
  if (!TargetOf(hdc, &target)) return nullptr;
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(s.mutex);
  const int32_t format = FormatOf(s, target.window);
  if (format == 0) return nullptr;
  const FormatRow& row = kFormats[format - 1];
  gl::BackendContext* backend = gl::CreateBackendContext(row.depthBits, row.stencilBits);
  if (backend == nullptr) return nullptr;
  auto context = std::make_unique<Context>();
  context->backend = backend;
  context->format = format;
  // The handle is a table key and not an address, so a stale one is looked up and refused rather
  // than dereferenced.
  const uintptr_t handle = s.next++;
  s.contexts[handle] = std::move(context);
  return reinterpret_cast<HGLRC>(handle);
}

BOOL wglDeleteContext(HGLRC handle) {
  State& s = TheState();
  const std::lock_guard<std::mutex> lock(s.mutex);
  Context* context = FindContext(s, handle);
  if (context == nullptr) return 0;
  // A context current on another thread is refused, because that thread's current pair cannot be
  // cleared from here.
  if (context->thread != std::thread::id() && context->thread != std::this_thread::get_id())
    return 0;
  // Unbound before it is destroyed, so this thread is not left with a current context that no
  // longer exists.
  if (current.context == handle) {
    gl::UnbindBackendContext();
    current = Current();
  }
  gl::DestroyBackendContext(context->backend);
  s.contexts.erase(Key(handle));
  return 1;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC handle) {
  State& s = TheState();
  if (handle == nullptr) {
    const std::lock_guard<std::mutex> lock(s.mutex);
    // Clearing the thread lets another thread take the context. With nothing current the call
    // still succeeds, and hdc is ignored.
    if (Context* old = FindContext(s, current.context)) old->thread = std::thread::id();
    gl::UnbindBackendContext();
    current = Current();
    return 1;
  }
  DcTarget target;
  if (!TargetOf(hdc, &target) || target.width < 1 || target.height < 1) return 0;
  const std::lock_guard<std::mutex> lock(s.mutex);
  Context* context = FindContext(s, handle);
  if (context == nullptr) return 0;
  if (context->thread != std::thread::id() && context->thread != std::this_thread::get_id())
    return 0;
  if (FormatOf(s, target.window) != context->format) return 0;
  std::shared_ptr<Drawable>& drawable = s.drawables[target.window];
  // A window of a new size gets a new frame buffer; contexts still bound to
  // the old one keep it alive until they are made current again.
  if (!drawable || drawable->width != target.width || drawable->height != target.height)
    drawable = std::make_shared<Drawable>(target.width, target.height);
  // Binding comes before the bookkeeping, so on failure the previous context stays recorded as
  // current. It also comes before context->drawable is replaced, since that may free the buffer
  // that was bound until now.
  if (!gl::BindBackendContext(context->backend, drawable->rgba.data(), drawable->width,
                              drawable->height))
    return 0;
  if (current.context != handle)
    if (Context* old = FindContext(s, current.context)) old->thread = std::thread::id();
  context->drawable = drawable;
  context->thread = std::this_thread::get_id();
  current = Current{hdc, handle};
  return 1;
}

HGLRC wglGetCurrentContext() { return current.context; }

HDC wglGetCurrentDC() { return current.dc; }

BOOL SwapBuffers(HDC hdc) {
  DcTarget target;
  if (!TargetOf(hdc, &target)) return 0;
  std::shared_ptr<Drawable> frame;
  {
    State& s = TheState();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = s.drawables.find(target.window);
    if (it == s.drawables.end()) return 0;
    // This shared copy keeps the pixels alive once the mutex is released, even if the window gets
    // a new buffer meanwhile.
    frame = it->second;
    const Context* drawing = FindContext(s, current.context);
    // glFinish acts on the calling thread's context, so it runs only when that context draws into
    // this frame; otherwise the frame is copied as it stands.
    if (drawing != nullptr && drawing->drawable == frame) glFinish();
  }
  return CopyIntoSurface(hdc, *frame) ? 1 : 0;
}

}  // namespace kvp
