/*
 * Edits the content, font and layout of a text entity, with groups of radio buttons that decide
 * which controls are live and which values count. OnInitDialog fills the lists, lets LoadEntity
 * replace defaults with what the entity holds, shows the members and sets the enabled states.
 * Later clicks reach RefreshEnabled, Import or Apply through WindowProc. The replacement entries
 * are kept in their list control and not in a member, so LoadEntity and Import append to it and
 * Apply reads it back.
 */
#include "textbarcode/dialogs/CKVTextSettingDialog.h"

#include <initializer_list>
#include <vector>

#include "foundation/settings/KVSettingsFile.h"
#include "foundation/util/KVNumberFunctions.h"
#include "platform/win/KVOpenFileDialog.h"
#include "platform/win/KVWinConstants.h"
#include "platform/win/KVWindows.h"
#include "textbarcode/dialogs/KVDialogExchange.h"
#include "textbarcode/property/KVFontLists.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/property/KVTextListFile.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"
#include "textbarcode/vartext/CKVTextContext.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

constexpr int kText = 1103;
constexpr int kTimeList = 1010;
constexpr int kReplaceList = 1012;
constexpr int kTrueTypeList = 1016;
constexpr int kShxList = 1018;
constexpr int kBigList = 1019;
constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;
constexpr char kSection[] = "Text";
constexpr char kFaceKey[] = "TrueType";
constexpr char kDefaultFace[] = "Arial";
constexpr char kDefaultTimeFormat[] = "%Y/%m/%d";

// LoadEntity uses a position in this vector as the index into the list filled from it, so the two
// must keep the same order.
const std::vector<std::string> kTimeFormats = {"%Y/%m/%d",    "%y/%m/%d", "%H:%M:%S",
                                               "%I:%M:%S:%p", "%B %d %Y", "%b %d %Y",
                                               "%A",          "%a"};

// The radio groups, in their value order.
const std::initializer_list<int> kTextKindRadios = {1101, 1102};
const std::initializer_list<int> kVariantRadios = {1104, 1105, 1106};
const std::initializer_list<int> kFontKindRadios = {1015, 1017};
const std::initializer_list<int> kLayoutRadios = {1020, 1022};
const std::initializer_list<int> kAlignRadios = {216, 217, 218, 219};
const std::initializer_list<int> kDirectionRadios = {226, 227};

using KV::tb::Narrow;
using KV::tb::Wide;

// Folds only the ASCII letters a to z, by subtracting 32 (97 becomes 65), so the result does not
// depend on the locale. Other characters must match exactly.
bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 32) : a[i];
    const char y = (b[i] >= 'a' && b[i] <= 'z') ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

CKVTextSettingDialog::CKVTextSettingDialog(kvp::CWnd* parent) : CDialog(kTemplate, parent) {}

void CKVTextSettingDialog::DoDataExchange(kvp::CDataExchange* dx) {
  using namespace KV::tb;
  DDX_Check(dx, 1013, m_nBold);
  DDX_Check(dx, 1014, m_nItalic);
  DDX_CBIndex(dx, kBigList, m_nBigFont);
  DDX_CBIndex(dx, kReplaceList, m_nReplace);
  DDX_CBIndex(dx, kShxList, m_nShxFace);
  DDX_CBIndex(dx, kTimeList, m_nTimeFormat);
  DDX_CBIndex(dx, kTrueTypeList, m_nTrueTypeFace);
  kvp::DDX_Text(dx, 208, m_strArcAngle);
  kvp::DDX_Text(dx, kText, m_strText);
  kvp::DDX_Text(dx, 248, m_strRectHeight);
  kvp::DDX_Text(dx, 286, m_strColumnGap);
  kvp::DDX_Text(dx, 285, m_strHeight);
  kvp::DDX_Text(dx, 251, m_strWidth);
  kvp::DDX_Text(dx, 269, m_strOblique);
  kvp::DDX_Text(dx, 1004, m_strPrefix);
  kvp::DDX_Text(dx, 268, m_strRotate);
  kvp::DDX_Text(dx, 287, m_strLineGap);
  kvp::DDX_Text(dx, 1005, m_strNumber);
  kvp::DDX_Text(dx, 224, m_strArcStart);
  kvp::DDX_Text(dx, 1007, m_strStep);
  kvp::DDX_Text(dx, 1006, m_strSuffix);
  kvp::DDX_Text(dx, 252, m_strRectWidth);
  kvp::DDX_Text(dx, 222, m_strRadiusX);
  kvp::DDX_Text(dx, 223, m_strRadiusY);
  // Each radio group is held as the position of its checked button: with 1105 checked,
  // m_nVariantKind is 1. It reads as -1 when no button is checked.
  DDX_Radio(dx, kTextKindRadios, m_nTextKind);
  DDX_Radio(dx, kAlignRadios, m_nAlign);
  DDX_Radio(dx, kLayoutRadios, m_nLayout);
  DDX_Radio(dx, kVariantRadios, m_nVariantKind);
  DDX_Radio(dx, kFontKindRadios, m_nFontKind);
  DDX_Radio(dx, kDirectionRadios, m_nDirection);
}

