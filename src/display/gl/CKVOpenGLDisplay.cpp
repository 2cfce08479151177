/*
 * Draws map geometry, text and window-pixel markers with fixed-function OpenGL, while an embedded
 * GDI display keeps the window, device context, transform and array symbols. PutHWnd creates the
 * rendering context and so comes before the first frame. A frame then runs from InitDrawing, which
 * clears it and pushes the model matrix, through StartDrawing, the draw calls and FinishDrawing,
 * to UnInitDrawing, which swaps the buffers. StartDrawing can switch to an overlay mode in which
 * points, lines and Bezier curves go to GDI until FinishDrawing. Pixel drawing swaps in its own
 * projection and puts the old one back.
 */
#include "display/gl/CKVOpenGLDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/CKVDisplayTransform.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/gdi/KVPixelClip.h"
#include "display/gl/KVGLMarkers.h"
#include "display/gl/KVGLRingFill.h"
#include "foundation/resources/KVResourceManager.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/solid/CKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/tools/IKVBezierTool.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/gl/KVGL.h"
#include "platform/win/KVMessageBox.h"

namespace {

// The pixel format asked for: double-buffered RGBA in a window, 24 colour
// and 32 depth bits.
constexpr WORD kDescriptorSize = 40;
constexpr WORD kDescriptorVersion = 1;
constexpr DWORD kDescriptorFlags = 37;  // PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER
constexpr BYTE kColourBits = 24;
constexpr BYTE kDepthBits = 32;

// Ambient and diffuse add up to 1.0, so a face turned squarely to the light reaches its full
// colour while one turned away keeps at least 0.7 of it.
constexpr GLfloat kAmbient[4] = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr GLfloat kDiffuse[4] = {0.3f, 0.3f, 0.3f, 1.0f};
// The last component, 1, makes this a light at a position rather than one from a direction.
constexpr GLfloat kLightPosition[4] = {1000.0f, -400.0f, 400.0f, 1.0f};
constexpr GLfloat kClearAlpha = 0.5f;

constexpr double kPolygonDensify = 0.35;   // map units
constexpr double kStraightTolerance = 1e-6;
constexpr double kPixelsPerBezierPiece = 32.0;
constexpr double kBezierExtraPieces = 3.0;
// A segment never costs more evaluation steps than this, however far it is zoomed.
constexpr double kMaxBezierSteps = 4096.0;
constexpr double kCrossPixels = 4.0;       // half length of the type-4 cross of 3D points
constexpr double kConePixels = 10.0;       // length of the cone arrow of 3D points
constexpr double kDirectionScale = 10.0;   // length of the tool-direction lines
constexpr double kAxisPixels = 50.0;       // the coordinate axes, in pixels
constexpr long kIndicatorInset = 100;      // the axis indicator's anchor from the frame corner
constexpr double kIndicatorHeight = 1000.0;
constexpr int16_t kKeepColourFlag = 1000;  // a point flag that selects no colour
constexpr double kScreenDepth = 5000.0;    // depth range of BeginScreenDrawing
constexpr int32_t kLabelFontHeight = 20;
constexpr int32_t kFontWeight = 500;
constexpr DWORD kFontCharset = 134;        // GB2312_CHARSET
constexpr DWORD kFontPitch = 32;           // FF_SWISS
const char kFontFace[] = "Arial";
const char16_t kFontFaceW[] = u"Arial";

template <typename Handle>
Handle FromLong(long value) {
  return reinterpret_cast<Handle>(static_cast<intptr_t>(value));
}

// Red sits in the lowest byte, as in a COLORREF: 0x808000 gives red 0, green 128 and blue 128
// before scaling.
void SetColour(unsigned long c) {
  glColor3f(static_cast<GLfloat>(c & 255) * CKVOpenGLDisplay::kColourScale,
            static_cast<GLfloat>((c >> 8) & 255) * CKVOpenGLDisplay::kColourScale,
            static_cast<GLfloat>((c >> 16) & 255) * CKVOpenGLDisplay::kColourScale);
}

// Callers add the offset in double before the value is narrowed to float. For x = 5000000.25 and
// dx = -5000000 that keeps the 0.25, which a float of that size can no longer hold.
void Vertex(double x, double y, double z) {
  glVertex3f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z));
}

// The vertex colour a 3D point's flag selects; other flags keep the colour.
void SetFlagColour(int16_t flag) {
  switch (flag) {
    case 0: glColor3f(1.0f, 0.0f, 0.0f); break;
    case 1:
    case 6:
    case 8: glColor3f(0.0f, 0.0f, 1.0f); break;
    case 2: glColor3f(1.0f, 0.7921569f, 0.0f); break;
    case 3:
    case 5: glColor3f(0.0f, 1.0f, 1.0f); break;
    case 4: glColor3f(0.0f, 1.0f, 0.0f); break;
    case 7: glColor3f(249.0f / 255.0f, 215.0f / 255.0f, 231.0f / 255.0f); break;
    default: break;
  }
}

