/*
 * Fills, shows and applies the settings of a 2D barcode, where the choice in the symbology list
 * decides what the encoding, level and matrix lists offer. A change of symbology goes from
 * WindowProc to OnSymbologyChange, which saves the positions, refills the lists and restores the
 * positions. Apply pulls the controls into the members, hands sizes, modes, content and rows to
 * the barcode in turn, and closes the dialog.
 */
#include "textbarcode/dialogs/CKV2DBarcodeSettingDialog.h"

#include <vector>

#include "foundation/util/KVNumberFunctions.h"
#include "platform/win/KVWinConstants.h"
#include "platform/win/KVWindows.h"
#include "textbarcode/dialogs/KVDialogExchange.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/entities/KVBarcodeLists.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace lists = KV::tb::lists2d;

namespace {

constexpr int kEncodes = 1025;
constexpr int kMatrices = 1028;
constexpr int kLevels = 1030;
constexpr int kData = 1021;

using KV::tb::Wide;

// Asks the control itself, not the member; CB_GETCURSEL gives -1 when nothing is selected.
int CurrentItem(HWND dialog, int id) {
  return static_cast<int>(kvp::SendMessage(kvp::GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

}  // namespace

CKV2DBarcodeSettingDialog::CKV2DBarcodeSettingDialog(kvp::CWnd* parent)
    : CDialog(kTemplate, parent) {}

void CKV2DBarcodeSettingDialog::DoDataExchange(kvp::CDataExchange* dx) {
  using namespace KV::tb;
  DDX_Check(dx, 1026, m_nReverse);
  kvp::DDX_Text(dx, 254, m_strCols);
  kvp::DDX_Text(dx, 248, m_strBarHeight);
  kvp::DDX_Text(dx, 253, m_strRows);
  kvp::DDX_Text(dx, 1032, m_strQuietZone);
  kvp::DDX_Text(dx, kData, m_strText);
  kvp::DDX_Text(dx, 252, m_strModuleWidth);
  DDX_CBIndex(dx, kTypes, m_nType);
  DDX_CBIndex(dx, kLevels, m_nLevel);
  DDX_CBIndex(dx, kMatrices, m_nMatrix);
  DDX_CBIndex(dx, kEncodes, m_nEncode);
  kvp::DDX_Text(dx, 1004, m_strPrefix);
  kvp::DDX_Text(dx, 1005, m_strNumber);
  kvp::DDX_Text(dx, 1006, m_strSuffix);
  kvp::DDX_Text(dx, 1007, m_strStep);
  DDX_Check(dx, kSpecial, m_nSpecial);
}

// Picks the entries by m_nType, so that member must be current before the call. The selections are
// lost with the old entries, and the callers restore them with UpdateData(FALSE).
void CKV2DBarcodeSettingDialog::FillSymbologyLists() {
  std::vector<std::string> encodes, levels, matrices;
  switch (m_nType) {
    case IKVDb2DBarcode::PDF417:
      encodes = lists::Pdf417Modes();
      levels = lists::Pdf417Levels();
      break;
    // A list that a symbology does not fill stays an empty vector, and FillList then just clears
    // the control: here the error levels, for PDF417 the matrices.
    case IKVDb2DBarcode::DATAMATRIX:
      encodes = lists::DataMatrixModes();
      matrices = lists::DataMatrixSizes();
      break;
    case IKVDb2DBarcode::QR:
      encodes = lists::QrModes();
      levels = lists::QrLevels();
      matrices = lists::QrSizes();
      break;
    default:
      break;
  }
  KV::tb::FillList(m_hWnd, kEncodes, encodes);
  KV::tb::FillList(m_hWnd, kLevels, levels);
  KV::tb::FillList(m_hWnd, kMatrices, matrices);
}

BOOL CKV2DBarcodeSettingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  KV::tb::TranslateDialog(m_hWnd, kTemplate,
                          {5017, 5014, 5019, 5020, 5021, 5022, 5023, 295, 296, 5016, 1026, kSpecial,
                           5001, 5002, 5003, 5004, kOk, IDCANCEL});
  KV::tb::FillList(m_hWnd, kTypes, lists::Symbologies());
  FillSymbologyLists();
  // The four lists show their indices (the empty matrix list of PDF417
  // then has no current item).
  UpdateData(FALSE);
  // Has to follow UpdateData(FALSE): it reads the controls back, and freshly filled lists without
  // a selection would turn the indices into -1.
  RefreshEnabled();
  return TRUE;
}

void CKV2DBarcodeSettingDialog::OnSymbologyChange() {
  // Fetches the new symbology and saves the other positions before the refill wipes them. Position
  // 2 of the old encodings becomes position 2 of the new ones. An empty list reads as -1, so going
  // from PDF417 to QR leaves the matrix list without a current item.
  UpdateData(TRUE);
  FillSymbologyLists();
  // A position carries over to the new lists; one beyond a list's end
  // leaves it without a current item.
  UpdateData(FALSE);
}

void CKV2DBarcodeSettingDialog::RefreshEnabled() {
  UpdateData(TRUE);
  const bool special = m_nSpecial != 0;
  KV::tb::EnableItems(m_hWnd, {kData}, !special);
  KV::tb::EnableSerialRows(m_hWnd, special);
}

void CKV2DBarcodeSettingDialog::Apply() {
  UpdateData(TRUE);
  if (m_pBarcode != nullptr) {
    m_pBarcode->Set2DBarCodeInfo(static_cast<IKVDb2DBarcode::KV2DBARCODETYPE>(m_nType),
                                 KV::_atof(m_strModuleWidth.c_str()),
                                 KV::_atof(m_strBarHeight.c_str()),
                                 KV::_atoi(m_strQuietZone.c_str()), m_nReverse != 0);
    // A list without a current item hands on -1.
    m_pBarcode->Set2DBarCodeMode(CurrentItem(m_hWnd, kEncodes), CurrentItem(m_hWnd, kMatrices));
    IKVTextContext data;
    if (m_nSpecial != 0) {
      KV::tb::SetSerialNumber(data, m_strPrefix, m_strNumber, m_strSuffix, m_strStep);
    } else {
      data.SetCommonText(Wide(m_strText).c_str());
    }
    m_pBarcode->Set2DEncodeContext(&data);
    // The error level travels with the rows and columns, not with the encoding; the defaults give
    // 3 rows and 10 columns.
    m_pBarcode->Set2DBarCodeRowCols(KV::_atoi(m_strRows.c_str()), KV::_atoi(m_strCols.c_str()),
                                    CurrentItem(m_hWnd, kLevels));
  }
  CDialog::OnOK();
}

LRESULT CKV2DBarcodeSettingDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int id = KV_LOWORD(wParam);
    if (KV_HIWORD(wParam) == BN_CLICKED && id == kOk) {
      Apply();
      return 0;
    }
    if (KV_HIWORD(wParam) == BN_CLICKED && id == kSpecial) {
      RefreshEnabled();
      return 0;
    }
    // The list already reports the new selection when this notification arrives, so
    // OnSymbologyChange can read it at once.
    if (KV_HIWORD(wParam) == CBN_SELCHANGE && id == kTypes) {
      OnSymbologyChange();
      return 0;
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
