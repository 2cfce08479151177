#pragma once
// "1DBarcode Setting": the symbology, data or serial number, bar sizes,
// quiet zone and human-readable text of a new 1D barcode. Opens with its
// own defaults; OK (button 1034) writes them into the entity.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CDialog.h"

class IKVDb1DBarcode;

class KV_API CKV1DBarcodeSettingDialog : public kvp::CDialog {
 public:
  static constexpr UINT kTemplate = 306;
  static constexpr int kOk = 1034;
  static constexpr int kSpecial = 2005;

  explicit CKV1DBarcodeSettingDialog(kvp::CWnd* parent = nullptr);

  IKVDb1DBarcode* m_pBarcode = nullptr;  // not owned
  int m_nCheckCode = 0;
  int m_nReverse = 0;
  int m_nShowText = 0;
  int m_nFont = 0;
  int m_nType = 0;
  std::string m_strFontHeight = "2.5";
  std::string m_strBarHeight = "20";
  std::string m_strQuietZone = "10";
  std::string m_strText = "123456789012";
  std::string m_strModuleWidth = "0.33";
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
  void RefreshEnabled();
  void Apply();
};