// Each projection load of the transform, onto whatever context is current.
void LoadProjection(const KVGLProjection& p, void* /*display*/) {
  // The transform can change while no context is current, and GL calls would then have nothing to
  // act on.
  if (kvp::wglGetCurrentContext() == nullptr) return;
  glViewport(p.viewport[0], p.viewport[1], p.viewport[2], p.viewport[3]);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(p.ortho[0], p.ortho[1], p.ortho[2], p.ortho[3], p.ortho[4], p.ortho[5]);
  // Model-view is left as the current mode, because the matrix calls elsewhere in this class act
  // on whichever mode is in force.
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(p.modelView);
}

// Finds the two layouts that surely trace a straight line: both handles lying on their own end
// points, or the points running c0, c1, c0, c1. The tolerance applies per axis. Handles that are
// merely in line with the ends are not recognised, and such a segment takes the general path.
bool IsStraight(const KVGe3DPoint (&c)[4]) {
  auto same = [](const KVGe3DPoint& a, const KVGe3DPoint& b) {
    return std::fabs(a.x - b.x) <= kStraightTolerance && std::fabs(a.y - b.y) <= kStraightTolerance &&
           std::fabs(a.z - b.z) <= kStraightTolerance;
  };
  return (same(c[1], c[0]) && same(c[3], c[2])) || (same(c[2], c[0]) && same(c[3], c[1]));
}

// The viewport as x, y, width, height.
struct Viewport {
  GLint v[4] = {0, 0, 0, 0};
  Viewport() { glGetIntegerv(GL_VIEWPORT, v); }
};

}  // namespace

CKVOpenGLDisplay::CKVOpenGLDisplay() {
  gdi_.GetDisplayTransform()->GetImpl()->SetProjectionLoader(&LoadProjection, this);
}

// The display made its rendering context and is its only user.
CKVOpenGLDisplay::~CKVOpenGLDisplay() {
  // Clears the callback so that the transform keeps no pointer to a display that is going away.
  gdi_.GetDisplayTransform()->GetImpl()->SetProjectionLoader(nullptr, nullptr);
  if (context_ != nullptr) kvp::wglDeleteContext(context_);
}

HDC CKVOpenGLDisplay::CurrentDC() const { return FromLong<HDC>(gdi_.GethDC()); }

// A zero handle is ignored and the earlier window stays. The rendering context is made once and
// reused for later windows. The device context is borrowed for the set-up alone, so both ways out
// after GetDC release it.
void CKVOpenGLDisplay::PutHWnd(long hwnd) {
  if (hwnd == 0) return;
  gdi_.PutHWnd(hwnd);
  const HWND window = FromLong<HWND>(hwnd);
  HDC dc = kvp::GetDC(window);
  if (context_ == nullptr) {
    kvp::PIXELFORMATDESCRIPTOR pfd;
    pfd.nSize = kDescriptorSize;
    pfd.nVersion = kDescriptorVersion;
    pfd.dwFlags = kDescriptorFlags;
    pfd.iPixelType = kvp::PFD_TYPE_RGBA;
    pfd.cColorBits = kColourBits;
    pfd.cDepthBits = kDepthBits;
    const int32_t format = kvp::ChoosePixelFormat(dc, &pfd);
    // On failure context_ stays null: InitDrawing then returns early, and a later PutHWnd tries
    // again.
    if (format == 0) {
      KVResourceManager& resources = KV::GetResourceManager();
      kvp::MessageBox(nullptr, resources.GetResourceString(kInitFailedText),
                      resources.GetResourceString(kMessageCaption), MB_ICONEXCLAMATION);
      kvp::ReleaseDC(window, dc);
      return;
    }
    // The pixel format must be set first, since wglCreateContext builds a context to match the
    // format of the device context.
    kvp::SetPixelFormat(dc, format, &pfd);
    context_ = kvp::wglCreateContext(dc);
  }
  kvp::wglMakeCurrent(dc, context_);
  kvp::ReleaseDC(window, dc);
}

void CKVOpenGLDisplay::InitDrawing(unsigned long background) {
  // Without a context none becomes current, and the frame draws nothing.
  kvp::wglMakeCurrent(CurrentDC(), context_);
  if (context_ == nullptr) return;
  // Outlines that run counter-clockwise in the window are front faces; with culling on, filled
  // shapes wound the other way disappear.
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  // Lighting is the resting state of a frame. Text and screen-polyline code turns it off for its
  // own drawing and back on afterwards.
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glLightfv(GL_LIGHT0, GL_AMBIENT, kAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kDiffuse);
  glEnable(GL_LIGHT0);
  // Given while the model-view matrix is still the one of the last projection load.
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  // With colour material on, glColor3f also sets the material of lit faces, so SetColour works the
  // same with lighting on or off.
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glClearColor(static_cast<GLfloat>(background & 255) * kColourScale,
               static_cast<GLfloat>((background >> 8) & 255) * kColourScale,
               static_cast<GLfloat>((background >> 16) & 255) * kColourScale, kClearAlpha);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  // Replaces the model-view matrix of the last projection load, so that the level pushed next
  // holds the transform's model matrix alone and popping it leaves the identity.
  double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glLoadMatrixd(identity);
  // Popped by the view at the end of its frame.
  glPushMatrix();
  double model[16];
  gdi_.GetDisplayTransform()->GetTransformMatrix(model);
  glMultMatrixd(model);
  glColor3f(0.0f, 0.0f, 0.0f);
}

