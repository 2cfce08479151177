/*
 * Declares an element whose nine values are set and fetched as a whole; there is no call for a
 * single one, so a caller that changes one value fetches all nine and passes them back.
 */
#pragma once
// A speed configuration of nine values, -1.0 each until set.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeSpeedCFG;

class KV_API IKVGCodeSpeedCFG : public IKVGeGCode {
 public:
  IKVGCodeSpeedCFG();
  IKVGCodeSpeedCFG(const IKVGCodeSpeedCFG&) = delete;
  IKVGCodeSpeedCFG& operator=(const IKVGCodeSpeedCFG&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeSpeedCFG();

  virtual void SetSpeedCFG(double v1, double v2, double v3, double v4, double v5, double v6,
                           double v7, double v8, double v9);
  virtual void GetSpeedCFG(double& v1, double& v2, double& v3, double& v4, double& v5,
                           double& v6, double& v7, double& v8, double& v9);

 private:
  std::unique_ptr<CKVGCodeSpeedCFG> impl_;
};
