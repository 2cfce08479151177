// kvhost text "TEXT" OUT.png [--font NAME] [--shx FILE]: a point text entity
// placed in a document and rendered through its view: black filled outlines
// on white, the character cell 100 pixels high (DejaVu Sans capitals 63).
// TEXT is UTF-8; NAME a TrueType face (DejaVu Sans by default); FILE an SHX
// font in the "shx" folder beside the library, whose strokes are drawn
// 5 pixels wide (they are centre lines, not outlines).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kvcore.h"
#include "kvhost_document.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

constexpr double kHeight = 10.0;        // millimetres: the character cell
constexpr double kPixelsPerMm = 10.0;   // the cell 100 pixels high
constexpr double kMargin = 5.0;         // millimetres of white around the text
constexpr double kMaxPixels = 8000.0;   // a longer text is drawn smaller
constexpr unsigned long kWhite = 0xFFFFFF;
constexpr float kStrokePixels = 5.0f;
constexpr double kParkedTool = -1e6;  // the machine's tool mark off the picture

struct Options {
  const char* text = nullptr;
  const char* out = nullptr;
  std::u16string font = u"DejaVu Sans";
  std::string shx;  // an SHX font file instead of the face
};

std::u16string Wide(const char* utf8) {
  std::u16string wide;
  KV::CharToWChar(65001, utf8, wide);
  return wide;
}

bool Parse(int argc, char** argv, Options& options) {
  options.text = argv[0];
  options.out = argv[1];
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
      options.font = Wide(argv[++i]);
    } else if (std::strcmp(argv[i], "--shx") == 0 && i + 1 < argc) {
      options.shx = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

// The bare name of an SHX font that lies in the library's "shx" folder; empty
// (with a message) when FILE names a file elsewhere.
std::string ShxName(const std::string& file) {
  namespace fs = std::filesystem;
  std::string folder;
  KV::WCharToChar(65001, KV::GetModuleDirectoryW() + u"shx/", folder);
  const std::string name = fs::path(file).filename().string();
  std::error_code error;
  if (name == file || fs::equivalent(fs::path(folder) / name, file, error)) return name;
  std::fprintf(stderr, "kvhost: SHX fonts are read from %s; %s is not there\n", folder.c_str(),
               file.c_str());
  return std::string();
}

// After the entities, every text of the drawing is filled: its contours as
// one polygon, so the counters of the letters stay open.
class FillTexts : public IKVViewEvent {
 public:
  explicit FillTexts(IKVDatabase* database) : database_(database) { ink_.PutColor(0); }
  void BeforeBackGroundRefresh(IKVDisplay*) override {}
  void BeforeDataRefresh(IKVDisplay*) override {}
  void BeforeSelectionRefresh(IKVDisplay* display) override {
    IKVSystemTable* entities = database_->GetSystemTable();
    for (long i = 0; i < entities->GetCount(); ++i) {
      auto* text = dynamic_cast<IKVDbText*>(entities->GetEntity(i));
      if (text == nullptr) continue;
      std::vector<IKVGeCurve*> curves;
      text->GetTextGeCurve(curves);
      display->StartDrawing(0, &ink_);
      display->DrawPolygon(curves.data(), static_cast<long>(curves.size()), 0, 0, 0);
      display->FinishDrawing();
      for (IKVGeCurve* curve : curves) curve->Release();
    }
  }
  void AfterRefresh(IKVDisplay*) override {}

 private:
  IKVDatabase* database_;
  IKVSymbol ink_;
};

int Run(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return kBadUsage;
  const std::u16string wide = Wide(options.text);
  std::string shx;
  if (!options.shx.empty()) {
    shx = ShxName(options.shx);
    if (shx.empty()) return 1;
  }

  DocumentSession session;
  IKVDocument* document = session.Document();
  IKVDatabase* database = document->GetDatabase();
  auto* layer = new IKVLayer;
  layer->PutLayerCode(1);
  layer->GetSymbol()->PutColor(0);
  if (!options.shx.empty()) layer->GetSymbol()->PutLineWidth(kStrokePixels);
  database->GetLayerTable()->Add(layer);
  document->PutCurrentLayer(layer);

  IKVTextContext content;
  content.SetCommonText(wide.c_str());
  auto* text = new IKVDbText;
  if (shx.empty()) {
    text->SetFontFace(IKVDbText::KVTRUETYPE, options.font.c_str(), nullptr, false, 1);
  } else {
    const std::u16string name = Wide(shx.c_str());
    text->SetFontFace(IKVDbText::KVSHXFONT, name.c_str(), nullptr, false, 1);
  }
  text->SetFontInfo(kHeight, 100.0, false, false);
  text->SetPointAlign();
  text->SetTextAlign(0);
  text->SetAlignInfo(IKVDbText::KVALIGNLEFT, 0, 0, 0, 0);
  text->SetTextContext(&content);
  text->CoverTextToGeCurve(0, 0);
  text->PutLayer(layer);
  IKVBound* box = text->GetBound();
  if (box == nullptr) {
    std::fprintf(stderr, "kvhost: the font gives no outline for \"%s\"\n", options.text);
    text->Release();
    return 1;
  }
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  box->Get(xmin, xmax, ymin, ymax);
  box->Release();
  database->GetShapeTable()->Add(text, true);
  // The white around the text and the cell above and below the outlines.
  xmin -= kMargin;
  xmax += kMargin;
  ymin = std::min(ymin, -kHeight) - kMargin;
  ymax = std::max(ymax, 0.0) + kMargin;
  const double scale = std::min(kPixelsPerMm, kMaxPixels / (xmax - xmin));
  const long width = static_cast<long>(std::ceil((xmax - xmin) * scale));
  const long height = static_cast<long>(std::ceil((ymax - ymin) * scale));
  xmax = xmin + width / scale;
  ymin = ymax - height / scale;

  const long window = KV::CreateHostWindow(width, height);
  if (window == 0) {
    std::fprintf(stderr, "kvhost: cannot make a %ldx%ld window\n", width, height);
    return 1;
  }
  IKVView* view = document->GetView();
  auto* machine = new IKVShow2DMachine;
  machine->PutBackGroundColor(kWhite);
  machine->PutIsDraw(false);
  double parked[2] = {kParkedTool, kParkedTool};
  machine->SetMachineToolPos(nullptr, parked, nullptr, 2);
  view->SetShowMachine(machine);
  FillTexts fill(database);
  if (options.shx.empty()) view->AddEvent(&fill);
  IKVDisplay* display = view->GetDisplay();
  display->PutHWnd(window);
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  transform->SetFrame(0, width, 0, height);
  transform->SetVisibleBounds(xmin, xmax, ymin, ymax);
  view->Refresh();
  const bool saved = KV::SaveHostWindowAsPng(window, options.out);
  view->RemoveEvent(&fill);
  display->PutHWnd(0);
  KV::DestroyHostWindow(window);
  if (!saved) {
    std::fprintf(stderr, "kvhost: cannot write %s\n", options.out);
    return 1;
  }
  std::printf("wrote %s (%ldx%ld)\n", options.out, width, height);
  return 0;
}

}  // namespace

KVHOST_VERB("text", "text TEXT OUT.png [--font NAME] [--shx FILE]", 2, 6, Run);

}  // namespace kvhost