// The frame was drawn into the back buffer and becomes visible here.
void CKVOpenGLDisplay::UnInitDrawing() { kvp::SwapBuffers(CurrentDC()); }

// A null symbol changes nothing, so the previous symbol and mode stay in force. The overlay value
// is tested before the handle is stored, and a handle of zero or below keeps the device context
// set earlier. Width, size and colour are set here once and then hold for the draw calls that do
// not set their own.
void CKVOpenGLDisplay::StartDrawing(long hdc, IKVSymbol* symbol) {
  if (symbol == nullptr) return;
  current_ = symbol;
  if (hdc == IKVDisplay::kGdiOverlayDC) {
    overlay_ = true;
    gdi_.StartDrawing(hdc, symbol);
    return;
  }
  if (hdc > 0) gdi_.PuthDC(hdc);
  glPointSize(symbol->GetPointSize());
  glLineWidth(symbol->GetLineWidth());
  SetColour(symbol->GetColor());
}

void CKVOpenGLDisplay::FinishDrawing() {
  // Only an overlay pass started the GDI display, so only then is it finished.
  if (overlay_) gdi_.FinishDrawing();
  overlay_ = false;
}

// Markers are built in window pixels, so their shape does not turn or stretch with the model. The
// point is taken to its pixel first, and ScreenMarker then returns the strokes around that pixel.
void CKVOpenGLDisplay::DrawPoint(KVGePoint* point, double dx, double dy, double dz) {
  if (point == nullptr) return;
  if (overlay_) {
    gdi_.DrawPoint(point, dx, dy, dz);
    return;
  }
  if (current_ == nullptr) return;
  IKVDisplayTransform* transform = gdi_.GetDisplayTransform();
  const double size = current_->GetIsRefrenceScale()
                          ? transform->ToPoints(current_->GetPointSize())
                          : static_cast<double>(current_->GetPointSize());
  // Whole pixels only: 7.9 becomes 7, and an infinite or NaN size becomes 0.
  const double s = std::isfinite(size) ? std::trunc(size) : 0.0;
  KVGe3DPoint p(point->x + dx, point->y + dy, dz);
  // ScreenPolyline loads an identity model-view matrix, so the model transform has to be applied
  // to the point here.
  transform->Transform3DPoint(&p, 1);
  double sx = 0, sy = 0;
  transform->FromMapPoint(p.x, p.y, p.z, sx, sy);
  for (const KV::disp::KVScreenStroke& stroke :
       KV::disp::ScreenMarker(current_->GetPointType(), sx, sy, s, current_->GetAngle()))
    ScreenPolyline(stroke.pixels, stroke.filled);
}

void CKVOpenGLDisplay::DrawPolyline(IKVGePolyline* polyline, double dx, double dy, double dz) {
  if (polyline == nullptr) return;
  const std::vector<KVGePoint>& vertices = polyline->GetImpl()->Points();
  if (vertices.empty()) return;
  if (overlay_) {
    gdi_.DrawPolyline(polyline, dx, dy, dz);
    return;
  }
  LineStrip(vertices.data(), vertices.size(), dx, dy, dz);
}

// Puts the whole strip at height dz in the colour already in force. The strip is open, so a closed
// outline must repeat its first point.
void CKVOpenGLDisplay::LineStrip(const KVGePoint* points, size_t count, double dx, double dy,
                                 double dz) {
  glBegin(GL_LINE_STRIP);
  for (size_t i = 0; i < count; ++i) Vertex(points[i].x + dx, points[i].y + dy, dz);
  glEnd();
}

void CKVOpenGLDisplay::DrawBezier(IKVGeBezier* bezier, double dx, double dy, double dz) {
  if (bezier == nullptr) return;
  const std::vector<KVGePoint>& points = bezier->GetImpl()->Points();
  if (points.size() < 4) return;
  scratch_.resize(points.size());
  // Flat points get z = 0, so that flat and 3D curves share BezierChain. scratch_ is shared as
  // well, and its content holds only until the next curve.
  for (size_t i = 0; i < points.size(); ++i) scratch_[i] = KVGe3DPoint(points[i].x, points[i].y, 0);
  BezierChain(scratch_, dx, dy, dz, false);
}

void CKVOpenGLDisplay::Draw3DBezier(IKVGe3DBezier* bezier, double dx, double dy, double dz) {
  if (bezier == nullptr) return;
  const long n = bezier->GetCount();
  if (n < 4) return;
  scratch_.resize(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) scratch_[static_cast<size_t>(i)] = bezier->GetAt(i);
  BezierChain(scratch_, dx, dy, dz, true);
}

void CKVOpenGLDisplay::BezierChain(const std::vector<KVGe3DPoint>& points, double dx, double dy,
                                   double dz, bool withDepth) {
  if (overlay_) {
    OverlayBezier(points, dx, dy, dz);
    return;
  }
  // Neighbouring segments share an end point, hence the step of 3: 7 points give segments 0-3 and
  // 3-6. Points left over that do not complete a segment are ignored. Adding 3 to i, rather than
  // subtracting from the size, avoids unsigned wrap-around on short input.
  for (size_t i = 0; i + 3 < points.size(); i += 3) {
    const KVGe3DPoint c[4] = {points[i], points[i + 1], points[i + 2], points[i + 3]};
    BezierSegment(c, dx, dy, dz, withDepth);
  }
}

