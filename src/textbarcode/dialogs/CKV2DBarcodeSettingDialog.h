#pragma once
// "2DBarcode Setting": the symbology with its encoding, error level and
// matrix, data or serial number, sizes and quiet zone of a new 2D barcode.
// Opens with its own defaults; OK (button 2006) writes them into the entity.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CDialog.h"

class IKVDb2DBarcode;

class KV_API CKV2DBarcodeSettingDialog : public kvp::CDialog {
 public:
  static constexpr UINT kTemplate = 307;
  static constexpr int kOk = 2006;
  static constexpr int kSpecial = 2005;
  static constexpr int kTypes = 1023;

  explicit CKV2DBarcodeSettingDialog(kvp::CWnd* parent = nullptr);

  IKVDb2DBarcode* m_pBarcode = nullptr;  // not owned
  int m_nReverse = 0;
  std::string m_strCols = "10";
  std::string m_strBarHeight = "20";
  std::string m_strRows = "3";
  std::string m_strQuietZone = "10";
  std::string m_strText = "ABCDEFG";
  std::string m_strModuleWidth = "0.33";
  int m_nType = 0;
  int m_nLevel = 0;
  int m_nMatrix = 0;
  int m_nEncode = 0;
  std::string m_strPrefix;
  std::string m_strNumber;
  std::string m_strSuffix;
  std::string m_strStep;
  int m_nSpecial = 0;

  BOOL OnInitDialog() override;
  // Enter neither applies nor closes.
  void OnOK() override {}

 protected:
  void DoDataExchange(kvp::CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The encoding, level and matrix lists of the symbology index.
  void FillSymbologyLists();
  void OnSymbologyChange();
  void RefreshEnabled();
  void Apply();
};
