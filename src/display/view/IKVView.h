#pragma once
// The view of one document: its drawing surface, its selection, the machine
// picture, and the draw pipeline that paints one frame: background, machine,
// worked track, the entities once per array copy of the drawing, the
// selection, the listeners' drawing and last the current tool's feedback.
#include <memory>

#include "platform/KVExport.h"

class CKVView;
class IKVBound;
class IKVDisplay;
class IKVSelection;
class IKVShowMachine;
class IKVSymbol;
class IKVViewEvent;

class KV_API IKVView {
 public:
  // The OpenGL display when bOpenGL is true, else the GDI display.
  explicit IKVView(bool bOpenGL);
  virtual ~IKVView();
  IKVView(const IKVView&) = delete;
  IKVView& operator=(const IKVView&) = delete;

  // The view owns the machine view; the previous one is released. Null
  // detaches it, and nothing is drawn without one.
  void SetShowMachine(IKVShowMachine* machine);
  IKVShowMachine* GetShowMachine();
  // The view owns a new display; the previous one is not released.
  void SetDisplay(IKVDisplay* display);
  IKVDisplay* GetDisplay();
  IKVSelection* GetSelection();
  void* GetInnerObject();
  void PutIsDrawSystemLayer(bool draw);
  bool GetIsDrawSystemLayer();
  // Array copies other than the first are drawn as the drawing's frame only.
  void PutIsSimpleDrawArray(bool simple);
  bool GetIsSimpleDrawArray();
  void PutArraySymbol(IKVSymbol* symbol);
  void PutArrayBoundSymbol(IKVSymbol* symbol);
  IKVSymbol* GetArraySymbol();
  IKVSymbol* GetArrayBoundSymbol();
  // A window-pixel clip rectangle while drawing (owned); null for none.
  void SetClipBound(IKVBound* bound);
  void PutIsShowHasWorkedTrack(bool show);
  bool GetIsShowHasWorkedTrack();
  void PutIsShowFeatureElement(bool show);
  bool GetIsShowFeatureElement();
  // Draws a frame into the caller's device context.
  void Draw(long hdc);
  // Draws a frame into the window at once.
  void Refresh();
  // Asks for a redraw of the changed area: GDI invalidates it, OpenGL redraws.
  void PartRefresh(IKVBound* bound);
  void AddEvent(IKVViewEvent* listener);
  bool RemoveEvent(IKVViewEvent* listener);
  bool RemoveEventAt(long index);
  IKVViewEvent* GetEventAt(long index);
  void RemoveAllEvent();
  long GetEventCount();
  void FireBeforeBackGroundRefresh(IKVDisplay* display);
  void FireBeforeDataRefresh(IKVDisplay* display);
  void FireBeforeSelectionRefresh(IKVDisplay* display);
  void FireAfterRefresh(IKVDisplay* display);

  CKVView* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVView> impl_;
};
