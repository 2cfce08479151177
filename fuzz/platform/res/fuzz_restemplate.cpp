// One resource template: the first byte picks a string block, a dialog or a
// menu, the rest is the template. A template that parses must write a form
// that parses again and writes the same bytes.
#include <cstdint>
#include <vector>

#include "KVFuzzSupport.h"
#include "platform/res/KVResDialog.h"
#include "platform/res/KVResMenu.h"
#include "platform/res/KVResStringBlock.h"

using namespace kvp::res;

namespace {

template <class T, class Parse, class Write>
void RoundTrip(const uint8_t* data, size_t size, Parse parse, Write write) {
  T value;
  if (!parse(data, size, value)) return;
  const std::vector<uint8_t> first = write(value);
  T again;
  kvfuzz::Check(parse(first.data(), first.size(), again), "a written template parses");
  kvfuzz::Check(write(again) == first, "a template parsed back writes the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 3) {
    case 0:
      RoundTrip<StringBlock>(rest, n, ParseStringBlock, WriteStringBlock);
      break;
    case 1:
      IsExtendedDialogTemplate(rest, n);
      RoundTrip<DialogTemplate>(rest, n, ParseDialogTemplate, WriteDialogTemplate);
      break;
    default:
      RoundTrip<MenuTemplate>(rest, n, ParseMenuTemplate, WriteMenuTemplate);
      break;
  }
  return 0;
}
