// kvhost image IN OUT.bmp [--dither METHOD] [--threshold N] [--dpi N] [--negative]:
// a picture through the image manager, written as a 1-bit BMP file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kvcore.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

bool ParseNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || end == text || v < low || v > high) return false;
  value = v;
  return true;
}

int Run(int argc, char** argv) {
  const char* in = argv[0];
  const char* out = argv[1];
  long dither = 0, threshold = -1, dpi = 0;
  bool negative = false;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--negative") {
      negative = true;
    } else if (option == "--dither" && hasValue && ParseNumber(argv[i + 1], 0, 7, dither)) {
      ++i;
    } else if (option == "--threshold" && hasValue && ParseNumber(argv[i + 1], 0, 255, threshold)) {
      ++i;
    } else if (option == "--dpi" && hasValue && ParseNumber(argv[i + 1], 1, 10000, dpi)) {
      ++i;
    } else {
      std::fprintf(stderr, "kvhost: bad option %s\n", argv[i]);
      return kBadUsage;
    }
  }
  IKVImageManager manager;
  if (!manager.ReadFile(in)) {
    std::fprintf(stderr, "kvhost: cannot load the picture %s\n", in);
    return 1;
  }
  if (threshold >= 0) {
    // The manager thresholds at 128: a brightness shift moves any level there.
    manager.PutImageType(3);
    manager.PutBright(static_cast<short>(128 - threshold));
  } else {
    manager.PutImageType(2);
    manager.PutDitherMode(static_cast<short>(dither));
  }
  manager.PutIsReverseColor(negative);
  double width = 0, height = 0;
  if (dpi > 0) {
    // The picture's size in millimetres at its own resolution (72 DPI without one).
    long w = 0, h = 0, xPels = 0, yPels = 0;
    manager.GetImageSize(w, h);
    const std::string probe = std::string(out) + ".source.bmp";
    if (manager.SaveFile(probe.c_str(), false, 0, 0)) KV::GetBmpXYPelsPerMeter(probe.c_str(), xPels, yPels);
    std::remove(probe.c_str());
    width = w * 1000.0 / (xPels > 0 ? xPels : 72 / 0.0254);
    height = h * 1000.0 / (yPels > 0 ? yPels : 72 / 0.0254);
    manager.PutDPI(dpi);
  }
  if (!manager.SaveFile(out, true, width, height)) {
    std::fprintf(stderr, "kvhost: cannot write %s\n", out);
    return 1;
  }
  long w = 0, h = 0;
  KV::GetBmpWidthHeight(out, w, h);
  std::printf("wrote %s (%ld x %ld, 1 bit)\n", out, w, h);
  return 0;
}

}  // namespace

KVHOST_VERB("image", "image IN OUT.bmp [--dither METHOD] [--threshold N] [--dpi N] [--negative]", 2,
            9, Run);

}  // namespace kvhost
