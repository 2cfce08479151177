#pragma once
// The machine picture the view draws behind and around the drawing: the
// table, the tool's position and the track the machine has already worked.
#include <cstdint>

#include "platform/KVExport.h"

class IKVDisplay;
class IKVGeCurve;
class IKV3DBound;

class KV_API IKVShowMachine {
 public:
  enum KVSHOWMACHINETYPE : int32_t {
    KV2DSHOWMACHINE = 1,
    KV3DSHOWMACHINE = 2,
  };

  virtual KVSHOWMACHINETYPE GetType() = 0;
  virtual void* GetRawObject() = 0;
  virtual void Release() = 0;
  virtual void SetShowMachine(bool show) = 0;
  virtual bool GetShowMachine() = 0;
  virtual void ShowMachineBase(IKVDisplay* display) = 0;
  virtual void ShowMachineTool(IKVDisplay* display) = 0;
  // position: count coordinates (x, y, and z when count >= 3); offset, when
  // not null, is added. False when the tool does not move.
  virtual bool SetMachineToolPos(IKVDisplay* display, double* position, double* offset,
                                 short count) = 0;
  virtual void ShowHasWorkedTrack() = 0;
  virtual void StartDrawHasWorkedTrack() = 0;
  virtual void DrawHasWorkedTrackTo(double* point, double* offset, unsigned long colour,
                                    bool immediate) = 0;
  virtual void DrawHasWorkedTrackTo(IKVGeCurve* curve, double* offset, unsigned long colour,
                                    bool immediate) = 0;
  virtual void ClearHasWorkedTrack() = 0;
  virtual void GetMachineOffset(double* offset) = 0;
  virtual void GetWorkPartTransformMatrix(double (&matrix)[16]) = 0;
  virtual unsigned long GetBackGroundColor() = 0;
  virtual void PutBackGroundColor(unsigned long colour) = 0;
  virtual void GetMachineBound(long& xmin, long& xmax, long& ymin, long& ymax, long& zmin,
                               long& zmax) = 0;
  virtual void SetMachineBound(long xmin, long xmax, long ymin, long ymax, long zmin,
                               long zmax) = 0;
  // A new box (the caller releases it).
  virtual IKV3DBound* Get3DBound() = 0;

 protected:
  // Machine views are ended with Release(), never deleted through the interface.
  virtual ~IKVShowMachine() = default;
};
