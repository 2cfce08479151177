/*
 * Keeps what one document view needs to paint a frame: the document, display, machine picture,
 * selection, clip, array symbols and drawing switches. Draw, Refresh and PartRefresh are the ways
 * to ask for a frame. The inline setters only store their value and ask for no redraw, so a caller
 * that wants to see a change follows them with one of those three calls.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "document/KVListenerList.h"

class CKVOpenGLDisplay;
class IKVBound;
class IKVDbEntity;
class IKVDisplay;
class IKVDocument;
class IKVSelection;
class IKVShowMachine;
class IKVSymbol;
class IKVViewEvent;

class CKVView {
 public:
  // Only the middle byte is set, so the value reads as the same green in RGB and in BGR byte
  // order.
  static constexpr uint32_t kArrayColour = 0x008000;
  // Pixels added on every side of a changed area before it is invalidated.
  static constexpr int32_t kPartRefreshMargin = 8;
  // Entities smaller than this many pixels both ways are drawn as one pixel.
  static constexpr double kPixelTolerance = 2.0;
  // The axis indicator's length, in pixels.
  static constexpr float kAxisIndicatorLength = 50.0f;

  explicit CKVView(bool openGL);
  ~CKVView();
  // Copying is barred because two views would otherwise hold the same raw pointers.
  CKVView(const CKVView&) = delete;
  CKVView& operator=(const CKVView&) = delete;

  void SetShowMachine(IKVShowMachine* machine);
  IKVShowMachine* GetShowMachine() const { return machine_; }
  void SetDisplay(IKVDisplay* display);
  IKVDisplay* GetDisplay() const { return display_; }
  IKVSelection* GetSelection() const { return selection_.get(); }
  // Stored inverted: passing true clears hideSystemLayers_, whose default of false therefore means
  // the system layers are drawn.
  void PutIsDrawSystemLayer(bool draw) { hideSystemLayers_ = !draw; }
  bool GetIsDrawSystemLayer() const { return !hideSystemLayers_; }
  void PutIsSimpleDrawArray(bool simple) { simpleArray_ = simple; }
  bool GetIsSimpleDrawArray() const { return simpleArray_; }
  void PutArraySymbol(IKVSymbol* symbol);
  void PutArrayBoundSymbol(IKVSymbol* symbol);
  IKVSymbol* GetArraySymbol() const { return arraySymbol_; }
  IKVSymbol* GetArrayBoundSymbol() const { return arrayBoundSymbol_; }
  void SetClipBound(IKVBound* bound);
  void PutIsShowHasWorkedTrack(bool show) { showTrack_ = show; }
  bool GetIsShowHasWorkedTrack() const { return showTrack_; }
  void PutIsShowFeatureElement(bool show) { showEntities_ = show; }
  bool GetIsShowFeatureElement() const { return showEntities_; }
  void Draw(long hdc);
  void Refresh();
  void PartRefresh(IKVBound* bound);
  KV::doc::ListenerList<IKVViewEvent>& Listeners() { return listeners_; }
  void FireBeforeBackGroundRefresh(IKVDisplay* display);
  void FireBeforeDataRefresh(IKVDisplay* display);
  void FireBeforeSelectionRefresh(IKVDisplay* display);
  void FireAfterRefresh(IKVDisplay* display);

  // Stored as a plain pointer; the document's view wrapper sets it right after constructing the
  // view, so it is null until then.
  void SetDocument(IKVDocument* document) { document_ = document; }
  IKVDocument* GetDocument() const { return document_; }
  // The kind of the attached machine view; 0 without one.
  long MachineKind() const;

 private:
  void RunPipeline();
  void DrawData(IKVBound* visible, double tol);
  void DrawEntity(IKVDbEntity* entity, IKVSymbol* symbol, double dx, double dy, IKVBound* visible,
                  double tol);
  bool IsOpenGL() const;
  // The OpenGL display that draws the axes of a 3D machine view, or null.
  CKVOpenGLDisplay* OpenGLAxesDisplay() const;

  bool showTrack_ = true;
  bool showEntities_ = true;
  IKVShowMachine* machine_ = nullptr;
  std::unique_ptr<IKVSelection> selection_;
  IKVDisplay* display_ = nullptr;
  IKVBound* clip_ = nullptr;
  bool hideSystemLayers_ = false;
  bool simpleArray_ = false;
  IKVSymbol* arraySymbol_ = nullptr;
  IKVSymbol* arrayBoundSymbol_ = nullptr;
  // Duplicates are kept, so a listener added twice holds two places in the list, and each Remove
  // takes out only the first of them.
  KV::doc::ListenerList<IKVViewEvent> listeners_{
      KV::doc::ListenerList<IKVViewEvent>::Duplicates::kKept};
  IKVDocument* document_ = nullptr;
};
