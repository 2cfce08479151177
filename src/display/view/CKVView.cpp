/*
 * Redraws a view by running one fixed pipeline over its machine, track, selection and document
 * data, with listeners called between the stages. Draw and Refresh differ in where the device
 * context comes from, and both end in RunPipeline, which calls DrawData for the entities and their
 * arranged copies. The order of the stages is mirrored between OpenGL and other displays. The view
 * owns its display, machine, clip bound and array symbols: a setter takes over the pointer it is
 * given and releases the one it replaces.
 */
#include "display/view/CKVView.h"

#include <algorithm>
#include <cmath>

#include "database/arrange/IKVArrange.h"
#include "database/base/KVDbBase.h"
#include "database/entity/IKVDbEntity.h"
#include "database/layers/IKVLayer.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVSystemTable.h"
#include "display/CKVDisplayTransform.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/IKVViewEvent.h"
#include "display/gdi/IKVWinDisplay.h"
#include "display/gl/CKVOpenGLDisplay.h"
#include "display/gl/IKVOpenGLDisplay.h"
#include "display/view/IKVShowMachine.h"
#include "document/command/IKVCmdManager.h"
#include "document/command/IKVTool.h"
#include "document/doc/CKVDocument.h"
#include "document/doc/IKVDocument.h"
#include "document/selection/CKVSelection.h"
#include "document/selection/IKVSelection.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/values/KVMatrix.h"
#include "geometry/curves/IKVBound.h"
#include "platform/win/KVUpdateRegion.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using OwnedBound = KV::db::Owned<IKVBound>;

