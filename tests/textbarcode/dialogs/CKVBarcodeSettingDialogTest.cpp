/*
 * Drives the 1D and 2D barcode setting dialogs through their modal loop and checks what arrives in
 * the barcode entity. A test points the dialog's m_pBarcode at an entity, registers a Driver whose
 * lambda plays the user, and then calls DoModal, which returns after the lambda has pressed a
 * button. The Driver has to exist before DoModal, because its constructor installs the callback.
 * What can be seen only while the window is open is copied into locals inside the lambda and
 * compared afterwards; the entity is read through GetImpl.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "textbarcode/dialogs/CKV1DBarcodeSettingDialog.h"
#include "textbarcode/dialogs/CKV2DBarcodeSettingDialog.h"
#include "textbarcode/dialogs/DialogTestSupport.h"
#include "textbarcode/entities/CKVDb1DBarcode.h"
#include "textbarcode/entities/CKVDb2DBarcode.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/property/KVFontLists.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/vartext/CKVTextContext.h"

namespace {

using dlgtest::Driver;

// Wraps the out-parameter of GetText so that a content can be compared with a literal in one
// expression.
std::string DataOf(const CKVTextContext* content) {
  std::string text;
  content->GetText(text);
  return text;
}

// The face the list's prefix lookup finds for "Arial", else for the face
// fontconfig substitutes.
std::string ArialByPrefix() {
  // The outer loop goes over the wanted names, not the faces: every face is tried against "arial"
  // before the substitute is considered.
  const std::vector<std::string> faces = KV::tb::TrueTypeFaces();
  for (const std::string& wanted : {std::string("arial"), KV::tb::SubstituteFace("Arial")}) {
    std::string prefix = wanted;
    // The cast to unsigned char matters because tolower is undefined for negative char values,
    // which bytes above 127 can be.
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& face : faces) {
      std::string lower = face;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // An empty substitute name has to be skipped, since rfind with an empty prefix matches at 0
      // for every face.
      if (!prefix.empty() && lower.rfind(prefix, 0) == 0) return face;
    }
  }
  // With no match the first face is expected. "(none)" is the same marker that ItemText returns
  // for an item that cannot be read, so both sides agree when the list is empty.
  return faces.empty() ? "(none)" : faces.front();
}

}  // namespace

TEST(BarcodeSettingDialog, The1DDialogConfirmedAtOnceGivesItsDefaults) {
  uitest::LanguageFolder language;
  IKVDb1DBarcode code;
  // These values differ from the ones expected below, so EAN13, 0.33, 20.0 and 10 prove that the
  // dialog starts from its own defaults and not from the entity.
  code.SetBarCodeInfo(IKVDb1DBarcode::CODE39, 1.0, 5.0, 3);
  CKV1DBarcodeSettingDialog dialog;
  dialog.m_pBarcode = &code;
  std::string caption, font;
  int types = 0, type = -1;
  bool dataOn = false, serialOn = true;
  Driver driver([&](HWND dlg) {
    caption = kvp::GetWindowText(dlg);
    types = dlgtest::Count(dlg, 1023);
    type = dlgtest::Current(dlg, 1023);
    font = dlgtest::ItemText(dlg, 1031, dlgtest::Current(dlg, 1031));
    dataOn = dlgtest::Enabled(dlg, 1021);
    serialOn = dlgtest::Enabled(dlg, 1004);
    // Enter does nothing: the dialog stays open and applies nothing.
    kvp::SendMessage(dlg, WM_COMMAND, IDOK, 0);
    dlgtest::Click(dlg, CKV1DBarcodeSettingDialog::kOk);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "1DBarcode Setting");
  EXPECT_EQ(types, 16);
  EXPECT_EQ(type, 0);
  EXPECT_TRUE(dataOn);
  EXPECT_FALSE(serialOn);
  const CKVDb1DBarcode& e = *code.GetImpl();
  EXPECT_EQ(e.GetSymbology(), IKVDb1DBarcode::EAN13);
  EXPECT_EQ(DataOf(e.GetContent()), "123456789012");
  EXPECT_DOUBLE_EQ(e.GetModuleWidth(), 0.33);
  EXPECT_DOUBLE_EQ(e.GetBarHeight(), 20.0);
  EXPECT_EQ(e.GetQuietModules(), 10);
  EXPECT_DOUBLE_EQ(e.GetFontHeight(), 2.5);
  EXPECT_FALSE(e.GetShowText());
  EXPECT_FALSE(e.GetCheckCode());
  EXPECT_FALSE(e.GetInverse());
  // "Arial" by prefix, case ignored, or fontconfig's face for it.
  EXPECT_EQ(font, ArialByPrefix());
  // "(none)" is only the marker for an empty list; the entity then holds an empty face name.
  EXPECT_EQ(KV::tb::Narrow(e.GetFontFace()), font == "(none)" ? "" : font);
}

TEST(BarcodeSettingDialog, SpecialTakesTheSerialFieldsAndCancelKeepsTheEntity) {
  uitest::LanguageFolder language;
  IKVDb1DBarcode code;
  {
    // The block destroys the first Driver before the second one registers. The destructor resets
    // the callback to null, whichever Driver installed it last.
    CKV1DBarcodeSettingDialog dialog;
    dialog.m_pBarcode = &code;
    Driver driver([&](HWND dlg) {
      dlgtest::Type(dlg, 1021, "IGNORED");
      dlgtest::Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(DataOf(code.GetImpl()->GetContent()), "123456");
  }
  CKV1DBarcodeSettingDialog dialog;
  dialog.m_pBarcode = &code;
  bool dataOn = true, serialOn = false;
  Driver driver([&](HWND dlg) {
    // The enabled states are read after this click because switching the kind is what turns the
    // data field off and the serial fields on.
    dlgtest::Check(dlg, CKV1DBarcodeSettingDialog::kSpecial);
    dataOn = dlgtest::Enabled(dlg, 1021);
    serialOn = dlgtest::Enabled(dlg, 1007);
    dlgtest::Type(dlg, 1004, "LOT-");
    dlgtest::Type(dlg, 1005, "0042");
    dlgtest::Type(dlg, 1007, "2");
    // CB_SETCURSEL alone sends no CBN_SELCHANGE, so the choice counts only because the dialog
    // reads the list on kOk. The enum value doubles as the list index.
    kvp::SendMessage(dlgtest::Item(dlg, 1023), CB_SETCURSEL, IKVDb1DBarcode::CODE128B, 0);
    dlgtest::Check(dlg, 1027);
    dlgtest::Type(dlg, 1032, "abc");
    dlgtest::Click(dlg, CKV1DBarcodeSettingDialog::kOk);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dataOn);
  EXPECT_TRUE(serialOn);
  const CKVDb1DBarcode& e = *code.GetImpl();
  EXPECT_EQ(e.GetSymbology(), IKVDb1DBarcode::CODE128B);
  EXPECT_TRUE(e.GetShowText());
  // The "abc" typed into 1032 is not a number and ends up as 0, not as the default of 10.
  EXPECT_EQ(e.GetQuietModules(), 0);
  ASSERT_EQ(e.GetContent()->GetKind(), CKVTextContext::KVSERIALNUMBER);
  std::u16string prefix, number, suffix;
  int step = 0;
  e.GetContent()->GetSerialNum(prefix, number, suffix, step);
  EXPECT_EQ(prefix, u"LOT-");
  EXPECT_EQ(number, u"0042");
  EXPECT_EQ(suffix, u"");
  EXPECT_EQ(step, 2);
}

TEST(BarcodeSettingDialog, The2DDialogConfirmedAtOnceGivesPdf417WithoutAMatrix) {
  uitest::LanguageFolder language;
  IKVDb2DBarcode code;
  CKV2DBarcodeSettingDialog dialog;
  dialog.m_pBarcode = &code;
  std::string caption;
  // Starting at -1 lets a count of 0 prove that the lambda ran and found the matrix list empty.
  int encodes = 0, levels = 0, matrices = -1;
  Driver driver([&](HWND dlg) {
    caption = kvp::GetWindowText(dlg);
    encodes = dlgtest::Count(dlg, 1025);
    levels = dlgtest::Count(dlg, 1030);
    matrices = dlgtest::Count(dlg, 1028);
    dlgtest::Click(dlg, CKV2DBarcodeSettingDialog::kOk);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "2DBarcode Setting");
  EXPECT_EQ(encodes, 3);
  EXPECT_EQ(levels, 9);
  EXPECT_EQ(matrices, 0);
  const CKVDb2DBarcode& e = *code.GetImpl();
  EXPECT_EQ(e.GetSymbology(), IKVDb2DBarcode::PDF417);
  EXPECT_EQ(DataOf(e.GetContent()), "ABCDEFG");
  EXPECT_EQ(e.GetMode(), 0);
  // The empty matrix list has no current item: -1 reaches the entity.
  EXPECT_EQ(e.GetSize(), -1);
  EXPECT_EQ(e.GetLevel(), 0);
  EXPECT_EQ(e.GetRows(), 3);
  EXPECT_EQ(e.GetCols(), 10);
  EXPECT_DOUBLE_EQ(e.GetModuleWidth(), 0.33);
  EXPECT_DOUBLE_EQ(e.GetHeight(), 20.0);
  EXPECT_EQ(e.GetQuietModules(), 10);
}

TEST(BarcodeSettingDialog, ASymbologyChangeRefillsTheListsAndKeepsPositions) {
  uitest::LanguageFolder language;
  IKVDb2DBarcode code;
  CKV2DBarcodeSettingDialog dialog;
  dialog.m_pBarcode = &code;
  std::string dataMatrix, qr;
  int qrLevels = 0;
  Driver driver([&](HWND dlg) {
    // Select also sends the notification that makes the dialog refill its lists, whereas the bare
    // CB_SETCURSEL below only moves the position.
    dlgtest::Select(dlg, CKV2DBarcodeSettingDialog::kTypes, IKVDb2DBarcode::QR);
    qrLevels = dlgtest::Count(dlg, 1030);
    kvp::SendMessage(dlgtest::Item(dlg, 1028), CB_SETCURSEL, 10, 0);  // "V10(57x57)"
    dlgtest::Select(dlg, CKV2DBarcodeSettingDialog::kTypes, IKVDb2DBarcode::DATAMATRIX);
    dataMatrix = dlgtest::ItemText(dlg, 1028, dlgtest::Current(dlg, 1028));
    kvp::SendMessage(dlgtest::Item(dlg, 1028), CB_SETCURSEL, 31, 0);  // "16x48"
    dlgtest::Select(dlg, CKV2DBarcodeSettingDialog::kTypes, IKVDb2DBarcode::QR);
    qr = dlgtest::ItemText(dlg, 1028, dlgtest::Current(dlg, 1028));
    dlgtest::Type(dlg, 1021, "KV-2026");
    dlgtest::Click(dlg, CKV2DBarcodeSettingDialog::kOk);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(qrLevels, 4);
  // The position survives the refill, not the text: index 10 was V10 in the QR list and is 26x26
  // in the Data Matrix list.
  EXPECT_EQ(dataMatrix, "26x26");
  // Index 31, chosen as 16x48, reads as version 31 in the QR list. A QR side is 17 + 4 * version
  // modules, so 17 + 124 = 141.
  EXPECT_EQ(qr, "V31(141x141)");
  const CKVDb2DBarcode& e = *code.GetImpl();
  EXPECT_EQ(e.GetSymbology(), IKVDb2DBarcode::QR);
  // The entity stores the list index, which for QR equals the version number.
  EXPECT_EQ(e.GetSize(), 31);
  EXPECT_EQ(DataOf(e.GetContent()), "KV-2026");
}
