/*
 * Declares an element with two overloads each for setting and fetching, told apart by their number
 * of arguments; the values are held in a private object.
 */
#pragma once
// Three speeds, stored first, third, second; the single-value forms use the second.
#include <memory>

#include "database/gcode/KVGCodeElementFacade.h"

class CKVGCodeSpeed;

class KV_API IKVGCodeSpeed : public IKVGeGCode {
 public:
  IKVGCodeSpeed();
  IKVGCodeSpeed(const IKVGCodeSpeed&) = delete;
  IKVGCodeSpeed& operator=(const IKVGCodeSpeed&) = delete;

  KV_GEGCODE_DECLARE();
  virtual ~IKVGCodeSpeed();

  virtual void SetSpeed(double first, double second, double third);
  // Leaves the first and third speeds as they are.
  virtual void SetSpeed(double second);
  virtual void GetSpeed(double& first, double& second, double& third);
  virtual double GetSpeed();

 private:
  std::unique_ptr<CKVGCodeSpeed> impl_;
};
