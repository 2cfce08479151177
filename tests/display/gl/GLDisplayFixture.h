#pragma once
// The OpenGL display on a 200x200 headless window whose map is the pixel
// grid turned upright: map (x, y) is pixel (x, 200 - y). Frames run as the
// view runs them; Feedback records what OpenGL is given instead of drawing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "common/KVGLTestWindow.h"
#include "display/CKVDisplayTransform.h"
#include "display/IKVDisplayTransform.h"
#include "display/gl/CKVOpenGLDisplay.h"
#include "display/gl/IKVOpenGLDisplay.h"
#include "foundation/symbol/IKVSymbol.h"
#include "platform/gl/KVGL.h"

namespace kvtest {

constexpr int kGLSide = 200;
constexpr unsigned long kWhiteBackground = 0xFFFFFF;

// What one draw call handed to OpenGL, in window coordinates (y upwards).
struct GLVertex {
  float x, y, z, r, g, b;
};
struct GLPrimitive {
  int kind;  // GL_POINT_TOKEN, GL_LINE_TOKEN (also for a reset line), GL_POLYGON_TOKEN
  std::vector<GLVertex> vertices;
};

class GLDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = new IKVOpenGLDisplay;
    display->PutHWnd(window.Handle());
    gl = display->GetImpl();
    transform = display->GetDisplayTransform();
    transform->SetFrame(0, kGLSide, 0, kGLSide);
    transform->SetVisibleBounds(0, kGLSide, 0, kGLSide);
    transform->SetOpenGLViewHeight(kGLSide);
  }
  void TearDown() override { display->Release(); }

  // A frame as the view starts it: the window's context, the projection, InitDrawing.
  void Begin(unsigned long background = kWhiteBackground) {
    hdc = display->GetWndDC();
    display->PuthDC(hdc);
    transform->GetImpl()->LoadGLProjection();
    display->InitDrawing(background);
  }
  // Pops what InitDrawing pushed, swaps and gives the context back.
  void End() {
    display->KVPopMatrix();
    display->UnInitDrawing();
    display->ReleaseWndDC(hdc);
  }

  uint32_t Px(int x, int y) const { return window.Pixel(x, y); }

  // The primitives that draw gives OpenGL inside a frame, with a projection
  // wide enough that none is clipped.
  std::vector<GLPrimitive> Feedback(const std::function<void()>& draw) {
    Begin();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100000, 100000, -100000, 100000, -100000, 100000);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    End();
    std::vector<GLPrimitive> out;
    auto vertex = [&](GLint& i) {
      GLVertex v{buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3], buffer[i + 4], buffer[i + 5]};
      i += 7;
      return v;
    };
    for (GLint i = 0; i < n;) {
      const int token = static_cast<int>(buffer[i++]);
      GLPrimitive p;
      p.kind = token == GL_LINE_RESET_TOKEN ? GL_LINE_TOKEN : token;
      int count = 0;
      if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN) count = 1;
      if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) count = 2;
      if (token == GL_POLYGON_TOKEN) count = static_cast<int>(buffer[i++]);
      if (token == GL_PASS_THROUGH_TOKEN) {
        ++i;
        continue;
      }
      for (int k = 0; k < count; ++k) p.vertices.push_back(vertex(i));
      out.push_back(p);
    }
    return out;
  }

  static int Count(const std::vector<GLPrimitive>& primitives, int kind) {
    int n = 0;
    for (const GLPrimitive& p : primitives) n += p.kind == kind ? 1 : 0;
    return n;
  }

  GLTestWindow window{kGLSide, kGLSide};
  IKVOpenGLDisplay* display = nullptr;
  CKVOpenGLDisplay* gl = nullptr;
  IKVDisplayTransform* transform = nullptr;
  IKVSymbol symbol;
  long hdc = 0;
};

}  // namespace kvtest
