#pragma once
// Array copies of one entity or of the whole drawing: a grid walked as a
// serpentine, or a free list of offsets. Nothing is copied; the arrangement
// only yields the offset of each copy.
#include <memory>

#include "platform/KVExport.h"

class CKVArrange;
class IKVStream;

class KV_API IKVArrange {
 public:
  IKVArrange();
  virtual ~IKVArrange();
  IKVArrange(const IKVArrange&) = delete;
  IKVArrange& operator=(const IKVArrange&) = delete;

  void Release();
  IKVArrange* Clone();
  void Clonefrom(IKVArrange* other);
  bool Write(IKVStream* stream);
  // False for a short or damaged record; the arrangement is then unchanged.
  bool Read(IKVStream* stream);

  // Disabling also resets both counts to 1 and the spacings and shifts to 0.
  void SetIsEnabled(bool enabled);
  bool GetIsEnabled();
  void SetOrginDataBound(double xmin, double ymin, double xmax, double ymax);
  void SetArrangeCfg(long rows, double xSpacing, long columns, double ySpacing);
  // With custom offsets: rows 1 and columns the number of offsets.
  void GetArrangeCfg(long& rows, double& xSpacing, long& columns, double& ySpacing);
  void SetArrangeCfgEx(double oddColumnYShift, double oddRowXShift);
  void GetArrangeCfgEx(double& oddColumnYShift, double& oddRowXShift);
  void SetArrangeOrder(short traversal, short xDirection, short yDirection);
  void GetArrangeOrder(short& traversal, short& xDirection, short& yDirection);
  // Spacing mode: 1 takes the pitch as the spacing alone.
  void SetArrangeType(short type);
  short GetArrangeType();
  void SetCustomType(bool custom);
  bool GetCustomType();
  void AddOffsetArray(double dx, double dy);
  void ClearOffsetArray();
  bool GetArrangeDataBound(double& xmin, double& ymin, double& xmax, double& ymax);
  bool StartRegion(double& dx, double& dy);
  bool NextRegion(double& dx, double& dy);
  long GetReginNumber();
  bool GetRegion(long i, double& dx, double& dy);
  bool GetRegionEx(long i, short& flag, long& value);
  bool SetRegionEx(long i, short flag, long value);
  bool GalReginRowCol(long index, long& row, long& column);
  long GalRegionIndex(long row, long column);

  CKVArrange* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVArrange> impl_;
};
