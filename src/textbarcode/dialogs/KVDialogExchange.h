#pragma once
// The data exchanges the setting dialogs use beside DDX_Text: a check box
// as 0/1, a drop-down list's current item, a group of radio buttons as the
// position of the checked one; and the small control calls they share.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/framework/CWnd.h"

class IKVTextContext;

namespace KV::tb {

void DDX_Check(kvp::CDataExchange* dx, int id, int& value);
// The current item of a list; -1 for none.
void DDX_CBIndex(kvp::CDataExchange* dx, int id, int& value);
// The position of the checked radio among ids; -1 for none.
void DDX_Radio(kvp::CDataExchange* dx, std::initializer_list<int> ids, int& value);

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable);
// The list emptied, then the items added in their order.
void FillList(HWND dialog, int id, const std::vector<std::string>& items);
// The items (UTF-16, added as narrow text) after those the list holds.
void AddListItems(HWND dialog, int id, const std::vector<std::u16string>& items);
// The text of the list's item at index; empty when there is none.
std::string ListItem(HWND dialog, int id, int index);
int ListCount(HWND dialog, int id);
// The first of the names the list finds by prefix (CB_FINDSTRING), made the
// list's current item; then the face the system substitutes for the last
// name (fontconfig's, e.g. "DejaVu Sans" for "Arial"), then the first item;
// -1 only for an empty list.
int SelectFace(HWND dialog, int id, std::initializer_list<const char*> names);
// The serial-number rows every setting dialog has (edits 1004 to 1007:
// prefix, number, suffix, step), enabled together and read into a content.
void EnableSerialRows(HWND dialog, bool enable);
void SetSerialNumber(IKVTextContext& content, const std::string& prefix,
                     const std::string& number, const std::string& suffix,
                     const std::string& step);
// The caption and the texts of the listed controls from the language file.
void TranslateDialog(HWND dialog, unsigned templateId, std::initializer_list<int> ids);

}  // namespace KV::tb
