// Painting of the list view: rows drawn by the list (with the custom-draw
// stages before the paint, each item and each sub-item) or by the parent
// (LVS_OWNERDRAWFIXED, WM_DRAWITEM per row), the selection, the focus frame,
// state images, images and grid lines.
#include <algorithm>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVImageList.h"
#include "platform/win/KVListViewModel.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"

namespace kvp::win {

namespace {

// Repaints the list in layers: the background, the rows from m.top down to the client area's
// bottom edge, then the grid lines. Rows are either handed whole to the parent or drawn cell by
// cell, with the parent's custom-draw answers choosing which later stages it hears about and which
// colours are used. Positions come from the layout functions, so what is drawn matches what
// HitTest reports. Messages to the parent can change or destroy the list, so the row loop checks
// the window and the row again before it goes on.
constexpr int32_t kLabelPadding = 2;
constexpr int32_t kCellPadding = 6;

// CLR_NONE and CLR_DEFAULT stand for no colour of its own: text then falls back to m.textColour,
// and a background is left unfilled so that what lies beneath shows.
bool IsColour(COLORREF c) { return c != CLR_NONE && c != CLR_DEFAULT; }

// The structure goes both ways: the parent may change clrText and clrTextBk in it, and callers
// read them back after the call.
LRESULT CustomDraw(HWND hwnd, NMLVCUSTOMDRAW& nm) { return NotifyParent(hwnd, NM_CUSTOMDRAW, &nm); }

// Centres the image vertically, so one 16 high in a row of 20 starts 2 pixels down. A negative
// index draws nothing, which is how items without an image pass through.
void DrawImage(HIMAGELIST list, int32_t index, HDC dc, int32_t x, const RECT& row) {
  int32_t cx = 0;
  int32_t cy = 0;
  if (list == nullptr || index < 0 || !ImageList_GetIconSize(list, &cx, &cy)) return;
  ImageList_Draw(list, index, dc, x, row.top + (row.bottom - row.top - cy) / 2, ILD_TRANSPARENT);
}

struct CellColours {
  COLORREF text;
  COLORREF background;
};

// Uses three rectangles: whole is the full column cell, cell is the label part in column 0 and the
// same as whole elsewhere, and highlight is the part the selection fills. The row must exist; the
// column may lie beyond the item's texts and is then drawn without text.
void DrawCell(HWND hwnd, Window& w, ListViewModel& m, HDC dc, int32_t row, int32_t column, const CellColours& colours,
              bool showSelection) {
  const ListViewItem& item = m.items[static_cast<size_t>(row)];
  RECT cell;
  ItemRect(hwnd, w, m, row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &cell);
  const int32_t left = ColumnLeft(m, column);
  const RECT whole{left, cell.top, left + ColumnWidth(m, column), cell.bottom};
  const bool fullRow = (m.exStyle & LVS_EX_FULLROWSELECT) != 0;
  // Without full-row select the highlight covers just the label of column 0, leaving its state
  // image and icon on the plain background.
  const RECT highlight = fullRow || column > 0 ? whole : cell;
  COLORREF ink = IsColour(colours.text) ? colours.text : m.textColour;
  const bool highlighted = showSelection && (fullRow || column == 0);
  // The selection overrides both custom colours. A list without the focus shows it in the
  // button-face colour with window text.
  if (highlighted) {
    Fill(dc, highlight, GetSysColor(m.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    ink = GetSysColor(m.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  } else if (IsColour(colours.background)) {
    Fill(dc, whole, colours.background);
  }
  DcScope scope(dc);
  // Images are drawn at their own size, so in a narrow column they would run into the next one
  // without this clip.
  IntersectClipRect(dc, whole.left, whole.top, whole.right, whole.bottom);
  const auto sub = static_cast<size_t>(column);
  const std::string text = sub < item.texts.size() ? item.texts[sub] : std::string();
  if (column == 0) {
    // The state image number is kept in bits 12 to 15 and counts from 1, with 0 for none. A state
    // of 0x2000 gives 2 - 1 = image 1; no state image gives -1, which DrawImage skips.
    if (m.stateImages != nullptr) DrawImage(m.stateImages, static_cast<int32_t>((item.state & LVIS_STATEIMAGEMASK) >> 12) - 1, dc, left, whole);
    if (m.smallImages != nullptr) DrawImage(m.smallImages, item.images.empty() ? -1 : item.images[0], dc, left + StateWidth(m), whole);
    Text(dc, hwnd, text, RECT{cell.left + kLabelPadding, cell.top, cell.right - kLabelPadding, cell.bottom},
         DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, ink);
    return;
  }
  // A cell from 100 to 200 has its text between 106 and 194; with an image 16 wide the text starts
  // at 100 + 16 + 2 = 118 instead.
  RECT label{whole.left + kCellPadding, whole.top, whole.right - kCellPadding, whole.bottom};
  if (HasSubItemImage(m, item, column)) {
    DrawImage(m.smallImages, item.images[sub], dc, whole.left, whole);
    label.left = whole.left + IconWidth(m) + kLabelPadding;
  }
  // The format can carry other bits, so the justification is masked out before comparing. Column 0
  // returned above and is left-aligned whatever its format says.
  const int32_t justify = ColumnFormat(m, column) & LVCFMT_JUSTIFYMASK;
  const UINT align = justify == LVCFMT_CENTER ? DT_CENTER : justify == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
  Text(dc, hwnd, text, label, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, ink);
}

// Hands the parent the full row across all columns, with the list's font and colours already set
// in the DC. The selected state is passed on even without the focus, but the focus state only
// while the list has it. Without a parent the row stays blank.
void DrawOwnerRow(HWND hwnd, Window& w, ListViewModel& m, HDC dc, int32_t row) {
  const ListViewItem& item = m.items[static_cast<size_t>(row)];
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_LISTVIEW;
  dis.CtlID = static_cast<UINT>(w.id);
  dis.itemID = static_cast<UINT>(row);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ((item.state & LVIS_SELECTED) != 0 ? ODS_SELECTED : 0) |
                  ((item.state & LVIS_FOCUSED) != 0 && m.focused ? ODS_FOCUS : 0);
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  ItemRect(hwnd, w, m, row, 0, LVIR_BOUNDS, &dis.rcItem);
  dis.itemData = static_cast<uintptr_t>(item.lParam);
  DcScope scope(dc);
  SelectObject(dc, ControlFont(hwnd));
  SetTextColor(dc, m.textColour);
  SetBkColor(dc, m.background);
  if (w.parent != nullptr) SendMessage(w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&dis));
}

// Horizontal lines lie on the last pixel of each row and go on below the last item: a header of 20
// and rows of 17 put them at 36, 53 and so on. They end at the last column's right edge.
void DrawGridLines(HWND hwnd, Window& w, ListViewModel& m, HDC dc, const RECT& client) {
  const COLORREF colour = GetSysColor(COLOR_BTNFACE);
  const int32_t height = RowHeight(hwnd, w, m);
  const int32_t right = std::min(client.right, -m.scrollX + TotalWidth(m));
  for (int32_t y = HeaderBottom(hwnd, m) + height - 1; y < client.bottom; y += height) {
    Fill(dc, RECT{0, y, right, y + 1}, colour);
  }
  for (int32_t c = 0; c < ColumnCount(m); ++c) {
    const int32_t x = ColumnLeft(m, c) + ColumnWidth(m, c) - 1;
    if (x >= 0 && x < client.right) Fill(dc, RECT{x, HeaderBottom(hwnd, m), x + 1, client.bottom}, colour);
  }
}

}  // namespace

void PaintListView(HWND hwnd, Window& w, ListViewModel& m) {
  // Applies a changed scrollX or column width to the header before the rows are drawn under it.
  LayOutHeader(hwnd, w, m);
  const PaintScope paint(hwnd);
  HDC dc = paint.dc();
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  Fill(dc, client, m.background);
  const bool owner = (w.style & LVS_OWNERDRAWFIXED) != 0;
  NMLVCUSTOMDRAW start;
  start.nmcd.dwDrawStage = CDDS_PREPAINT;
  start.nmcd.hdc = dc;
  start.nmcd.rc = client;
  // An owner-drawn list sends no custom-draw notices: the default result also turns off the item
  // and post-paint stages below.
  const LRESULT paintResult = owner ? CDRF_DODEFAULT : CustomDraw(hwnd, start);
  if (!IsWindow(hwnd)) return;
  const int32_t height = RowHeight(hwnd, w, m);
  // The item count is read again on each pass because the parent may delete items while a row is
  // drawn. A row that is partly below the bottom edge is still drawn.
  for (int32_t row = m.top; row < static_cast<int32_t>(m.items.size()); ++row) {
    const int32_t top = RowTop(hwnd, w, m, row);
    if (top >= client.bottom || (paintResult & CDRF_SKIPDEFAULT) != 0) break;
    if (owner) {
      DrawOwnerRow(hwnd, w, m, dc, row);
      if (!IsWindow(hwnd)) return;
      continue;
    }
    const ListViewItem& item = m.items[static_cast<size_t>(row)];
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    // The selection is hidden without the focus unless LVS_SHOWSELALWAYS is set; the notices below
    // report the item as selected either way.
    const bool showSelection = selected && (m.focused || (w.style & LVS_SHOWSELALWAYS) != 0);
    CellColours itemColours{m.textColour, m.textBackground};
    LRESULT itemResult = CDRF_DODEFAULT;
    RECT bounds;
    ItemRect(hwnd, w, m, row, 0, LVIR_BOUNDS, &bounds);
    if ((paintResult & CDRF_NOTIFYITEMDRAW) != 0) {
      NMLVCUSTOMDRAW nm;
      nm.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      nm.nmcd.hdc = dc;
      nm.nmcd.rc = bounds;
      nm.nmcd.dwItemSpec = static_cast<uintptr_t>(row);
      nm.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((item.state & LVIS_FOCUSED) != 0 ? CDIS_FOCUS : 0);
      nm.nmcd.lItemlParam = item.lParam;
      nm.clrText = itemColours.text;
      nm.clrTextBk = itemColours.background;
      itemResult = CustomDraw(hwnd, nm);
      // The parent may have changed the item list, which can leave the item reference dangling.
      // From here on the row is looked up in m.items again.
      if (!IsWindow(hwnd) || row >= static_cast<int32_t>(m.items.size())) return;
      // Skipping the item leaves out its focus frame as well as its cells.
      if ((itemResult & CDRF_SKIPDEFAULT) != 0) continue;
      itemColours = CellColours{nm.clrText, nm.clrTextBk};
    }
    for (int32_t column = 0; column < ColumnCount(m); ++column) {
      // Starts from the item's colours again, so a colour set for one cell doesn't carry over to
      // the next.
      CellColours colours = itemColours;
      if ((itemResult & CDRF_NOTIFYSUBITEMDRAW) != 0) {
        NMLVCUSTOMDRAW nm;
        nm.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        nm.nmcd.hdc = dc;
        // The rectangle is that of the whole row, not of the cell; iSubItem tells the parent which
        // column is meant.
        nm.nmcd.rc = bounds;
        nm.nmcd.dwItemSpec = static_cast<uintptr_t>(row);
        nm.nmcd.uItemState = selected ? CDIS_SELECTED : 0;
        nm.nmcd.lItemlParam = m.items[static_cast<size_t>(row)].lParam;
        nm.clrText = colours.text;
        nm.clrTextBk = colours.background;
        nm.iSubItem = column;
        const LRESULT result = CustomDraw(hwnd, nm);
        if (!IsWindow(hwnd) || row >= static_cast<int32_t>(m.items.size())) return;
        if ((result & CDRF_SKIPDEFAULT) != 0) continue;
        colours = CellColours{nm.clrText, nm.clrTextBk};
      }
      DrawCell(hwnd, w, m, dc, row, column, colours, showSelection);
    }
    // The frame comes after the cells because their fills would cover it. With full-row select it
    // surrounds the row, otherwise the label of column 0.
    if (m.focused && (m.items[static_cast<size_t>(row)].state & LVIS_FOCUSED) != 0) {
      RECT frame = bounds;
      if ((m.exStyle & LVS_EX_FULLROWSELECT) == 0) ItemRect(hwnd, w, m, row, 0, LVIR_LABEL, &frame);
      frame.bottom = std::min(frame.bottom, frame.top + height);
      FocusFrame(dc, frame);
    }
  }
  // Drawn after the rows, since highlights and cell backgrounds fill up to the pixels the lines
  // use.
  if ((m.exStyle & LVS_EX_GRIDLINES) != 0) DrawGridLines(hwnd, w, m, dc, client);
  if ((paintResult & CDRF_NOTIFYPOSTPAINT) != 0) {
    NMLVCUSTOMDRAW end;
    end.nmcd.dwDrawStage = CDDS_POSTPAINT;
    end.nmcd.hdc = dc;
    end.nmcd.rc = client;
    CustomDraw(hwnd, end);
  }
}

}  // namespace kvp::win