// Cuts one cubic into straight pieces with a GL evaluator, choosing their number from the size of
// the control points' box on screen. A straight segment skips this and becomes a single line.
void CKVOpenGLDisplay::BezierSegment(const KVGe3DPoint (&c)[4], double dx, double dy, double dz,
                                     bool withDepth) {
  if (IsStraight(c)) {
    glBegin(GL_LINE_STRIP);
    Vertex(c[0].x + dx, c[0].y + dy, c[0].z + dz);
    Vertex(c[3].x + dx, c[3].y + dy, c[3].z + dz);
    glEnd();
    return;
  }
  GLfloat control[12];
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (int k = 0; k < 4; ++k) {
    const double v[3] = {c[k].x + dx, c[k].y + dy, c[k].z + dz};
    for (int a = 0; a < 3; ++a) {
      control[3 * k + a] = static_cast<GLfloat>(v[a]);
      lo[a] = std::min(lo[a], v[a]);
      hi[a] = std::max(hi[a], v[a]);
    }
  }
  // Resolution is map units per pixel, so this allows one piece for every 32 pixels of box width
  // plus height, with 3 more added. At resolution 0.5 a box of 80 by 48 units gives 128 / 16 + 3 =
  // 11 pieces. Depth counts for 3D curves only.
  const double step = 1.0 / (kPixelsPerBezierPiece * gdi_.GetDisplayTransform()->GetResolution());
  const double extent = (hi[0] - lo[0]) + (hi[1] - lo[1]) + (withDepth ? hi[2] - lo[2] : 0.0);
  // A zero resolution makes this infinite or NaN. Both fail the range test below and get the
  // maximum, so the cast to GLint stays defined.
  const double pieces = std::trunc(extent * step + kBezierExtraPieces);
  // Far zoomed in, a segment is cut into at most kMaxBezierSteps pieces.
  const GLint m = pieces >= 1.0 && pieces <= kMaxBezierSteps ? static_cast<GLint>(pieces)
                                                             : static_cast<GLint>(kMaxBezierSteps);
  // The parameter runs from 0 to m instead of 0 to 1, so whole numbers step along the curve and i
  // = 0 and i = m land on its end points. The 3 is the stride in floats, the 4 the number of
  // control points.
  glMap1f(GL_MAP1_VERTEX_3, 0.0f, static_cast<GLfloat>(m), 3, 4, control);
  glEnable(GL_MAP1_VERTEX_3);
  glBegin(GL_LINE_STRIP);
  for (GLint i = 0; i <= m; ++i) glEvalCoord1f(static_cast<GLfloat>(i));
  glEnd();
  glDisable(GL_MAP1_VERTEX_3);
}

// Leaves the flattening of curves to GDI and draws straight into the current device context with
// the pen selected there.
void CKVOpenGLDisplay::OverlayBezier(const std::vector<KVGe3DPoint>& points, double dx, double dy,
                                     double dz) {
  IKVDisplayTransform* transform = gdi_.GetDisplayTransform();
  const HDC hdc = CurrentDC();
  auto pixel = [&](const KVGe3DPoint& p) {
    double sx = 0, sy = 0;
    transform->FromMapPoint(p.x + dx, p.y + dy, p.z + dz, sx, sy);
    // TruncPoint saturates, so a point far off the window does not overflow the 32-bit pixel.
    return KV::disp::TruncPoint(sx, sy);
  };
  for (size_t i = 0; i + 3 < points.size(); i += 3) {
    const KVGe3DPoint c[4] = {points[i], points[i + 1], points[i + 2], points[i + 3]};
    if (IsStraight(c)) {
      const POINT a = pixel(c[0]), b = pixel(c[3]);
      kvp::MoveToEx(hdc, a.x, a.y, nullptr);
      kvp::LineTo(hdc, b.x, b.y);
    } else {
      // PolyBezier takes its start from the first of the four points and does not use the position
      // that MoveToEx sets, so straight and curved segments can follow one another freely.
      const POINT segment[4] = {pixel(c[0]), pixel(c[1]), pixel(c[2]), pixel(c[3])};
      kvp::PolyBezier(hdc, segment, 4);
    }
  }
}

void CKVOpenGLDisplay::DrawCircArc(IKVGeCircArc* arc, double dx, double dy, double dz) {
  if (arc == nullptr) return;
  // The converted chain belongs to this method and is released after drawing. Going through
  // DrawBezier also gives arcs the overlay path.
  IKVGeBezier* chain = IKVBezierTool::ConvertCircleArc2Bezier(arc);
  if (chain == nullptr) return;
  DrawBezier(chain, dx, dy, dz);
  chain->Release();
}

