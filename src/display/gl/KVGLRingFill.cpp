#include "display/gl/KVGLRingFill.h"

#include <cstddef>
#include <deque>

#include "platform/gl/KVGL.h"

namespace KV::disp {

namespace {

struct Tessellation {
  std::deque<GLdouble> made;  // vertices the tessellator makes where edges cross
};

void Begin(GLenum type) { glBegin(type); }
void End() { glEnd(); }

void Vertex(void* data) {
  const GLdouble* v = static_cast<const GLdouble*>(data);
  glVertex3f(static_cast<GLfloat>(v[0]), static_cast<GLfloat>(v[1]), static_cast<GLfloat>(v[2]));
}

void Combine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out,
             void* data) {
  std::deque<GLdouble>& made = static_cast<Tessellation*>(data)->made;
  made.insert(made.end(), coords, coords + 3);
  *out = &made[made.size() - 3];
}

// Twice the signed area of the ring's projection on the xy plane.
double SignedArea(const std::vector<double>& xyz) {
  const size_t n = xyz.size() / 3;
  double area = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    area += xyz[3 * i] * xyz[3 * j + 1] - xyz[3 * j] * xyz[3 * i + 1];
  }
  return area;
}

}  // namespace

void FillRing(std::vector<double> xyz) {
  if (xyz.size() < 9) return;
  const double area = SignedArea(xyz);
  if (!(area != 0.0)) return;
  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return;
  Tessellation state;
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<kvp::gl::GluCallback>(&Begin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<kvp::gl::GluCallback>(&End));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<kvp::gl::GluCallback>(&Vertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<kvp::gl::GluCallback>(&Combine));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  // The normal on the ring's own side: the triangles turn as the ring does.
  gluTessNormal(tess, 0.0, 0.0, area > 0.0 ? 1.0 : -1.0);
  // The tessellator reads the vertices through these pointers until it ends.
  gluTessBeginPolygon(tess, &state);
  gluTessBeginContour(tess);
  for (size_t i = 0; i + 2 < xyz.size(); i += 3) gluTessVertex(tess, &xyz[i], &xyz[i]);
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}

}  // namespace KV::disp
