/*
 * Keeps nine doubles in one array and moves them between it and nine separate arguments. Argument,
 * array and record order are the same, v1 at index 0 up to v9 at index 8, and have to stay so in
 * all the methods that list them.
 */
#include "database/gcode/IKVGCodeSpeedCFG.h"

#include "database/gcode/CKVGCodeElementCore.h"

// Record: group byte, the nine f64 in argument order, tail.
class CKVGCodeSpeedCFG : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeSpeedCFG& other) { *this = other; }
  bool Write(IKVStream* s) const {
    // WriteRecord takes each value as its own argument, so another value means changing this list,
    // the one in Read and the loop bounds below.
    const double* v = values_;
    return WriteRecord(s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  }
  bool Read(IKVStream* s) {
    double* v = values_;
    return ReadRecord(s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  }

  double values_[9] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
};

IKVGCodeSpeedCFG::IKVGCodeSpeedCFG() : impl_(std::make_unique<CKVGCodeSpeedCFG>()) {}
IKVGCodeSpeedCFG::~IKVGCodeSpeedCFG() = default;

KV_GEGCODE_DEFINE(IKVGCodeSpeedCFG, KVGCODESPEEDCFG);

void IKVGCodeSpeedCFG::SetSpeedCFG(double v1, double v2, double v3, double v4, double v5,
                                   double v6, double v7, double v8, double v9) {
  const double values[9] = {v1, v2, v3, v4, v5, v6, v7, v8, v9};
  for (int i = 0; i < 9; ++i) impl_->values_[i] = values[i];
}

void IKVGCodeSpeedCFG::GetSpeedCFG(double& v1, double& v2, double& v3, double& v4, double& v5,
                                   double& v6, double& v7, double& v8, double& v9) {
  // An array cannot hold references, so it holds the addresses of the caller's variables and the
  // loop writes through them.
  double* out[9] = {&v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8, &v9};
  for (int i = 0; i < 9; ++i) *out[i] = impl_->values_[i];
}