// Takes the pointer by reference so the member itself becomes null and cannot be released twice.
template <class T>
void ReleaseAndClear(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

int32_t TruncatePixel(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Called once for each array symbol, so that replacing and releasing one leaves the other alone.
IKVSymbol* NewArraySymbol() {
  auto* symbol = new IKVSymbol;
  symbol->PutColor(CKVView::kArrayColour);
  return symbol;
}

}  // namespace

CKVView::CKVView(bool openGL)
    : selection_(std::make_unique<IKVSelection>()),
      display_(openGL ? static_cast<IKVDisplay*>(new IKVOpenGLDisplay) : new IKVWinDisplay),
      arraySymbol_(NewArraySymbol()),
      arrayBoundSymbol_(NewArraySymbol()) {
  // The selection asks for the kind when it needs it, so the answer follows later SetShowMachine
  // calls.
  selection_->GetImpl()->SetMachineKindQuery([this] { return MachineKind(); });
}

CKVView::~CKVView() {
  ReleaseAndClear(machine_);
  // The selection goes while the display still exists. Its query reads machine_, which is null by
  // now, so it would get 0 rather than reach a released machine.
  selection_.reset();
  ReleaseAndClear(display_);
  ReleaseAndClear(clip_);
  ReleaseAndClear(arraySymbol_);
  ReleaseAndClear(arrayBoundSymbol_);
}

void CKVView::SetShowMachine(IKVShowMachine* machine) {
  // Without this test, setting the same machine again would release it and then keep the pointer.
  // Null is accepted and makes RunPipeline draw nothing.
  if (machine == machine_) return;
  ReleaseAndClear(machine_);
  machine_ = machine;
}

void CKVView::SetDisplay(IKVDisplay* display) {
  // Null is refused because the drawing methods use display_ unchecked.
  if (display == nullptr || display == display_) return;
  // The view owns its display: the one replaced is released.
  ReleaseAndClear(display_);
  display_ = display;
}

void CKVView::PutArraySymbol(IKVSymbol* symbol) {
  if (symbol == nullptr || symbol == arraySymbol_) return;
  ReleaseAndClear(arraySymbol_);
  arraySymbol_ = symbol;
}

void CKVView::PutArrayBoundSymbol(IKVSymbol* symbol) {
  if (symbol == nullptr || symbol == arrayBoundSymbol_) return;
  ReleaseAndClear(arrayBoundSymbol_);
  arrayBoundSymbol_ = symbol;
}

void CKVView::SetClipBound(IKVBound* bound) {
  if (bound == clip_) return;
  ReleaseAndClear(clip_);
  clip_ = bound;
}

long CKVView::MachineKind() const { return machine_ != nullptr ? machine_->GetType() : 0; }

bool CKVView::IsOpenGL() const { return display_->GetType() == IKVDisplay::KVOPENGLDISPLAY; }

CKVOpenGLDisplay* CKVView::OpenGLAxesDisplay() const {
  if (MachineKind() != IKVShowMachine::KV3DSHOWMACHINE || !IsOpenGL()) return nullptr;
  // The type number alone does not prove the class, so the cast is checked and a display of
  // another class gives null.
  auto* display = dynamic_cast<IKVOpenGLDisplay*>(display_);
  return display != nullptr ? display->GetImpl() : nullptr;
}

void CKVView::Draw(long hdc) {
  display_->PuthDC(hdc);
  RunPipeline();
}

void CKVView::Refresh() {
  const long hdc = display_->GetWndDC();
  display_->PuthDC(hdc);
  RunPipeline();
  display_->ReleaseWndDC(hdc);
}

// Outside OpenGL this draws nothing itself: it marks the changed rectangle and leaves the painting
// to the window. OpenGL repaints the whole view, even for a null bound.
void CKVView::PartRefresh(IKVBound* bound) {
  if (IsOpenGL()) {
    Refresh();
    return;
  }
  if (bound == nullptr) return;
  IKVDisplayTransform* transform = display_->GetDisplayTransform();
  double ax = 0, ay = 0, bx = 0, by = 0;
  transform->FromMapPoint(bound->GetXMin(), bound->GetYMin(), 0, ax, ay);
  transform->FromMapPoint(bound->GetXMax(), bound->GetYMax(), 0, bx, by);
  // The map's lower corner may be the larger pixel y, so the corners are sorted: y pixels 500 and
  // 300 give a top of 300 less the margin and a bottom of 500 plus it.
  const RECT changed{TruncatePixel(std::min(ax, bx) - kPartRefreshMargin),
                     TruncatePixel(std::min(ay, by) - kPartRefreshMargin),
                     TruncatePixel(std::max(ax, bx) + kPartRefreshMargin),
                     TruncatePixel(std::max(ay, by) + kPartRefreshMargin)};
  kvp::InvalidateRect(reinterpret_cast<HWND>(static_cast<intptr_t>(display_->GetHWnd())), &changed,
                      false);
}

void CKVView::FireBeforeBackGroundRefresh(IKVDisplay* display) {
  listeners_.ForEach([&](IKVViewEvent* e) { e->BeforeBackGroundRefresh(display); });
}

void CKVView::FireBeforeDataRefresh(IKVDisplay* display) {
  listeners_.ForEach([&](IKVViewEvent* e) { e->BeforeDataRefresh(display); });
}

void CKVView::FireBeforeSelectionRefresh(IKVDisplay* display) {
  listeners_.ForEach([&](IKVViewEvent* e) { e->BeforeSelectionRefresh(display); });
}

void CKVView::FireAfterRefresh(IKVDisplay* display) {
  listeners_.ForEach([&](IKVViewEvent* e) { e->AfterRefresh(display); });
}

void CKVView::RunPipeline() {
  if (display_->GetHWnd() == 0 || machine_ == nullptr) return;
  IKVDisplayTransform* transform = display_->GetDisplayTransform();
  transform->GetImpl()->LoadGLProjection();
  if (clip_ != nullptr) display_->SelectClipRgn(clip_);
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  transform->GetFittedBounds(xmin, xmax, ymin, ymax);
  IKVBound visible(xmin, xmax, ymin, ymax);
  // Turns a size on screen into map units: when one map unit spans 4 points, tol is a quarter of
  // kPixelTolerance.
  const double tol = kPixelTolerance / transform->ToPoints(1.0);
  display_->InitDrawing(machine_->GetBackGroundColor());
  const bool showMachine = machine_->GetShowMachine();
  if (showMachine) {
    double m[16];
    machine_->GetWorkPartTransformMatrix(m);
    display_->KVPushMatrix();
    display_->KVMultMatrixf(m);
  }
  machine_->ShowMachineTool(display_);
  if (showTrack_) machine_->ShowHasWorkedTrack();
  const bool gl = IsOpenGL();
  // Without OpenGL the order runs from back to front: background event, base, data event, data,
  // selection event, selection, after event. OpenGL runs the same stages in reverse, with the base
  // coming last, after the matrix is popped. Listeners are therefore called in the opposite order
  // too, and AfterRefresh comes before the data there.
  if (!gl) {
    FireBeforeBackGroundRefresh(display_);
    machine_->ShowMachineBase(display_);
    FireBeforeDataRefresh(display_);
  } else {
    FireAfterRefresh(display_);
    selection_->Refresh(display_);
    FireBeforeSelectionRefresh(display_);
  }
  DrawData(&visible, tol);
  if (!gl) {
    FireBeforeSelectionRefresh(display_);
    selection_->Refresh(display_);
    FireAfterRefresh(display_);
  } else {
    FireBeforeDataRefresh(display_);
    FireBeforeBackGroundRefresh(display_);
  }
  // The clip is lifted here so that the axes and the current tool are not cut by it.
  if (clip_ != nullptr) display_->SelectClipRgn(nullptr);
  if (CKVOpenGLDisplay* axes = OpenGLAxesDisplay()) {
    axes->DrawCoordinateAxes(static_cast<float>(transform->GetResolution()));
  }
  // The work part transform ends here. Under OpenGL the base is drawn outside it, and just when
  // showMachine is set; otherwise the base was drawn above, in either case.
  if (showMachine) {
    display_->KVPopMatrix();
    if (gl) machine_->ShowMachineBase(display_);
  }
  IKVCmdManager* commands = document_ != nullptr ? document_->GetImpl()->FindCmdManager() : nullptr;
  if (IKVTool* tool = commands != nullptr ? commands->GetRefCurrentTool() : nullptr) {
    tool->Refresh(display_->GethDC());
  }
  display_->KVPopMatrix();
  if (CKVOpenGLDisplay* axes = OpenGLAxesDisplay()) axes->DrawAxisIndicator(kAxisIndicatorLength);
  display_->UnInitDrawing();
}

void CKVView::DrawData(IKVBound* visible, double tol) {
  IKVDatabase* database = document_ != nullptr ? document_->GetDatabase() : nullptr;
  if (database == nullptr) return;
  IKVSystemTable* drawing = database->GetSystemTable();
  const long n = drawing->GetCount();
  const OwnedBound bound(database->GetBound());
  // Drawing never makes an arrangement the document would then save.
  IKVArrange* arrange = document_->GetImpl()->FindDatabaseArrange();
  if (n <= 0) return;
  // The arrangement needs the drawing's present extent before StartRegion and NextRegion are asked
  // for positions.
  if (bound && arrange != nullptr) {
    arrange->SetOrginDataBound(bound->GetXMin(), bound->GetYMin(), bound->GetXMax(),
                               bound->GetYMax());
  }
  double x0 = 0, y0 = 0;
  if (arrange != nullptr) arrange->StartRegion(x0, y0);
  double x = x0, y = y0;
  // Decides whether simple copies get a box: something must be selected, or the first pass must
  // have met an entity on a normal layer, visible or not.
  bool mark = selection_->GetCount() > 0;
  const KVGePoint centre = bound ? bound->GetCenter() : KVGePoint();
  for (long k = 0;; ++k) {
    // Offsets are relative to the first region, so the original stays in place: a start of (10,
    // 10) and a next region of (110, 10) give dx = 100, dy = 0.
    const double dx = x - x0;
    const double dy = y - y0;
    bool turned = false;
    if (k > 0 && arrange != nullptr) {
      short flag = 0;
      long value = 0;
      arrange->GetRegionEx(k, flag, value);
      if (flag != 0) {
        // A turned copy: half a turn about the drawing's centre, on the
        // OpenGL matrix stack only.
        double m[16];
        // The centre is shifted with the copy, so the copy turns in its own place: centre (50, 20)
        // with dx = 100 turns about (150, 20).
        KVCreateRotateMatrix2(kPi, centre.x + dx, centre.y + dy, 0.0, 0.0, 0.0, 1.0, m);
        display_->KVPushMatrix();
        display_->KVMultMatrixf(m);
        turned = true;
      }
    }
    if (!(k > 0 && simpleArray_)) {
      for (long i = 0; i < n; ++i) {
        IKVDbEntity* entity = drawing->GetEntity(i);
        if (entity == nullptr) continue;
        IKVLayer* layer = entity->GetLayer();
        if (layer == nullptr) continue;
        if (layer->GetLayerType() == IKVLayer::KVLAYERNORMAL) {
          // Layers of another type are drawn with the original alone, and not even then when
          // hideSystemLayers_ is set.
          mark = true;
        } else if (k > 0 || hideSystemLayers_) {
          continue;
        }
        if (!layer->GetIsVisible() || !showEntities_) continue;
        if (k == 0) {
          DrawEntity(entity, nullptr, 0, 0, visible, tol);
        } else {
          const bool technics = layer->GetIsShowTechnics();
          // The layer is shared with the original, so the flag is turned off just for this copy
          // and put back right after.
          layer->SetIsShowTechnics(false);
          DrawEntity(entity, arraySymbol_, dx, dy, visible, tol);
          layer->SetIsShowTechnics(technics);
        }
      }
    }
    if (showEntities_) {
      display_->StartDrawing(0, arrayBoundSymbol_);
      if (simpleArray_ && k != 0 && mark && bound) display_->DrawBound(bound.get(), dx, dy, 0);
      display_->FinishDrawing();
    }
    if (turned) display_->KVPopMatrix();
    // NextRegion stands last because it moves x and y on. With no bound or no enabled arrangement
    // the loop ends after the original.
    if (!bound || arrange == nullptr || !arrange->GetIsEnabled() || !arrange->NextRegion(x, y)) {
      break;
    }
  }
}

void CKVView::DrawEntity(IKVDbEntity* entity, IKVSymbol* symbol, double dx, double dy,
                         IKVBound* visible, double tol) {
  const IKVDbEntity::KVDBTYPE type = entity->GetType();
  // Relies on the order of the enum: types from KVDB3DSURFACE on skip the flat box tests below and
  // are drawn directly.
  if (type >= IKVDbEntity::KVDB3DSURFACE) {
    entity->Draw(display_, symbol, dx, dy, 0);
    return;
  }
  const OwnedBound box(entity->GetBound());
  if (!box) return;
  box->OffsetBound(dx, dy);
  // The visible rectangle is flat, so entities are culled by it just for the 2D machine.
  if (MachineKind() == IKVShowMachine::KV2DSHOWMACHINE && !box->IsIntersectBound(visible)) return;
  // An entity below the tolerance in both directions becomes one pixel at its centre; a long thin
  // one is still drawn in full. Points are exempt, as their small box would otherwise turn them
  // into a bare pixel.
  if (type != IKVDbEntity::KVDBPOINT && box->GetWidth() < tol && box->GetHeight() < tol) {
    unsigned long colour = 0;
    if (symbol != nullptr) {
      colour = symbol->GetColor();
    } else if (IKVLayer* layer = entity->GetLayer(); layer != nullptr && layer->GetSymbol()) {
      colour = layer->GetSymbol()->GetColor();
    }
    const KVGePoint c = box->GetCenter();
    double px = 0, py = 0;
    display_->GetDisplayTransform()->FromMapPoint(c.x, c.y, 0, px, py);
    display_->DrawPixel(KVGePoint(std::trunc(px), std::trunc(py)), colour);
    return;
  }
  entity->Draw(display_, symbol, dx, dy, 0);
}