BOOL CKVTextSettingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  KV::tb::TranslateDialog(
      m_hWnd, kTemplate,
      {1100, 1101, 1102, 1104, 1105, 1106, 5001, 5002, 5003, 5004, kImport, 2001, 295, 296, 1013,
       1014, 1015, 1017, 5005, 4008, 1020, 1022, 216, 217, 218, 219, 5006, 5007, 297, 5008, 298,
       299, 226, 227, 5009, 5010, 5011, 5012, kOk, IDCANCEL});
  KV::tb::FillList(m_hWnd, kTrueTypeList, KV::tb::TrueTypeFaces());
  const KV::tb::KVShxFonts shx = KV::tb::ShxFonts();
  KV::tb::FillList(m_hWnd, kShxList, shx.shapes);
  KV::tb::FillList(m_hWnd, kBigList, shx.bigs);
  KV::tb::FillList(m_hWnd, kTimeList, kTimeFormats);
  // The face last confirmed with OK is tried first; Arial serves when none is stored and again
  // when the stored face is not in the list.
  const std::string face = KV::GetMachineCompositeCFG(kSection, kFaceKey, kDefaultFace);
  m_nTrueTypeFace = KV::tb::SelectFace(m_hWnd, kTrueTypeList, {face.c_str(), kDefaultFace});
  // LoadEntity needs the window, since it puts replacement entries straight into a list. It must
  // also run before UpdateData(FALSE), which would otherwise show the defaults, and RefreshEnabled
  // comes last because it reads the controls back into the members.
  LoadEntity();
  UpdateData(FALSE);
  RefreshEnabled();
  return TRUE;
}

void CKVTextSettingDialog::LoadEntity() {
  if (m_pText == nullptr) return;
  CKVDbText& text = *m_pText->GetImpl();
  CKVTextContext* content = text.GetTextContext();
  // Taken before the check for content, so the font kind is set even for a text without any.
  m_nFontKind = text.GetFontKind();
  if (content == nullptr) return;
  m_nTextKind = m_pText->IsVariantText() ? 1 : 0;
  if (m_nTextKind == 0) {
    // A failed read leaves an empty field rather than the default "Text".
    if (!content->GetText(m_strText)) m_strText.clear();
    return;
  }
  // The content kind is one above the radio position: kind 1 gives position 0, the first variant
  // button.
  m_nVariantKind = content->GetKind() - 1;
  if (content->GetKind() == CKVTextContext::KVSERIALNUMBER) {
    std::u16string prefix, number, suffix;
    int step = 0;
    content->GetSerialNum(prefix, number, suffix, step);
    m_strPrefix = Narrow(prefix);
    m_strNumber = Narrow(number);
    m_strSuffix = Narrow(suffix);
    m_strStep = std::to_string(step);
  } else if (content->GetKind() == CKVTextContext::KVDATETIME) {
    std::u16string format;
    content->GetTimeFormat(format);
    // An empty format is replaced by %Y/%m/%d, both for the search below and in the content
    // itself, without waiting for OK.
    if (format.empty()) {
      format = Wide(kDefaultTimeFormat);
      content->SetTimeFormat(format);
    }
    m_nTimeFormat = 0;
    for (size_t i = 0; i < kTimeFormats.size(); ++i) {
      if (SameNoCase(kTimeFormats[i], Narrow(format))) {
        m_nTimeFormat = static_cast<int>(i);
        break;
      }
    }
  } else if (content->GetKind() == CKVTextContext::KVREPLACELIST) {
    std::vector<std::u16string> entries;
    int value = 0;
    content->GetReplaceText(entries, value);
    KV::tb::AddListItems(m_hWnd, kReplaceList, entries);
  }
}

// Disabled fields keep their values and are still read by UpdateData; Apply decides by the radio
// positions which of them are used.
void CKVTextSettingDialog::RefreshEnabled() {
  UpdateData(TRUE);
  using KV::tb::EnableItems;
  const bool variable = m_nTextKind == 1;
  EnableItems(m_hWnd, {kText}, !variable);
  EnableItems(m_hWnd, kVariantRadios, variable);
  // Two levels decide here: with m_nTextKind 1 and m_nVariantKind 2 the replacement list and its
  // import button are live and the other variants are not; with m_nTextKind 0 all variants are
  // off.
  KV::tb::EnableSerialRows(m_hWnd, variable && m_nVariantKind == 0);
  EnableItems(m_hWnd, {kTimeList}, variable && m_nVariantKind == 1);
  EnableItems(m_hWnd, {kReplaceList, kImport}, variable && m_nVariantKind == 2);
  const bool trueType = m_nFontKind == 0;
  EnableItems(m_hWnd, {kTrueTypeList, 1013, 1014}, trueType);
  EnableItems(m_hWnd, {kShxList, kBigList}, !trueType);
  const bool rectangle = m_nLayout == 0;
  EnableItems(m_hWnd, kAlignRadios, rectangle);
  // Width, height, column gap, line gap, rotation and oblique angle belong to the rectangle; the
  // set further down holds the two radii, the start and the arc angle of the ellipse.
  EnableItems(m_hWnd, {252, 248, 286, 287, 268, 269}, rectangle);
  EnableItems(m_hWnd, kDirectionRadios, !rectangle);
  EnableItems(m_hWnd, {222, 223, 224, 208}, !rectangle);
}