void CKVOpenGLDisplay::DrawBound(IKVBound* box, double dx, double dy, double dz) {
  if (box == nullptr) return;
  double xmin, xmax, ymin, ymax;
  box->Get(xmin, xmax, ymin, ymax);
  // Five points, the first repeated, because a line strip does not close itself. The x and y
  // offsets are already in them, so DrawPolyline is given zeros and dz alone.
  IKVGePolyline outline;
  outline.Add(KVGePoint(xmin + dx, ymin + dy));
  outline.Add(KVGePoint(xmax + dx, ymin + dy));
  outline.Add(KVGePoint(xmax + dx, ymax + dy));
  outline.Add(KVGePoint(xmin + dx, ymax + dy));
  outline.Add(KVGePoint(xmin + dx, ymin + dy));
  DrawPolyline(&outline, 0, 0, dz);
}

void CKVOpenGLDisplay::DrawPolygon(IKVGeCurve** curves, long count, double dx, double dy,
                                   double dz) {
  // A null first curve draws nothing at all, whereas a null later on is merely skipped.
  if (curves == nullptr || count < 1 || curves[0] == nullptr) return;
  // Each ring is filled on its own; rings are not combined into holes.
  for (long i = 0; i < count; ++i) {
    if (curves[i] == nullptr) continue;
    IKVGePolyline* ring = curves[i]->Densify(kPolygonDensify, true);
    if (ring == nullptr) continue;
    const std::vector<KVGePoint>& vertices = ring->GetImpl()->Points();
    std::vector<double> xyz;
    xyz.reserve(vertices.size() * 3);
    // The vertices are a reference into the ring, so they are copied, offset included, before the
    // ring is released.
    for (const KVGePoint& v : vertices) xyz.insert(xyz.end(), {v.x + dx, v.y + dy, dz});
    ring->Release();
    // A concave ring fills as its outline says, not as a convex fan.
    KV::disp::FillRing(std::move(xyz));
  }
}

