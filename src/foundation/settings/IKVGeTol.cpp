#include "foundation/settings/IKVGeTol.h"

#include <cmath>
#include <string>

#include "foundation/settings/KVBuildNCData.h"
#include "foundation/settings/KVSettingsFile.h"
#include "platform/text/KVNumbers.h"

double IKVGeTol::g_fClosedTol = 1e-6;
double IKVGeTol::g_fSplitLength = 0.05;
int16_t IKVGeTol::g_nSplitType = 1;

namespace KV {

void LoadBuildNCDataSettings() {
  const std::string type = GetMachineCompositeCFG(kBuildNCDataSection, kSplitTypeKey,
                                                  kSplitTypeDefault);
  const std::string length = GetMachineCompositeCFG(kBuildNCDataSection, kSplitLengthKey,
                                                    kSplitLengthDefault);
  // A split type other than 0 or 1 falls back to the default.
  long parsedType = 0;
  if (!kvp::TryParseLong(type, parsedType) || (parsedType != 0 && parsedType != 1)) {
    kvp::TryParseLong(kSplitTypeDefault, parsedType);
  }
  IKVGeTol::g_nSplitType = static_cast<int16_t>(parsedType);
  // A split length that is not a finite number of at least 1e-4 falls back
  // to the default, so the flattening step can never be zero or negative.
  double parsedLength = 0.0;
  if (!kvp::TryParseDouble(length, parsedLength) || !std::isfinite(parsedLength) ||
      parsedLength < 1e-4) {
    kvp::TryParseDouble(kSplitLengthDefault, parsedLength);
  }
  IKVGeTol::g_fSplitLength = parsedLength;
}

}  // namespace KV
