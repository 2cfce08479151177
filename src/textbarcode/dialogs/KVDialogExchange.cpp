/*
 * Moves values between controls and variables and wraps the combo box messages that the setting
 * dialogs share. In the exchange functions m_bSaveAndValidate sets the direction: true reads the
 * control into the variable, false shows the variable. Text goes into the lists in narrow form and
 * is widened for the content objects.
 */
#include "textbarcode/dialogs/KVDialogExchange.h"

#include "foundation/resources/KVResourceManager.h"
#include "foundation/util/KVNumberFunctions.h"
#include "platform/win/KVWinConstants.h"
#include "platform/win/KVWindows.h"
#include "textbarcode/property/KVFontLists.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace KV::tb {

namespace {

// Null means no exchange object, no dialog or no such control; the callers then keep the old
// value.
HWND Item(kvp::CDataExchange* dx, int id) {
  if (dx == nullptr || dx->m_pDlgWnd == nullptr) return nullptr;
  return kvp::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
}

}  // namespace

void DDX_Check(kvp::CDataExchange* dx, int id, int& value) {
  HWND box = Item(dx, id);
  if (box == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(kvp::SendMessage(box, BM_GETCHECK, 0, 0));
  } else {
    kvp::SendMessage(box, BM_SETCHECK, static_cast<WPARAM>(value != 0), 0);
  }
}

void DDX_CBIndex(kvp::CDataExchange* dx, int id, int& value) {
  HWND list = Item(dx, id);
  if (list == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(kvp::SendMessage(list, CB_GETCURSEL, 0, 0));
  } else {
    // A value of -1 stays all ones as WPARAM, and that clears the selection, as does an index past
    // the end.
    kvp::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(static_cast<intptr_t>(value)), 0);
  }
}

void DDX_Radio(kvp::CDataExchange* dx, std::initializer_list<int> ids, int& value) {
  if (dx == nullptr || dx->m_pDlgWnd == nullptr) return;
  int position = 0;
  if (dx->m_bSaveAndValidate) value = -1;
  for (int id : ids) {
    HWND radio = kvp::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (radio != nullptr) {
      if (dx->m_bSaveAndValidate) {
        if (kvp::SendMessage(radio, BM_GETCHECK, 0, 0) != 0 && value < 0) value = position;
      } else {
        kvp::SendMessage(radio, BM_SETCHECK, static_cast<WPARAM>(position == value), 0);
      }
    }
    // Counted even for a missing control, so the buttons after it keep their values: in 1104,
    // 1105, 1106 the last is 2 even without 1105.
    ++position;
  }
}

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable) {
  for (int id : ids) {
    if (HWND item = kvp::GetDlgItem(dialog, id)) kvp::EnableWindow(item, enable);
  }
}

void FillList(HWND dialog, int id, const std::vector<std::string>& items) {
  HWND list = kvp::GetDlgItem(dialog, id);
  if (list == nullptr) return;
  kvp::SendMessage(list, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    kvp::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
}

void AddListItems(HWND dialog, int id, const std::vector<std::u16string>& items) {
  HWND list = kvp::GetDlgItem(dialog, id);
  for (const std::u16string& item : items) {
    const std::string narrow = Narrow(item);
    kvp::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(narrow.c_str()));
  }
}

std::string ListItem(HWND dialog, int id, int index) {
  HWND list = kvp::GetDlgItem(dialog, id);
  if (list == nullptr) return std::string();
  // An index of -1 or past the end gives CB_ERR here and so an empty string.
  const LRESULT length = kvp::SendMessage(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return std::string();
  // CB_GETLBTEXT writes a closing null as well: for Arial the length is 5 and the buffer 6, cut
  // back to 5 afterwards.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  kvp::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(length));
  return text;
}

int ListCount(HWND dialog, int id) {
  HWND list = kvp::GetDlgItem(dialog, id);
  return list ? static_cast<int>(kvp::SendMessage(list, CB_GETCOUNT, 0, 0)) : 0;
}

int SelectFace(HWND dialog, int id, std::initializer_list<const char*> names) {
  HWND list = kvp::GetDlgItem(dialog, id);
  if (list == nullptr) return -1;
  // Searches from the top, without regard to case, for an entry that begins with the name.
  auto find = [list](const char* name) {
    return kvp::SendMessage(list, CB_FINDSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(name));
  };
  LRESULT found = CB_ERR;
  const char* last = nullptr;
  for (const char* name : names) {
    found = find(name);
    last = name;
    if (found != CB_ERR) break;
  }
  // Only the last name gets a substitute. For a stored face followed by Arial the steps are the
  // stored face, Arial, Arial's substitute and then the first entry.
  if (found == CB_ERR && last != nullptr) {
    const std::string substitute = SubstituteFace(last);
    if (!substitute.empty()) found = find(substitute.c_str());
  }
  if (found == CB_ERR && kvp::SendMessage(list, CB_GETCOUNT, 0, 0) > 0) found = 0;
  // In an empty list found is still -1 here, which clears the selection and is returned.
  kvp::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  return static_cast<int>(found);
}

void EnableSerialRows(HWND dialog, bool enable) {
  EnableItems(dialog, {1004, 1005, 1006, 1007}, enable);
}

void SetSerialNumber(IKVTextContext& content, const std::string& prefix,
                     const std::string& number, const std::string& suffix,
                     const std::string& step) {
  // Only the step becomes a number; the serial number stays text, so leading zeros as in 0001 are
  // passed on.
  content.SetSerialNum(Wide(prefix).c_str(), Wide(number).c_str(), Wide(suffix).c_str(),
                       KV::_atoi(step.c_str()));
}

void TranslateDialog(HWND dialog, unsigned templateId, std::initializer_list<int> ids) {
  KVResourceManager& resources = KV::GetResourceManager();
  resources.SetDialogLanguage(dialog, templateId);
  // The template id goes with each item id, since the same ids, such as 5001, occur in more than
  // one dialog.
  for (int id : ids) resources.SetDialogItemLanguage(dialog, templateId, static_cast<unsigned>(id));
}

}  // namespace KV::tb
