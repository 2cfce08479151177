// The 2D barcode engine with the settings of a damaged document: symbology
// (i32), reverse (u8), row height and module width (f64), quiet modules,
// mode, size, rows, columns and level (i32 each), then the text. Any of the
// three symbologies draws something bounded; the encoder's result says
// whether it is the symbol or the solid block.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "textbarcode/barcode2d/generator/CKV2DBarCodeGenerator.h"

namespace {

template <class T>
T Take(const uint8_t*& data, size_t& size) {
  T value{};
  const size_t n = size < sizeof(T) ? size : sizeof(T);
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto type = Take<int32_t>(data, size);
  const bool reverse = Take<uint8_t>(data, size) & 1;
  const auto height = Take<double>(data, size);
  const auto module = Take<double>(data, size);
  const auto quiet = Take<int32_t>(data, size);
  int32_t settings[5];
  for (int32_t& s : settings) s = Take<int32_t>(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);

  CKV2DBarCodeGenerator generator;
  generator.Set2DBarCodeInfo(static_cast<KV2DBarCodeTypes::KV2DBARCODETYPE>(type), height, module,
                             quiet, reverse);
  generator.Set2DBarCodeMode(settings[0], settings[1]);
  generator.Set2DBarCodeRowCols(settings[2], settings[3], settings[4]);
  generator.SetText(text.c_str());
  std::vector<IKVGeCurve*> curves;
  const bool known = type >= 0 && type <= 2;
  if (generator.Generate(curves) != known) std::abort();
  if (!known && (!curves.empty() || generator.GetEncodeResult())) std::abort();
  // Without reverse something dark is always drawn: the symbol or its block.
  if (known && !reverse && std::isfinite(module) && std::isfinite(height) && module > 0 &&
      height > 0 && curves.empty())
    std::abort();
  for (IKVGeCurve* c : curves) {
    if (c->GetType() != IKVGeEntity::KVGEPOLYLINE || static_cast<IKVGePolyline*>(c)->GetCount() != 5)
      std::abort();
    c->Release();
  }
  return 0;
}
