// kvhost render FILE OUT.png [--opengl] [--size WxH]: a document drawn
// through its view, over the 2D machine view of a table that holds it, into a
// window whose picture is written as PNG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kvcore.h"
#include "kvhost_document.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

constexpr long kDefaultWidth = 800;
constexpr long kDefaultHeight = 600;
constexpr long kGrid = 50;
// Room around the table for the coordinate labels, as a share of its size.
constexpr double kMargin = 0.06;

struct Options {
  const char* in = nullptr;
  const char* out = nullptr;
  bool openGL = false;
  long width = kDefaultWidth;
  long height = kDefaultHeight;
};

bool ParseSize(const char* text, long& width, long& height) {
  char* end = nullptr;
  width = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* second = end + 1;
  height = std::strtol(second, &end, 10);
  return end != second && *end == '\0' && width > 0 && height > 0;
}

bool Parse(int argc, char** argv, Options& options) {
  options.in = argv[0];
  options.out = argv[1];
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--opengl") == 0) {
      options.openGL = true;
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      if (!ParseSize(argv[++i], options.width, options.height)) return false;
    } else {
      return false;
    }
  }
  return true;
}

long Floor(double v) { return static_cast<long>(std::floor(v / kGrid)) * kGrid; }
long Ceil(double v) { return static_cast<long>(std::ceil(v / kGrid)) * kGrid; }

// The default table, grown in whole grid cells to hold the drawing and its copies.
void FitTable(IKVDatabase* database, IKVShow2DMachine* machine) {
  long xmin = 0, xmax = 1000, ymin = 0, ymax = 600;
  if (IKVBound* box = database->GetArrayBound()) {
    xmin = std::min(xmin, Floor(box->GetXMin()));
    ymin = std::min(ymin, Floor(box->GetYMin()));
    xmax = std::max(xmax, Ceil(box->GetXMax()));
    ymax = std::max(ymax, Ceil(box->GetYMax()));
    box->Release();
  }
  machine->SetMachineBound(xmin, xmax, ymin, ymax, -100, 100);
}

int Run(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return kBadUsage;
  DocumentSession session(options.openGL);
  if (!session.Open(options.in)) return 1;
  const long window = KV::CreateHostWindow(options.width, options.height);
  if (window == 0) {
    std::fprintf(stderr, "kvhost: cannot make a %ldx%ld window\n", options.width, options.height);
    return 1;
  }
  IKVView* view = session.Document()->GetView();
  auto* machine = new IKVShow2DMachine;
  FitTable(session.Document()->GetDatabase(), machine);
  view->SetShowMachine(machine);
  IKVDisplay* display = view->GetDisplay();
  display->PutHWnd(window);
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  transform->SetFrame(0, options.width, 0, options.height);
  // The OpenGL viewport and the window-pixel drawing count rows from the window's height.
  transform->SetOpenGLViewHeight(options.height);
  long xmin, xmax, ymin, ymax, zmin, zmax;
  machine->GetMachineBound(xmin, xmax, ymin, ymax, zmin, zmax);
  const double mx = kMargin * static_cast<double>(xmax - xmin);
  const double my = kMargin * static_cast<double>(ymax - ymin);
  transform->SetVisibleBounds(static_cast<double>(xmin) - mx, static_cast<double>(xmax) + mx,
                              static_cast<double>(ymin) - my, static_cast<double>(ymax) + my);
  view->Refresh();
  const bool saved = KV::SaveHostWindowAsPng(window, options.out);
  display->PutHWnd(0);
  KV::DestroyHostWindow(window);
  if (!saved) {
    std::fprintf(stderr, "kvhost: cannot write %s\n", options.out);
    return 1;
  }
  std::printf("wrote %s (%ldx%ld)\n", options.out, options.width, options.height);
  return 0;
}

}  // namespace

KVHOST_VERB("render", "render FILE OUT.png [--opengl] [--size WxH]", 2, 5, Run);

}  // namespace kvhost
