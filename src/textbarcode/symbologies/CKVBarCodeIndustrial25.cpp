/*
 * Joins the table pattern of each digit and frames the result with its own start and stop modules;
 * the other steps are inherited from CKVBarCode2of5.
 */
#include "textbarcode/symbologies/CKVBarCodeIndustrial25.h"

#include <string_view>

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVDigitRules.h"

namespace {

constexpr std::string_view kStart = "1110111010";
constexpr std::string_view kStop = "1110101110";

}  // namespace

std::string CKVBarCodeIndustrial25::BuildPattern(const std::string& text) {
  return FramePattern(kStart, KV::digits::Patterns(text, KV::g_strIndustrial25Code), kStop);
}
