// kvhost dialog text|1d|2d OUT.png: a setting dialog as it opens for a new
// entity ("Text Setting", "1DBarcode Setting", "2DBarcode Setting"), drawn
// into a picture.
#include <cstdio>
#include <cstring>
#include <memory>

#include "display/gdi/KVMemoryDC.h"
#include "kvhost_verbs.h"
#include "platform/win/KVPaint.h"
#include "textbarcode/dialogs/CKV1DBarcodeSettingDialog.h"
#include "textbarcode/dialogs/CKV2DBarcodeSettingDialog.h"
#include "textbarcode/dialogs/CKVTextSettingDialog.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/text/IKVDbText.h"

namespace kvhost {

namespace {

// Picks one of three setting dialogs by the kind word, binds it to a blank entity, lets the window
// paint itself into a memory surface and saves that as PNG. Run passes on the two arguments that
// the verb row demands, so neither can be absent here. An unknown kind gives kBadUsage, while a
// failure to create, draw or save gives 1.
int Dialog(const char* kind, const char* outPath) {
  // Declared before the dialog, so they are destroyed after it: the dialog keeps a bare pointer to
  // one of them.
  IKVDbText text;
  IKVDb1DBarcode oneD;
  IKVDb2DBarcode twoD;
  std::unique_ptr<kvp::CDialog> dialog;
  UINT templateId = 0;
  if (std::strcmp(kind, "text") == 0) {
    auto d = std::make_unique<CKVTextSettingDialog>();
    d->m_pText = &text;
    templateId = CKVTextSettingDialog::kTemplate;
    dialog = std::move(d);
  } else if (std::strcmp(kind, "1d") == 0) {
    auto d = std::make_unique<CKV1DBarcodeSettingDialog>();
    d->m_pBarcode = &oneD;
    templateId = CKV1DBarcodeSettingDialog::kTemplate;
    dialog = std::move(d);
  } else if (std::strcmp(kind, "2d") == 0) {
    auto d = std::make_unique<CKV2DBarcodeSettingDialog>();
    d->m_pBarcode = &twoD;
    templateId = CKV2DBarcodeSettingDialog::kTemplate;
    dialog = std::move(d);
  } else {
    std::fprintf(stderr, "kvhost: unknown dialog '%s' (text, 1d, 2d)\n", kind);
    return kBadUsage;
  }
  if (!dialog->Create(templateId)) {
    std::fprintf(stderr, "kvhost: cannot make the dialog\n");
    return 1;
  }
  RECT frame;
  dialog->GetWindowRect(&frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const long dc = KV::CreateMemoryDC(width, height);
  // Each step runs only if the one before worked, so a zero surface handle is neither drawn on nor
  // saved.
  const bool printed = dc != 0 && kvp::PrintWindow(dialog->m_hWnd, reinterpret_cast<HDC>(dc), 0);
  const bool saved = printed && KV::SaveMemoryDCAsPng(dc, outPath);
  // Surface and window are given back before the result is tested, so the failing path frees them
  // too.
  if (dc != 0) KV::DeleteMemoryDC(dc);
  dialog->DestroyWindow();
  if (!saved) {
    std::fprintf(stderr, "kvhost: cannot write %s\n", outPath);
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", outPath, width, height);
  return 0;
}

int Run(int, char** argv) { return Dialog(argv[0], argv[1]); }

}  // namespace

KVHOST_VERB("dialog", "dialog text|1d|2d OUT.png", 2, 2, Run);

}  // namespace kvhost
