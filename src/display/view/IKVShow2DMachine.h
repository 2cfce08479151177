#pragma once
// The 2D machine view: a flat picture of the machine table in map
// coordinates with its outline, grid and coordinate labels, the tool mark
// and the worked track.
#include <memory>

#include "display/view/IKVShowMachine.h"

class CKVShow2DMachine;
class IKVSymbol;
class IKVMemoryBMP;

class KV_API IKVShow2DMachine : public IKVShowMachine {
 public:
  IKVShow2DMachine();
  ~IKVShow2DMachine() override;
  IKVShow2DMachine(const IKVShow2DMachine&) = delete;
  IKVShow2DMachine& operator=(const IKVShow2DMachine&) = delete;

  KVSHOWMACHINETYPE GetType() override;
  void* GetRawObject() override;
  void Release() override;
  void SetShowMachine(bool show) override;
  bool GetShowMachine() override;
  void ShowMachineBase(IKVDisplay* display) override;
  void ShowMachineTool(IKVDisplay* display) override;
  bool SetMachineToolPos(IKVDisplay* display, double* position, double* offset,
                         short count) override;
  void ShowHasWorkedTrack() override;
  void StartDrawHasWorkedTrack() override;
  void DrawHasWorkedTrackTo(double* point, double* offset, unsigned long colour,
                            bool immediate) override;
  void DrawHasWorkedTrackTo(IKVGeCurve* curve, double* offset, unsigned long colour,
                            bool immediate) override;
  void ClearHasWorkedTrack() override;
  void GetMachineOffset(double* offset) override;
  void GetWorkPartTransformMatrix(double (&matrix)[16]) override;
  unsigned long GetBackGroundColor() override;
  void PutBackGroundColor(unsigned long colour) override;
  void GetMachineBound(long& xmin, long& xmax, long& ymin, long& ymax, long& zmin,
                       long& zmax) override;
  void SetMachineBound(long xmin, long xmax, long ymin, long ymax, long zmin, long zmax) override;
  IKV3DBound* Get3DBound() override;

  // Values of 0 or less are ignored.
  long GetGridHeight();
  void PutGridHeight(long height);
  long GetGridWidth();
  void PutGridWidth(long width);
  bool GetIsDraw();
  void PutIsDraw(bool draw);
  bool GetIsDrawGrid();
  void PutIsDrawGrid(bool draw);
  bool GetIsDrawText();
  void PutIsDrawText(bool draw);
  // The label height in pixels.
  double GetTextFontHeight();
  void PutTextFontHeight(double height);
  // Still owned by the machine view; the caller may change them.
  IKVSymbol* GetAxisSymbol();
  IKVSymbol* GetGridSymbol();
  unsigned long GetTextColor();
  void PutTextColor(unsigned long colour);
  IKVMemoryBMP* GetMemoryBMP();

  CKVShow2DMachine* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVShow2DMachine> impl_;
};
