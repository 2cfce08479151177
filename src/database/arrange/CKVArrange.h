#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class IKVStream;

// One array copy: its offset, the turn flag (the view turns a flagged copy by
// half a turn) and a value kept with the copy.
struct KVArrangeCopy {
  double dx = 0.0;
  double dy = 0.0;
  int16_t flag = 0;
  int32_t value = 0;
};

class CKVArrange {
 public:
  // The most copies a grid may declare (rows x columns, counts below 1 taken
  // as 1): 256 x 256. A 3 x 2 m table filled at a 10 mm pitch holds 60,000.
  // Every copy of a walked grid is saved (22 bytes each), so a record beyond
  // this is refused on reading and on writing, and a grid set beyond it
  // yields this many copies.
  static constexpr long kMaxCopies = long{1} << 16;

  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

  void SetIsEnabled(bool enabled);
  bool GetIsEnabled() const { return enabled_; }
  void SetOrginDataBound(double xmin, double ymin, double xmax, double ymax);
  void SetArrangeCfg(long rows, double xSpacing, long columns, double ySpacing);
  void GetArrangeCfg(long& rows, double& xSpacing, long& columns, double& ySpacing) const;
  void SetArrangeCfgEx(double oddColumnYShift, double oddRowXShift);
  void GetArrangeCfgEx(double& oddColumnYShift, double& oddRowXShift) const;
  void SetArrangeOrder(short traversal, short xDirection, short yDirection);
  void GetArrangeOrder(short& traversal, short& xDirection, short& yDirection) const;
  void SetArrangeType(short type) { spacingMode_ = type; }
  short GetArrangeType() const { return spacingMode_; }
  void SetCustomType(bool custom) { custom_ = custom; }
  bool GetCustomType() const { return custom_; }
  void AddOffsetArray(double dx, double dy);
  void ClearOffsetArray() { table_.clear(); }

  bool GetArrangeDataBound(double& xmin, double& ymin, double& xmax, double& ymax);
  bool StartRegion(double& dx, double& dy);
  bool NextRegion(double& dx, double& dy);
  long GetReginNumber();
  bool GetRegion(long i, double& dx, double& dy) const;
  bool GetRegionEx(long i, short& flag, long& value) const;
  bool SetRegionEx(long i, short flag, long value);
  bool GalReginRowCol(long index, long& row, long& column) const;
  long GalRegionIndex(long row, long column) const;

  const std::vector<KVArrangeCopy>& Copies() const { return table_; }
  void RestartCursor() { cursor_ = 0; }

 private:
  // Counts below 1 are walked as 1; the stored fields stay as given.
  long WalkRows() const { return rows_ < 1 ? 1 : rows_; }
  long WalkColumns() const { return columns_ < 1 ? 1 : columns_; }
  bool GridWithinBound() const { return WalkRows() * WalkColumns() <= kMaxCopies; }
  void CellOf(long index, long& row, long& column) const;
  void Rebuild();
  bool InTable(long i) const { return i >= 0 && static_cast<size_t>(i) < table_.size(); }

  bool enabled_ = false;
  int32_t rows_ = 1;
  int32_t columns_ = 1;
  double xSpacing_ = 0.0;
  double ySpacing_ = 0.0;
  double oddColumnYShift_ = 0.0;
  double oddRowXShift_ = 0.0;
  int16_t traversal_ = 0;
  int16_t xDirection_ = 1;
  int16_t yDirection_ = 0;
  bool custom_ = false;
  int16_t spacingMode_ = 0;
  std::vector<KVArrangeCopy> table_;
  double boxXMin_ = 0.0;
  double boxXMax_ = 0.0;
  double boxYMin_ = 0.0;
  double boxYMax_ = 0.0;
  long cursor_ = 0;
};
