#pragma once
// "Text Setting": the text or its variable content, the font and the
// layout of a text entity. Opens with the entity's content and font kind
// (everything else at the dialog's defaults); OK (button 1033) writes every
// setting into the entity and the TrueType face into the settings.
#include <string>

#include "platform/KVExport.h"
#include "platform/framework/CDialog.h"

class IKVDbText;

class KV_API CKVTextSettingDialog : public kvp::CDialog {
 public:
  static constexpr UINT kTemplate = 305;
  static constexpr int kOk = 1033;
  static constexpr int kImport = 2007;

  explicit CKVTextSettingDialog(kvp::CWnd* parent = nullptr);

  IKVDbText* m_pText = nullptr;  // not owned
  int m_nBold = 0;
  int m_nItalic = 0;
  int m_nBigFont = -1;
  int m_nReplace = -1;
  int m_nShxFace = -1;
  int m_nTimeFormat = 0;
  int m_nTrueTypeFace = 0;
  std::string m_strArcAngle = "180";
  std::string m_strText = "Text";
  std::string m_strRectHeight = "100";
  std::string m_strColumnGap = "0";
  std::string m_strHeight = "10";
  std::string m_strWidth = "100";
  std::string m_strOblique = "0";
  std::string m_strPrefix;
  std::string m_strRotate = "0";
  std::string m_strLineGap = "0";
  std::string m_strNumber;
  std::string m_strArcStart = "0";
  std::string m_strStep;
  std::string m_strSuffix;
  std::string m_strRectWidth = "100";
  std::string m_strRadiusX = "50";
  std::string m_strRadiusY = "50";
  int m_nTextKind = 0;
  int m_nAlign = 0;
  int m_nLayout = 0;
  int m_nVariantKind = 0;
  int m_nFontKind = 0;
  int m_nDirection = 0;

  BOOL OnInitDialog() override;
  // Enter neither applies nor closes.
  void OnOK() override {}

 protected:
  void DoDataExchange(kvp::CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadEntity();
  void RefreshEnabled();
  void Import();
  void Apply();
};
