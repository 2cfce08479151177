#pragma once
// Dithering and thresholding of 8-bit grey rows into 1-bit rows (see
// KVImage.h for the methods and the rule).
#include <cstdint>

#include "platform/image/KVImageBuffer.h"

namespace kvp {

// grey: an 8-bit picture whose colour table is a grey ramp; out: 1 bit.
bool DitherGrey(const KVImageBuffer& grey, int32_t method, KVImageBuffer& out);
bool ThresholdGrey(const KVImageBuffer& grey, int32_t level, KVImageBuffer& out);

// Weights of an error-diffusion method: (dx, dy, weight) over a divisor;
// null for the ordered methods.
struct KVDiffusionTap {
  int8_t dx;
  int8_t dy;
  int16_t weight;
};
struct KVDiffusionKernel {
  const KVDiffusionTap* taps;
  int32_t count;
  int32_t divisor;
};
const KVDiffusionKernel* DiffusionKernel(int32_t method);
// The threshold matrix of an ordered method (size x size thresholds), or
// null for the diffusion methods.
const uint8_t* OrderedThresholds(int32_t method, int32_t* size);

}  // namespace kvp
