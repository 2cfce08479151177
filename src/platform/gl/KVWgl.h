#pragma once
// WGL over the headless OpenGL: a window's pixel format, rendering contexts
// made current on a window's device context, the buffer swap that copies
// the finished frame into the window's surface (so GDI reads it, draws over
// it and writes it as PNG), and glyph bitmaps of the context's font as
// display lists. Contexts draw into a frame buffer of the window's client
// size (its surface's size when made current), rows bottom first.
#include <cstdint>

#include "platform/KVWinTypes.h"

struct KVGLContextHandle__;
using HGLRC = KVGLContextHandle__*;

namespace kvp {

// Pixel-format flags and types.
constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_STEREO = 0x00000002;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

struct PIXELFORMATDESCRIPTOR {
  WORD nSize = 0;
  WORD nVersion = 0;
  DWORD dwFlags = 0;
  BYTE iPixelType = 0;
  BYTE cColorBits = 0;
  BYTE cRedBits = 0;
  BYTE cRedShift = 0;
  BYTE cGreenBits = 0;
  BYTE cGreenShift = 0;
  BYTE cBlueBits = 0;
  BYTE cBlueShift = 0;
  BYTE cAlphaBits = 0;
  BYTE cAlphaShift = 0;
  BYTE cAccumBits = 0;
  BYTE cAccumRedBits = 0;
  BYTE cAccumGreenBits = 0;
  BYTE cAccumBlueBits = 0;
  BYTE cAccumAlphaBits = 0;
  BYTE cDepthBits = 0;
  BYTE cStencilBits = 0;
  BYTE cAuxBuffers = 0;
  BYTE iLayerType = 0;
  BYTE bReserved = 0;
  DWORD dwLayerMask = 0;
  DWORD dwVisibleMask = 0;
  DWORD dwDamageMask = 0;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR");

// The 1-based index of the format that meets the request best (RGBA,
// drawing to a window with OpenGL; the depth buffer closest to the request),
// 0 when none does: a descriptor other than size 40, version 1, a colour
// index or bitmap request, or a device without OpenGL formats.
int32_t ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* descriptor);
// Gives the window of a window context its pixel format, once; setting the
// same format again succeeds, another fails.
BOOL SetPixelFormat(HDC hdc, int32_t format, const PIXELFORMATDESCRIPTOR* descriptor);
// The window's pixel format, 0 before SetPixelFormat.
int32_t GetPixelFormat(HDC hdc);

// A rendering context for the pixel format of the context's window; null
// before SetPixelFormat.
HGLRC wglCreateContext(HDC hdc);
// Deletes the context (made not current first when it is current here).
BOOL wglDeleteContext(HGLRC context);
// Makes context current on this thread, drawing into the frame buffer of
// hdc's window; a null context makes none current. False for an unknown
// context, one current on another thread, or a device context without a
// window of the context's pixel format.
BOOL wglMakeCurrent(HDC hdc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Finishes the frame of hdc's window and copies it into the surface hdc
// draws on (its top rows when the sizes differ).
BOOL SwapBuffers(HDC hdc);

// Display lists listBase, listBase + 1, ... that draw characters first to
// first + count - 1 in the font selected into hdc as glBitmap glyphs (1 bit
// a pixel, the raster position moved on by the advance). Needs a current
// context; false for a character above 0xFF (A form) or 0xFFFF (W form).
// The A form reads single bytes of the system code page.
BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase);
BOOL wglUseFontBitmapsW(HDC hdc, DWORD first, DWORD count, DWORD listBase);

// Tests: a device without OpenGL pixel formats (ChoosePixelFormat finds none).
void SetOpenGLFormatsAvailable(bool available);

}  // namespace kvp
