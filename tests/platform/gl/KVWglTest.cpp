// WGL over the headless OpenGL: pixel formats, contexts, the buffer swap into
// the window's surface and glyph display lists.
#include <gtest/gtest.h>

#include <thread>

#include "common/KVGLTestWindow.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/gl/KVGL.h"
#include "platform/gl/KVWgl.h"

namespace {

using kvtest::GLTestWindow;

// Each test starts from this request and changes what it needs. Size 40 and version 1 are what
// ChoosePixelFormat expects; the cases below show that size 0 and version 2 are refused.
kvp::PIXELFORMATDESCRIPTOR Request(BYTE depthBits) {
  kvp::PIXELFORMATDESCRIPTOR pfd;
  pfd.nSize = 40;
  pfd.nVersion = 1;
  pfd.dwFlags = kvp::PFD_DRAW_TO_WINDOW | kvp::PFD_SUPPORT_OPENGL | kvp::PFD_DOUBLEBUFFER;
  pfd.iPixelType = kvp::PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = depthBits;
  return pfd;
}

// A window with its pixel format, a context current on its device context.
class Wgl : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = kvp::GetDC(window.Hwnd());
    const kvp::PIXELFORMATDESCRIPTOR pfd = Request(32);
    // The order is fixed: wglCreateContext gives null on a device context that has no pixel format
    // yet, and the context must be current before the gl calls below have any target.
    ASSERT_TRUE(kvp::SetPixelFormat(dc, kvp::ChoosePixelFormat(dc, &pfd), &pfd));
    context = kvp::wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(kvp::wglMakeCurrent(dc, context));
    glViewport(0, 0, 40, 30);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel of the 40 x 30 window, with the origin at the bottom left, so the
    // tests can give OpenGL coordinates as plain pixel numbers.
    glOrtho(0, 40, 0, 30, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void TearDown() override {
    // The context is released before it is deleted. A test that has already released it can still
    // pass through here, since releasing with nulls is simply repeated.
    kvp::wglMakeCurrent(nullptr, nullptr);
    kvp::wglDeleteContext(context);
    kvp::ReleaseDC(window.Hwnd(), dc);
  }

  // The window is a member, so it exists before SetUp and outlives TearDown, which still needs its
  // handle to give back the device context.
  GLTestWindow window{40, 30};
  HDC dc = nullptr;
  HGLRC context = nullptr;
};

TEST(WglPixelFormat, ChoosesAWindowFormatOrNone) {
  GLTestWindow window(8, 8);
  HDC dc = kvp::GetDC(window.Hwnd());
  struct Case {
    const char* name;
    void (*change)(kvp::PIXELFORMATDESCRIPTOR&);
    bool found;
  };
  // Each case changes one field of a request that is otherwise accepted, so a refusal can only
  // come from that field.
  const Case cases[] = {
      {"as the display asks", [](kvp::PIXELFORMATDESCRIPTOR&) {}, true},
      {"no depth", [](kvp::PIXELFORMATDESCRIPTOR& p) { p.cDepthBits = 0; }, true},
      {"size 0", [](kvp::PIXELFORMATDESCRIPTOR& p) { p.nSize = 0; }, false},
      {"version 2", [](kvp::PIXELFORMATDESCRIPTOR& p) { p.nVersion = 2; }, false},
      {"colour index", [](kvp::PIXELFORMATDESCRIPTOR& p) { p.iPixelType = kvp::PFD_TYPE_COLORINDEX; },
       false},
      {"no OpenGL", [](kvp::PIXELFORMATDESCRIPTOR& p) { p.dwFlags = kvp::PFD_DRAW_TO_WINDOW; }, false},
      {"to a bitmap",
       [](kvp::PIXELFORMATDESCRIPTOR& p) { p.dwFlags |= kvp::PFD_DRAW_TO_BITMAP; }, false},
  };
  for (const Case& c : cases) {
    kvp::PIXELFORMATDESCRIPTOR pfd = Request(32);
    c.change(pfd);
    EXPECT_EQ(kvp::ChoosePixelFormat(dc, &pfd) != 0, c.found) << c.name;
  }
  const kvp::PIXELFORMATDESCRIPTOR pfd = Request(32);
  EXPECT_EQ(kvp::ChoosePixelFormat(nullptr, &pfd), 0);
  // The switch takes no device context, so it acts on more than this window. It has to be turned
  // on again, or later tests in the same process would find no format.
  kvp::SetOpenGLFormatsAvailable(false);
  EXPECT_EQ(kvp::ChoosePixelFormat(dc, &pfd), 0);
  kvp::SetOpenGLFormatsAvailable(true);
  kvp::ReleaseDC(window.Hwnd(), dc);
}

TEST(WglPixelFormat, IsSetOnceAndAContextNeedsIt) {
  GLTestWindow window(8, 8);
  HDC dc = kvp::GetDC(window.Hwnd());
  // No pixel format has been set on this device context yet, so there is nothing to build a
  // context for.
  EXPECT_EQ(kvp::wglCreateContext(dc), nullptr);
  const kvp::PIXELFORMATDESCRIPTOR deep = Request(32), shallow = Request(16);
  const int32_t a = kvp::ChoosePixelFormat(dc, &deep);
  const int32_t b = kvp::ChoosePixelFormat(dc, &shallow);
  // The two depths must lead to different format numbers, otherwise the refusal of b below would
  // prove nothing.
  ASSERT_NE(a, b);
  EXPECT_TRUE(kvp::SetPixelFormat(dc, a, &deep));
  // Setting the same format again succeeds; only a change to another one is refused, and the first
  // stays in force.
  EXPECT_TRUE(kvp::SetPixelFormat(dc, a, &deep));
  EXPECT_FALSE(kvp::SetPixelFormat(dc, b, &shallow));
  EXPECT_EQ(kvp::GetPixelFormat(dc), a);
  HGLRC context = kvp::wglCreateContext(dc);
  EXPECT_NE(context, nullptr);
  EXPECT_TRUE(kvp::wglDeleteContext(context));
  // The handle is dead after the first delete, so the second reports failure.
  EXPECT_FALSE(kvp::wglDeleteContext(context));
  kvp::ReleaseDC(window.Hwnd(), dc);
}

TEST_F(Wgl, TheSwapCopiesTheFrameIntoTheSurfaceTopRowFirst) {
  EXPECT_EQ(kvp::wglGetCurrentContext(), context);
  EXPECT_EQ(kvp::wglGetCurrentDC(), dc);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 0, 0);
  // The rectangle fills x 0 to 9 and y 0 to 4 counted from the bottom. The surface counts rows
  // from the top, so y becomes 29 - y and the red lies in rows 29 to 25. Pixel (9, 25) is its last
  // corner; (10, 25) and (0, 24) are just outside.
  glRectf(0, 0, 10, 5);  // the bottom-left corner in OpenGL's counting
  EXPECT_EQ(window.Pixel(0, 29), 0xFFFFFFu) << "nothing reaches the surface before the swap";
  ASSERT_TRUE(kvp::SwapBuffers(dc));
  EXPECT_EQ(window.Pixel(0, 29), 0xFF0000u);
  EXPECT_EQ(window.Pixel(9, 25), 0xFF0000u);
  EXPECT_EQ(window.Pixel(10, 25), 0x0000FFu);
  EXPECT_EQ(window.Pixel(0, 24), 0x0000FFu);
  EXPECT_EQ(window.Pixel(39, 0), 0x0000FFu);
}

