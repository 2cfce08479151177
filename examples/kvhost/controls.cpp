// kvhost controls KIND OUT.png: a window control as a host sets it up,
// drawn into a picture. KIND: property (a property sheet on the editable
// property list, filled through the property-edit manager's calls), report
// (the report list with check boxes, coloured cells and a sorted column) or
// editlist (the editable list's cell kinds).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/property/IKVPropertyEditManager.h"
#include "display/gdi/KVMemoryDC.h"
#include "kvhost_verbs.h"
#include "platform/framework/CWnd.h"
#include "platform/win/KVPaint.h"
#include "ui/editlist/CKVEditListCtrl.h"
#include "ui/property/CKVEditableListBox.h"
#include "ui/report/CKVReportCtrl.h"

namespace kvhost {

namespace {

// Builds one of three list controls inside a hidden-frame-free popup window, fills it with fixed
// sample content and saves the window's picture as PNG. The kind argument selects a fill function,
// which creates the control as a child of the frame before adding rows, colours and selection. The
// frame is then printed onto a memory surface of the same size and that surface is written out.
// The property kind goes through an adapter that turns property-manager calls into rows of the
// list.
constexpr int kWidth = 360;
constexpr int kHeight = 300;

// The host's property window: one page whose body is the editable list.
class PropertySheet : public IKVPropertyEditManager {
 public:
  explicit PropertySheet(CKVEditableListBox& list) : list_(list) {}
  // A page has no container of its own here: its caption becomes a title row, just as AddTitle
  // makes one. The first argument, the page or group name, is ignored throughout this class, so
  // attributes are told apart by key alone.
  short AddPage(const char*, const char* caption) override { return Row(list_.AddTitle(caption)); }
  short AddTitle(const char*, const char* title) override { return Row(list_.AddTitle(title)); }
  short AddStringValue(const char*, const char* key, const char* label, const char* value) override {
    return Row(list_.AddStringValue(key, label, value));
  }
  short AddCheck(const char*, const char* key, const char* label, bool value) override {
    return Row(list_.AddCheck(key, label, value ? 1 : 0));
  }
  short AddList(const char*, const char* key, const char* label, const char** items, long count,
                const char* value) override {
    // The array is copied into a vector by pointer range, so count must not exceed the number of
    // items the caller holds.
    return Row(list_.AddList(key, label, std::vector<std::string>(items, items + count), value));
  }
  short AddMultiString(const char*, const char* key, const char* label, const char* value) override {
    return Row(list_.AddMultiString(key, label, value, 0));
  }
  short AddColorList(const char*, const char* key, const char* label, unsigned long* colours, long count,
                     long current) override {
    return Row(list_.AddColorList(key, label, std::vector<DWORD>(colours, colours + count), static_cast<DWORD>(current)));
  }
  short AddButton(const char*, const char* key, const char* label, const char* caption) override {
    return Row(list_.AddButton(key, label, caption));
  }
  void SetAttribValue(const char*, const char* key, const char* value) override { list_.SetAttribValue(key, value); }
  void SetActiveAttrib(const char*, const char* key) override { list_.SetActiveAttrib(key); }

