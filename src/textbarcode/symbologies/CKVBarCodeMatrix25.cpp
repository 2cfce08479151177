/*
 * Supplies the digit table and the start and stop modules of this variant; FramePattern joins
 * them, and the remaining behaviour comes from CKVBarCode2of5.
 */
#include "textbarcode/symbologies/CKVBarCodeMatrix25.h"

#include <string_view>

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVDigitRules.h"

namespace {

constexpr std::string_view kStart = "11101010";
constexpr std::string_view kStop = "11101010";

}  // namespace

std::string CKVBarCodeMatrix25::BuildPattern(const std::string& text) {
  return FramePattern(kStart, KV::digits::Patterns(text, KV::g_strMatrix25Code), kStop);
}