void CKVOpenGLDisplay::DrawPixel(KVGePoint pixel, unsigned long colour) {
  const Viewport view;
  const double h = gdi_.GetDisplayTransform()->GetOpenGLViewHeight();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Bottom and top are exchanged so that y grows downward as in the window. With a viewport of 0,
  // 0, 800, 600 and a view height of 600, bottom is 600 and top 0, which puts pixel (0, 0) in the
  // upper left corner.
  glOrtho(view.v[0], view.v[2], h - view.v[1], h - view.v[1] - view.v[3], -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  // Window pixels do not go through the model matrix.
  glPushMatrix();
  glLoadIdentity();
  SetColour(colour);
  glBegin(GL_POINTS);
  Vertex(pixel.x, pixel.y, 0.0);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void CKVOpenGLDisplay::DrawTextA(const char* text, KVGe3DPoint position, float height,
                                 unsigned long colour, int /*flags*/) {
  if (text == nullptr) return;
  // wglUseFontBitmapsA reads the font selected into a device context, so the font goes into that
  // of the current rendering context. A height of 0 keeps the font already selected there.
  const HDC dc = kvp::wglGetCurrentDC();
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
  if (height != 0.0f) {
    font = kvp::CreateFontA(KV::disp::TruncPixel(height), 0, 0, 0, kFontWeight, 0, 0, 0,
                            kFontCharset, 0, 0, 0, kFontPitch, kFontFace);
    previous = kvp::SelectObject(dc, font);
  }
  // glRasterPos3f stores the colour in force when it is called, after lighting if that is on.
  // Lighting must therefore go off and the colour be set before the position.
  glDisable(GL_LIGHTING);
  SetColour(colour);
  glPushMatrix();
  glRasterPos3f(static_cast<GLfloat>(position.x), static_cast<GLfloat>(position.y),
                static_cast<GLfloat>(position.z));
  // One list serves the whole text: it is rebuilt for each character and run at once. Running it
  // moves the raster position on by the character's width, which places the next one.
  const GLuint list = glGenLists(1);
  for (const char* c = text; *c != '\0'; ++c) {
    // Bytes from 0x80 up arrive as negative characters and draw nothing.
    const DWORD character = static_cast<DWORD>(static_cast<long>(static_cast<signed char>(*c)));
    if (kvp::wglUseFontBitmapsA(dc, character, 1, list)) glCallList(list);
  }
  glDeleteLists(list, 1);
  glPopMatrix();
  glEnable(GL_LIGHTING);
  if (font != nullptr) {
    // The old font goes back first, since a font should not be deleted while it is selected.
    kvp::SelectObject(dc, previous);
    kvp::DeleteObject(font);
  }
}

void CKVOpenGLDisplay::DrawFillRect(IKVBound* rectangle, double z, unsigned long colour) {
  if (rectangle == nullptr) return;
  double xmin, xmax, ymin, ymax;
  rectangle->Get(xmin, xmax, ymin, ymax);
  SetColour(colour);
  // The corners run counter-clockwise seen from above, as in (0,0), (4,0), (4,3), (0,3), so
  // back-face culling keeps the rectangle. That relies on the bound having xmin below xmax and
  // ymin below ymax.
  glBegin(GL_POLYGON);
  Vertex(xmin, ymin, z);
  Vertex(xmax, ymin, z);
  Vertex(xmax, ymax, z);
  Vertex(xmin, ymax, z);
  glEnd();
}

void CKVOpenGLDisplay::DrawScreenPolyline(IKVGePolyline* polyline, bool filled) {
  if (polyline == nullptr) return;
  ScreenPolyline(polyline->GetImpl()->Points(), filled);
}

// Draws over the scene in window pixels by replacing both matrices and restoring them afterwards.
// The projection puts y = 0 at the top: a viewport of 0, 0, 800, 600 gives bottom 600 and top 0.
void CKVOpenGLDisplay::ScreenPolyline(const std::vector<KVGePoint>& pixels, bool filled) {
  if (pixels.empty()) return;
  const Viewport view;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(view.v[0], view.v[2], view.v[3], view.v[1], -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  // Window pixels do not go through the model matrix.
  glPushMatrix();
  glLoadIdentity();
  // These shapes carry no normals, so lighting would shade them by whichever normal was set last.
  glDisable(GL_LIGHTING);
  if (filled) {
    std::vector<double> xyz;
    xyz.reserve(pixels.size() * 3);
    for (const KVGePoint& p : pixels) xyz.insert(xyz.end(), {p.x, p.y, 0.0});
    KV::disp::FillRing(std::move(xyz));
  } else {
    LineStrip(pixels.data(), pixels.size(), 0, 0, 0);
  }
  glEnable(GL_LIGHTING);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void CKVOpenGLDisplay::DrawTriangleGrid(KVGeTriangleGrid* facets, long count, double dx,
                                        double dy, double dz) {
  if (facets == nullptr) return;
  glBegin(GL_TRIANGLES);
  if (current_ != nullptr) SetColour(current_->GetColor());
  for (long i = 0; i < count; ++i) {
    // The fourth point of a facet is its normal, shared by the three corners. It is a direction,
    // so the offset is not added to it, and its length should be 1 because InitDrawing does not
    // turn on normalising.
    const KVGe3DPoint* p = facets[i].pt;
    glNormal3f(static_cast<GLfloat>(p[3].x), static_cast<GLfloat>(p[3].y),
               static_cast<GLfloat>(p[3].z));
    for (int k = 0; k < 3; ++k) Vertex(p[k].x + dx, p[k].y + dy, p[k].z + dz);
  }
  glEnd();
}

void CKVOpenGLDisplay::Draw3DPolyline(IKVGe3DPolyline* polyline, double dx, double dy,
                                      double dz) {
  if (polyline == nullptr) return;
  std::vector<KVGe3DPoint>& points = polyline->GetImpl()->List().Points();
  Draw3DPointArray(points.data(), static_cast<long>(points.size()), dx, dy, dz);
}

// The flag colours replace the symbol's colour vertex by vertex, and the last one stays in force
// afterwards. Under GL's default smooth shading, a segment between two different flags blends from
// one colour to the other. A null array gives an empty strip.
void CKVOpenGLDisplay::Draw3DPointArray(KVGe3DPoint* points, long count, double dx, double dy,
                                        double dz) {
  glBegin(GL_LINE_STRIP);
  for (long i = 0; points != nullptr && i < count; ++i) {
    SetFlagColour(points[i].flag);
    Vertex(points[i].x + dx, points[i].y + dy, points[i].z + dz);
  }
  glEnd();
}

// The first three values of a point are its position, the last three its tool direction. The path
// keeps the colour in force; the direction lines are yellow, and that colour remains set
// afterwards.
void CKVOpenGLDisplay::Draw3DToolPath(KVGe6DPoint* points, long count, bool showDirection,
                                      double dx, double dy, double dz) {
  if (points == nullptr) return;
  glBegin(GL_LINE_STRIP);
  for (long i = 0; i < count; ++i) Vertex(points[i].v[0] + dx, points[i].v[1] + dy, points[i].v[2] + dz);
  glEnd();
  if (!showDirection) return;
  glColor3f(1.0f, 1.0f, 0.0f);
  glBegin(GL_LINES);
  for (long i = 0; i < count; ++i) {
    const double* v = points[i].v;
    // The line is 10 times the direction vector: from (5, 5, 0) with direction (0, 0, 1) it ends
    // at (5, 5, 10).
    Vertex(v[0] + dx, v[1] + dy, v[2] + dz);
    Vertex(v[0] + dx + kDirectionScale * v[3], v[1] + dy + kDirectionScale * v[4],
           v[2] + dz + kDirectionScale * v[5]);
  }
  glEnd();
}

void CKVOpenGLDisplay::Draw3DPoint(KVGe3DPoint* point, double dx, double dy, double dz) {
  if (point == nullptr) return;
  if (overlay_) {
    KVGePoint flat(point->x, point->y);
    gdi_.DrawPoint(&flat, dx, dy, dz);
    return;
  }
  if (current_ == nullptr) return;
  // Multiplying a pixel length by this gives map units, so crosses and cones keep their size on
  // screen: at 0.5 the cross arm of 4 pixels is 2 units long.
  const double resolution = gdi_.GetDisplayTransform()->GetResolution();
  const double x = point->x + dx, y = point->y + dy, z = point->z + dz;
  switch (current_->GetPointType()) {
    case IKVSymbol::KVPOINTSQUARE:
    case IKVSymbol::KVPOINTFILLSQUARE:
    case IKVSymbol::KVPOINTFILLCIRCLE:
    case IKVSymbol::KVPOINTTRIANGLE:
      glBegin(GL_POINTS);
      Vertex(x, y, z);
      glEnd();
      break;
    case IKVSymbol::KVPOINTCROSS: {
      // Red strokes whose first ends stand 4 pixels high, the second on the ground.
      const double h = kCrossPixels * resolution;
      KVGe3DPoint along[2] = {KVGe3DPoint(x - h, y, h), KVGe3DPoint(x + h, y, 0)};
      KVGe3DPoint across[2] = {KVGe3DPoint(x, y - h, h), KVGe3DPoint(x, y + h, 0)};
      // The offset in x and y is already in the end points, so only dz is passed.
      Draw3DPointArray(along, 2, 0, 0, dz);
      Draw3DPointArray(across, 2, 0, 0, dz);
      break;
    }
    case IKVSymbol::KVPOINTARROW: {
      double m[16];
      KV::disp::ArrowMatrix(*point, current_->Get3DDirect(), m);
      // The cone is built at the point without its offset, which is added when drawing. Taking 3
      // points per facet leaves out the fourth, which DrawTriangleGrid reads as a normal.
      std::vector<KVGeTriangleGrid> facets =
          KV::disp::BuildArrowCone(*point, kConePixels * resolution, m);
      for (KVGeTriangleGrid& facet : facets) Draw3DPointArray(facet.pt, 3, dx, dy, dz);
      break;
    }
    case IKVSymbol::KVPOINTARROW2:
      glPointSize(current_->GetPointSize());
      glBegin(GL_POINTS);
      Vertex(x, y, z);
      glEnd();
      break;
    default:
      break;
  }
}

// The matrix is column by column: the origin in elements 12 to 14, the axes in 0 to 2, 4 to 6 and
// 8 to 10. With unit axes, origin (5, 0, 0) and length 10, the x axis ends at (15, 0, 0). The sign
// of the length is a switch: -10 draws the same axes without labels.
void CKVOpenGLDisplay::Draw3DMatrix(double matrix[16], double length) {
  if (matrix == nullptr) return;
  const double l = std::fabs(length);
  const double* m = matrix;
  const double o[3] = {m[12], m[13], m[14]};
  const double ends[3][3] = {{o[0] + l * m[0], o[1] + l * m[1], o[2] + l * m[2]},
                             {o[0] + l * m[4], o[1] + l * m[5], o[2] + l * m[6]},
                             {o[0] + l * m[8], o[1] + l * m[9], o[2] + l * m[10]}};
  const GLfloat colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  for (int a = 0; a < 3; ++a) {
    glColor3fv(colours[a]);
    Vertex(o[0], o[1], o[2]);
    Vertex(ends[a][0], ends[a][1], ends[a][2]);
  }
  glEnd();
  if (length < 0) return;
  const char16_t labels[3] = {u'x', u'y', u'z'};
  for (int a = 0; a < 3; ++a)
    DrawLabelText(&labels[a], 1, static_cast<float>(ends[a][0]), static_cast<float>(ends[a][1]),
                  static_cast<float>(ends[a][2]), colours[a][0], colours[a][1], colours[a][2]);
}

// Pushes and pops by the caller must balance. They reach the model-view stack because the routines
// here that change the matrix mode set it back to GL_MODELVIEW.
void CKVOpenGLDisplay::KVPushMatrix() { glPushMatrix(); }
void CKVOpenGLDisplay::KVPopMatrix() { glPopMatrix(); }
void CKVOpenGLDisplay::KVMultMatrixf(double matrix[16]) {
  if (matrix != nullptr) glMultMatrixd(matrix);
}

// A clip box is accepted but has no effect on GL drawing.
void CKVOpenGLDisplay::SelectClipRgn(IKVBound* /*pixels*/) {}
// Window, device context, transform and symbols live in the GDI display alone, so GL and overlay
// drawing work from the same state.
long CKVOpenGLDisplay::GetHWnd() { return gdi_.GetHWnd(); }
long CKVOpenGLDisplay::GethDC() { return gdi_.GethDC(); }
void CKVOpenGLDisplay::PuthDC(long hdc) { gdi_.PuthDC(hdc); }
long CKVOpenGLDisplay::GetWndDC() { return gdi_.GetWndDC(); }
void CKVOpenGLDisplay::ReleaseWndDC(long hdc) { gdi_.ReleaseWndDC(hdc); }
IKVDisplayTransform* CKVOpenGLDisplay::GetDisplayTransform() { return gdi_.GetDisplayTransform(); }
IKVSymbol* CKVOpenGLDisplay::GetSimpleArraySymbol() { return gdi_.GetSimpleArraySymbol(); }
IKVSymbol* CKVOpenGLDisplay::GetTechnicPathSymbol() { return gdi_.GetTechnicPathSymbol(); }
bool CKVOpenGLDisplay::IsIntersectBound(IKVBound* box) { return gdi_.IsIntersectBound(box); }

void CKVOpenGLDisplay::DrawCoordinateAxes(float resolution) {
  // A resolution of 0.5 gives axes 25 map units long, which is 50 pixels on screen.
  const double l = static_cast<double>(resolution) * kAxisPixels;
  const GLfloat colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const char16_t labels[3] = {u'x', u'y', u'z'};
  glPushMatrix();
  glLineWidth(1.0f);
  for (int a = 0; a < 3; ++a) {
    const double end[3] = {a == 0 ? l : 0.0, a == 1 ? l : 0.0, a == 2 ? l : 0.0};
    glColor3fv(colours[a]);
    // Begun and ended once per axis, because the label sets a raster position and builds a list,
    // which GL does not allow between glBegin and glEnd.
    glBegin(GL_LINES);
    Vertex(0, 0, 0);
    Vertex(end[0], end[1], end[2]);
    glEnd();
    DrawLabelText(&labels[a], 1, static_cast<float>(end[0]), static_cast<float>(end[1]),
                  static_cast<float>(end[2]), colours[a][0], colours[a][1], colours[a][2]);
  }
  glPopMatrix();
}

// Shows how the model is turned, at a fixed place near the lower left corner of the frame. The
// origin and the three axis tips go through the transform, and subtracting the transformed origin
// removes the shift and leaves the directions.
void CKVOpenGLDisplay::DrawAxisIndicator(float length) {
  const double l = length;
  KVGe3DPoint p[4] = {KVGe3DPoint(0, 0, 0), KVGe3DPoint(l, 0, 0), KVGe3DPoint(0, l, 0),
                      KVGe3DPoint(0, 0, l)};
  IKVDisplayTransform* transform = gdi_.GetDisplayTransform();
  transform->Transform3DPoint(p, 4);
  long left, right, top, bottom;
  transform->GetFrame(left, right, top, bottom);
  const double ax = static_cast<double>(left + kIndicatorInset);
  const double ay = static_cast<double>(bottom - kIndicatorInset);
  const GLfloat colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const char16_t labels[3] = {u'x', u'y', u'z'};
  BeginScreenDrawing();
  for (int a = 0; a < 3; ++a) {
    const KVGe3DPoint& e = p[a + 1];
    // The y difference is reversed because window y grows downward. With the frame's left at 0 and
    // bottom at 600 the anchor is (100, 500), and a tip 40 above the origin ends at y = 460.
    KVGe3DPoint line[2] = {KVGe3DPoint(ax, ay, kIndicatorHeight),
                           KVGe3DPoint(ax + (e.x - p[0].x), ay + (p[0].y - e.y), kIndicatorHeight)};
    // Without this flag Draw3DPointArray could replace the axis colour set on the next line.
    line[0].flag = line[1].flag = kKeepColourFlag;
    glColor3fv(colours[a]);
    Draw3DPointArray(line, 2, 0, 0, 0);
    DrawLabelText(&labels[a], 1, static_cast<float>(line[1].x), static_cast<float>(line[1].y),
                  static_cast<float>(line[1].z), colours[a][0], colours[a][1], colours[a][2]);
  }
  EndScreenDrawing();
}

// Takes an explicit count, since callers pass the address of a single character with no
// terminator. As in DrawTextA, the colour is set and lighting turned off before the raster
// position, which stores the colour.
void CKVOpenGLDisplay::DrawLabelText(const char16_t* text, long count, float x, float y, float z,
                                     float red, float green, float blue) {
  if (text == nullptr) return;
  glPushMatrix();
  glColor3f(red, green, blue);
  glDisable(GL_LIGHTING);
  glRasterPos3f(x, y, z);
  const HDC dc = kvp::wglGetCurrentDC();
  HFONT font = kvp::CreateFontW(kLabelFontHeight, 0, 0, 0, kFontWeight, 0, 0, 0, kFontCharset, 0,
                                0, 0, kFontPitch, kFontFaceW);
  HGDIOBJ previous = kvp::SelectObject(dc, font);
  const GLuint list = glGenLists(1);
  for (long i = 0; i < count; ++i)
    if (kvp::wglUseFontBitmapsW(dc, text[i], 1, list)) glCallList(list);
  glDeleteLists(list, 1);
  // The font is made for this call, so it is deselected and then deleted to keep GDI handles from
  // piling up.
  kvp::SelectObject(dc, previous);
  kvp::DeleteObject(font);
  glEnable(GL_LIGHTING);
  glPopMatrix();
}

// Leaves a pushed projection and lighting off, so a matching EndScreenDrawing must follow. The
// depth range of 5000 either way leaves room for shapes at kIndicatorHeight. The model-view matrix
// is not replaced and still applies to what is drawn.
void CKVOpenGLDisplay::BeginScreenDrawing() {
  const Viewport view;
  const double h = gdi_.GetDisplayTransform()->GetOpenGLViewHeight();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(view.v[0], view.v[2], h - view.v[1], h - view.v[1] - view.v[3], -kScreenDepth,
          kScreenDepth);
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_LIGHTING);
}

// Pops the projection that BeginScreenDrawing pushed; called without it, this would take a level
// that belongs to someone else.
void CKVOpenGLDisplay::EndScreenDrawing() {
  glEnable(GL_LIGHTING);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