 private:
  // The manager's interface answers with a short while the list counts in int. The result is still
  // used as a row index, as the align row below shows.
  static short Row(int index) { return static_cast<short>(index); }
  // Borrowed, not owned: the list must outlive the sheet.
  CKVEditableListBox& list_;
};

void FillProperties(kvp::CWnd& frame, CKVEditableListBox& list) {
  // The window has to exist before the sheet adds rows to it.
  list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, RECT{10, 10, 350, 290}, &frame, 100);
  PropertySheet sheet(list);
  const char* align[] = {"Left", "Centre", "Right", "Full"};
  unsigned long colours[] = {0x0000FF, 0x00A000, 0xFF0000};
  sheet.AddPage("TEXTCONTEXT", "Text");
  sheet.AddMultiString("TEXTCONTEXT", "TEXT", "Text", "kvcore marking text");
  sheet.AddStringValue("TEXTCONTEXT", "HEIGHT", "Height", "5.0000");
  sheet.AddStringValue("TEXTCONTEXT", "WIDTH", "Width(%)", "100.0000");
  sheet.AddCheck("TEXTCONTEXT", "BOLD", "Bold", true);
  sheet.AddCheck("TEXTCONTEXT", "ITALIC", "Italic", false);
  sheet.AddTitle("TEXTALIGN", "Align");
  // The row index is kept because the simulated click further down needs this row's rectangle.
  const int alignRow = sheet.AddList("TEXTALIGN", "ALIGN", "Align Type", align, 4, "Centre");
  sheet.AddColorList("TEXTALIGN", "COLOUR", "Colour", colours, 3, 0x00A000);
  sheet.AddButton("TEXTALIGN", "ADDTEXT", "Add Text", "Browse...");
  // This row goes to the list directly and not through the sheet.
  list.AddColor("PEN", 0x0080FF, 1);
  sheet.SetActiveAttrib("TEXTCONTEXT", "BOLD");
  // Drawn once (the first drawing places the divider), then the align row's
  // drop list opened as a click on its value opens it.
  list.UpdateWindow();
  RECT row;
  list.GetItemRect(alignRow, &row);
  // The point lies 20 pixels right of the divider, in the value column, and halfway down the row:
  // a row from 140 to 160 gives y = 150.
  const LPARAM at = MAKE_POINT_LPARAM(list.GetDivider() + 20, (row.top + row.bottom) / 2);
  // Press and release are sent as a pair, with the button flag set only while it is down, as
  // Windows reports a real click.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  list.SendMessage(WM_LBUTTONUP, 0, at);
}

void FillReport(kvp::CWnd& frame, CKVReportCtrl& list) {
  list.Create(&frame, 100, nullptr, 0);
  list.SetColumnHeader("Name,110;Value,70,2;Share,60,2;Date,110");
  list.SetGridLines(TRUE);
  list.SetCheckboxeStyle(CKVReportCtrl::kCheckNormal);
  // The values are mixed on purpose of display: whole numbers, decimals, percentages, a date with
  // a time, and the non-numeric "abc" in the Value column.
  const char* rows[][4] = {{"Laser power", "75", "60%", "3/5/2024"},   {"Speed", "1200", "15.5%", "12/1/2023"},
                           {"Passes", "3", "8%", "1/20/2024 9:30 AM"}, {"Frequency", "20000", "100%", "2/29/2024"},
                           {"Gap", "0.25", "2%", "7/4/2023"},          {"Delay", "abc", "33%", "11/11/2011"}};
  for (int i = 0; i < 6; ++i) list.InsertItemEx(i, rows[i][0], rows[i][1], rows[i][2], rows[i][3], nullptr);
  // The checks and colours here use insertion indices, so they come before the sort; afterwards
  // the same index could mean another row.
  list.SetCheck(1, TRUE);
  list.SetCheck(4, TRUE);
  list.SetItemBkColor(0, 1, 0x80FFFF, FALSE);
  list.SetItemTextColor(2, -1, 0x0000C0, FALSE);
  list.SetItemBkColor(3, -1, 0xFFE0C0, FALSE);
  list.SetItemBkColor(5, 2, 0xC0FFC0, FALSE);
  list.SortItems(2, TRUE);
  // Looked up after the sort, so the selected row is whichever checked row, Speed or Gap, now
  // comes first.
  list.SetItemStates(list.GetFirstItem(CKVReportCtrl::kChecked), CKVReportCtrl::kSelected | CKVReportCtrl::kFocused);
  list.SetFocus();
}

void FillEditList(kvp::CWnd& frame, CKVEditListCtrl& list) {
  list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, RECT{10, 10, 350, 290}, &frame, 100);
  // The column widths add up to 80 + 70 + 50 + 80 + 60 = 340, the width of the list's rectangle
  // (350 - 10).
  list.SetColumnHeader("Layer,80;Colour,70;On,50;Tool,80;Passes,60,1");
  const char* names[] = {"Cut", "Engrave", "Mark", "Drill"};
  // A COLORREF holds red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
  const COLORREF swatches[] = {0x0000FF, 0x00A000, 0xFF0000, 0x808080};
  for (int i = 0; i < 4; ++i) {
    list.InsertItem(i, names[i]);
    list.SetItemText(i, 0, names[i], 0x000000);
    list.SetItemBkColor(i, 1, swatches[i]);
    // Only row 2, Mark, is left unchecked, so the picture shows both states. Likewise only row 3
    // picks Spindle below.
    list.SetItemCheckBox(i, 2, i != 2);
    list.SetItemListBox(i, 3, {"Knife", "Laser", "Spindle"}, i == 3 ? "Spindle" : "Laser");
    list.SetItemEdit(i, 4, std::to_string(i + 1).c_str());
  }
  list.SetItemBkColor(2, 0xE0E0E0);
  // The second value is the mask of state bits to change; bits outside it keep their value.
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int Controls(const char* kind, const char* outPath) {
  // Declared before the controls, so it is destroyed after them.
  kvp::CWnd frame;
  // "#32770" is the Windows dialog class. A popup without border or caption has a client area of
  // the full 360x300, which leaves the child lists a 10 pixel margin.
  if (!frame.CreateEx(0, "#32770", "kvhost", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0)) {
    std::fprintf(stderr, "kvhost: cannot make a window\n");
    return 1;
  }
  CKVEditableListBox properties;
  CKVReportCtrl report;
  CKVEditListCtrl editList;
  if (std::strcmp(kind, "property") == 0) {
    FillProperties(frame, properties);
  } else if (std::strcmp(kind, "report") == 0) {
    FillReport(frame, report);
  } else if (std::strcmp(kind, "editlist") == 0) {
    FillEditList(frame, editList);
  } else {
    std::fprintf(stderr, "kvhost: unknown control '%s' (property, report, editlist)\n", kind);
    // An unknown kind returns the usage code before any surface is made; failures while drawing or
    // saving return 1.
    return kBadUsage;
  }
  const long dc = KV::CreateMemoryDC(kWidth, kHeight);
  // The checks chain: without a surface nothing is printed, and without a print nothing is saved.
  // The zero test also guards the delete, so a surface is freed whether or not printing worked.
  const bool printed = dc != 0 && kvp::PrintWindow(frame.m_hWnd, reinterpret_cast<HDC>(dc), 0);
  const bool saved = printed && KV::SaveMemoryDCAsPng(dc, outPath);
  if (dc != 0) KV::DeleteMemoryDC(dc);
  if (!saved) {
    std::fprintf(stderr, "kvhost: cannot write %s\n", outPath);
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", outPath, kWidth, kHeight);
  return 0;
}

// The arguments start at the verb's own, so argv[0] is KIND and not the program name.
int Run(int, char** argv) { return Controls(argv[0], argv[1]); }

}  // namespace

KVHOST_VERB("controls", "controls property|report|editlist OUT.png", 2, 2, Run);

}  // namespace kvhost
