#pragma once
// A scan pass: speed, height, start and end positions and a list of scan
// positions.
#include <memory>
#include <string>
#include <vector>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeScan;

// One position of a scan pass; records keep the first value as a 32-bit integer.
struct KV_API KVScanPosition {
  double first = 0.0;
  double second = 0.0;
  KVScanPosition() = default;
  KVScanPosition(double a, double b) : first(a), second(b) {}
};

class KV_API IKVGCodeScan : public IKVGeGCode {
 public:
  IKVGCodeScan();
  IKVGCodeScan(const IKVGCodeScan&) = delete;
  IKVGCodeScan& operator=(const IKVGCodeScan&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeScan();

  // The number of scan positions.
  virtual long GetGCodeHasSegNumber();
  virtual void SetScanSpeed(double speed);
  virtual void SetScanHeight(double height);
  virtual void SetScanStartPos(double position);
  virtual void SetScanEndPos(double position);
  // Replaces the positions by a copy of the list.
  virtual void SetScanPositionArray(std::vector<KVScanPosition> positions);
  virtual double GetScanSpeed();
  virtual double GetScanHeight();
  virtual double GetScanStartPos();
  virtual double GetScanEndPos();
  // Replaces the caller's list by a copy of the positions; true.
  virtual bool GetScanPositionArray(std::vector<KVScanPosition>& positions);
  // Both true, changing nothing.
  virtual bool GetNcDescribe(long index, std::string& first, std::string& second);
  virtual bool SetNcDescribe(std::string first, std::string second);

 private:
  std::unique_ptr<CKVGCodeScan> impl_;
};
