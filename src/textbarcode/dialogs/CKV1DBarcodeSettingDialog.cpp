/*
 * Carries values between the dialog's controls and its members, and on the OK button from the
 * members into the barcode. WindowProc routes that button to Apply and the serial-number box to
 * RefreshEnabled; both first call UpdateData(TRUE), which pulls the controls in through
 * DoDataExchange. Sizes stay text in the members until Apply converts them, and list choices
 * travel as positions.
 */
#include "textbarcode/dialogs/CKV1DBarcodeSettingDialog.h"

#include "foundation/util/KVNumberFunctions.h"
#include "platform/win/KVWinConstants.h"
#include "platform/win/KVWindows.h"
#include "textbarcode/dialogs/KVDialogExchange.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/KVBarcodeLists.h"
#include "textbarcode/property/KVFontLists.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

constexpr int kFonts = 1031;
constexpr int kTypes = 1023;
constexpr int kData = 1021;
constexpr char kDefaultFace[] = "Arial";

using KV::tb::Wide;

}  // namespace

CKV1DBarcodeSettingDialog::CKV1DBarcodeSettingDialog(kvp::CWnd* parent)
    : CDialog(kTemplate, parent) {}

void CKV1DBarcodeSettingDialog::DoDataExchange(kvp::CDataExchange* dx) {
  using namespace KV::tb;
  DDX_Check(dx, 1024, m_nCheckCode);
  DDX_Check(dx, 1026, m_nReverse);
  DDX_Check(dx, 1027, m_nShowText);
  DDX_CBIndex(dx, kFonts, m_nFont);
  DDX_CBIndex(dx, kTypes, m_nType);
  kvp::DDX_Text(dx, 1029, m_strFontHeight);
  kvp::DDX_Text(dx, 248, m_strBarHeight);
  kvp::DDX_Text(dx, 1032, m_strQuietZone);
  kvp::DDX_Text(dx, kData, m_strText);
  kvp::DDX_Text(dx, 252, m_strModuleWidth);
  kvp::DDX_Text(dx, 1004, m_strPrefix);
  kvp::DDX_Text(dx, 1005, m_strNumber);
  kvp::DDX_Text(dx, 1006, m_strSuffix);
  kvp::DDX_Text(dx, 1007, m_strStep);
  DDX_Check(dx, kSpecial, m_nSpecial);
}

BOOL CKV1DBarcodeSettingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  KV::tb::TranslateDialog(m_hWnd, kTemplate,
                          {5013, 5014, 295, 296, 1024, 1026, 1027, 5015, 2001, 5016, kSpecial, 5001,
                           5002, 5003, 5004, kOk, IDCANCEL});
  KV::tb::FillList(m_hWnd, kFonts, KV::tb::TrueTypeFaces());
  KV::tb::FillList(m_hWnd, kTypes, KV::tb::Barcode1DNames());
  // FillList clears the selection along with the old entries, so the type is selected only after
  // the fill. RefreshEnabled reads the index back from the list and would otherwise put -1 into
  // m_nType.
  kvp::SendMessage(kvp::GetDlgItem(m_hWnd, kTypes), CB_SETCURSEL, static_cast<WPARAM>(m_nType), 0);
  m_nFont = KV::tb::SelectFace(m_hWnd, kFonts, {kDefaultFace});
  RefreshEnabled();
  return TRUE;
}

void CKV1DBarcodeSettingDialog::RefreshEnabled() {
  UpdateData(TRUE);
  const bool special = m_nSpecial != 0;
  // The plain data field and the serial rows exclude each other: one of the two is open for
  // editing at a time.
  KV::tb::EnableItems(m_hWnd, {kData}, !special);
  KV::tb::EnableSerialRows(m_hWnd, special);
}

void CKV1DBarcodeSettingDialog::Apply() {
  UpdateData(TRUE);
  if (m_pBarcode != nullptr) {
    // The list position is used as the enum value, so Barcode1DNames must keep the order of
    // KV1DBARCODETYPE.
    const auto type = static_cast<IKVDb1DBarcode::KV1DBARCODETYPE>(m_nType);
    m_pBarcode->SetBarCodeOutPut(m_nShowText != 0, m_nCheckCode != 0, m_nReverse != 0);
    m_pBarcode->SetBarCodeInfo(type, KV::_atof(m_strModuleWidth.c_str()),
                               KV::_atof(m_strBarHeight.c_str()), KV::_atoi(m_strQuietZone.c_str()));
    // The entity gets the face by name, not by position; with no current item ListItem yields an
    // empty name.
    const std::u16string face = Wide(KV::tb::ListItem(m_hWnd, kFonts, m_nFont));
    m_pBarcode->SetBarCodeFontInfo(KV::_atof(m_strFontHeight.c_str()), face.c_str());
    // The check asks the symbology for the normalised text; it is not used
    // further, and released.
    delete[] m_pBarcode->CheckString(type, m_strText.c_str());
    IKVTextContext data;
    if (m_nSpecial != 0) {
      KV::tb::SetSerialNumber(data, m_strPrefix, m_strNumber, m_strSuffix, m_strStep);
    } else {
      data.SetCommonText(Wide(m_strText).c_str());
    }
    m_pBarcode->SetEncodeContext(&data);
  }
  // The class's own OnOK is empty, so the base version is called by name; otherwise the dialog
  // would stay open.
  CDialog::OnOK();
}

LRESULT CKV1DBarcodeSettingDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && KV_HIWORD(wParam) == BN_CLICKED) {
    if (KV_LOWORD(wParam) == kOk) {
      Apply();
      return 0;
    }
    if (KV_LOWORD(wParam) == kSpecial) {
      RefreshEnabled();
      return 0;
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