void CKVTextSettingDialog::Import() {
  std::vector<std::u16string> entries;
  // The filter is a pair of label and pattern, each ended by a null character; the literal's own
  // terminator adds the second null that closes the list.
  if (!KV::tb::ChooseTextFile("Text file(*.txt)\0*.txt\0",
                              kvp::OFN_HIDEREADONLY | kvp::OFN_OVERWRITEPROMPT, entries)) {
    return;
  }
  // Appends to what is there, so importing the same file twice lists its entries twice.
  KV::tb::AddListItems(m_hWnd, kReplaceList, entries);
}

void CKVTextSettingDialog::Apply() {
  UpdateData(TRUE);
  // Without an entity the dialog just closes, and the TrueType face is not stored either.
  if (m_pText == nullptr) {
    CDialog::OnOK();
    return;
  }
  IKVTextContext content;
  if (m_nTextKind == 0) {
    content.SetCommonText(Wide(m_strText).c_str());
  } else if (m_nVariantKind == 0) {
    KV::tb::SetSerialNumber(content, m_strPrefix, m_strNumber, m_strSuffix, m_strStep);
  } else if (m_nVariantKind == 1) {
    content.SetTimeFormat(Wide(KV::tb::ListItem(m_hWnd, kTimeList, m_nTimeFormat)).c_str());
  } else {
    std::vector<std::u16string> entries;
    const int count = KV::tb::ListCount(m_hWnd, kReplaceList);
    for (int i = 0; i < count; ++i) entries.push_back(Wide(KV::tb::ListItem(m_hWnd, kReplaceList, i)));
    content.SetReplaceText(entries);
  }
  m_pText->SetTextContext(&content);
  m_pText->SetFontInfo(KV::_atof(m_strHeight.c_str()), KV::_atof(m_strWidth.c_str()), m_nBold != 0,
                       m_nItalic != 0);
  if (m_nFontKind == 0) {
    const std::u16string face = Wide(KV::tb::ListItem(m_hWnd, kTrueTypeList, m_nTrueTypeFace));
    m_pText->SetFontFace(IKVDbText::KVTRUETYPE, face.c_str(), nullptr, false, 1);
  } else {
    // No SHX face chosen: the first shape font (none: the face stays empty).
    const int shxIndex = m_nShxFace >= 0 ? m_nShxFace : 0;
    const std::u16string face = Wide(KV::tb::ListItem(m_hWnd, kShxList, shxIndex));
    const std::u16string big =
        m_nBigFont >= 0 ? Wide(KV::tb::ListItem(m_hWnd, kBigList, m_nBigFont)) : std::u16string();
    // A missing big font is passed as a null pointer, not as an empty name.
    m_pText->SetFontFace(IKVDbText::KVSHXFONT, face.c_str(), big.empty() ? nullptr : big.c_str(),
                         false, 1);
  }
  if (m_nLayout == 0) {
    m_pText->SetRectAlignBound(KV::_atof(m_strRectWidth.c_str()), KV::_atof(m_strRectHeight.c_str()));
    // Alignment position 0 becomes ALIGNTYPE 1. Angles are typed in degrees and handed over in
    // radians, so a rotation of 90 arrives as about 1.5708.
    m_pText->SetAlignInfo(static_cast<IKVDbText::ALIGNTYPE>(m_nAlign + 1),
                          KV::_atof(m_strColumnGap.c_str()), KV::_atof(m_strLineGap.c_str()),
                          KV::_atof(m_strOblique.c_str()) * kRadiansPerDegree,
                          KV::_atof(m_strRotate.c_str()) * kRadiansPerDegree);
  } else {
    // With the defaults the start angle is 0 and the arc angle about 3.14159 radians; the last
    // argument is true for the first direction button.
    m_pText->SetEllipseAlignInfo(KV::_atof(m_strRadiusX.c_str()), KV::_atof(m_strRadiusY.c_str()),
                                 KV::_atof(m_strArcStart.c_str()) * kRadiansPerDegree,
                                 KV::_atof(m_strArcAngle.c_str()) * kRadiansPerDegree,
                                 m_nDirection == 0);
  }
  // The face the list shows, in either font kind.
  KV::WriteMachineCompositeCFG(kSection, kFaceKey,
                               KV::tb::ListItem(m_hWnd, kTrueTypeList, m_nTrueTypeFace).c_str());
  CDialog::OnOK();
}

LRESULT CKVTextSettingDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && KV_HIWORD(wParam) == BN_CLICKED) {
    switch (KV_LOWORD(wParam)) {
      case kOk:
        Apply();
        return 0;
      case kImport:
        Import();
        return 0;
      // Only the radios that switch other controls on or off are listed; the alignment and
      // direction buttons merely change a value that Apply reads.
      case 1101: case 1102: case 1104: case 1105: case 1106:
      case 1015: case 1017: case 1020: case 1022:
        RefreshEnabled();
        return 0;
      default:
        break;
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