TEST_F(Wgl, NoContextIsCurrentAfterANullOneAndAnotherThreadCannotTakeIt) {
  // Starts as true so that the test passes only if the other thread really ran and got a refusal.
  bool taken = true;
  // The context is still current on this thread while the other one asks for it. The join comes
  // before the result is read, so there is no race on it.
  std::thread([&] { taken = kvp::wglMakeCurrent(dc, context) != 0; }).join();
  EXPECT_FALSE(taken);
  EXPECT_TRUE(kvp::wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(kvp::wglGetCurrentContext(), nullptr);
  EXPECT_EQ(kvp::wglGetCurrentDC(), nullptr);
  // A number that is no context handle is refused.
  EXPECT_FALSE(kvp::wglMakeCurrent(dc, reinterpret_cast<HGLRC>(uintptr_t{12345})));
}

TEST_F(Wgl, GlyphListsDrawTheFontOfTheDeviceContext) {
  HFONT font = kvp::CreateFontA(20, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
  // The lists are made from the font selected at the time of the call, so the selection has to
  // come first.
  HGDIOBJ previous = kvp::SelectObject(dc, font);
  const GLuint lists = glGenLists(2);
  ASSERT_TRUE(kvp::wglUseFontBitmapsA(dc, 'H', 1, lists));
  ASSERT_TRUE(kvp::wglUseFontBitmapsW(dc, 0x4E2D, 1, lists + 1));  // a CJK character
  // The A form takes character codes of one byte and the W form codes of 16 bits. 0x100 and
  // 0x10000 are the first values beyond each, and -100 turns into a huge unsigned number.
  EXPECT_FALSE(kvp::wglUseFontBitmapsA(dc, 0x100, 1, lists));
  EXPECT_FALSE(kvp::wglUseFontBitmapsA(dc, static_cast<DWORD>(-100), 1, lists));
  EXPECT_FALSE(kvp::wglUseFontBitmapsW(dc, 0x10000, 1, lists));
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(0, 0, 0);
  glRasterPos2f(5, 5);
  glCallList(lists);
  GLfloat after[4];
  // Calling the list also moves the raster position by the glyph's advance. Starting at x 5, a
  // result above 15 means an advance of more than 10 pixels.
  glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
  ASSERT_TRUE(kvp::SwapBuffers(dc));
  // The H stands on the baseline at y 5 (row 24 from the top) and moves the raster on.
  int ink = 0, below = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (window.Pixel(x, y) == 0) (y <= 24 ? ink : below)++;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(below, 0);
  EXPECT_GT(after[0], 15.0f);
  glDeleteLists(lists, 2);
  // The font is taken out of the device context before it is deleted, as GDI requires.
  kvp::SelectObject(dc, previous);
  kvp::DeleteObject(font);
  kvp::wglMakeCurrent(nullptr, nullptr);
  EXPECT_FALSE(kvp::wglUseFontBitmapsA(dc, 'H', 1, lists)) << "no current context";
}

}  // namespace
