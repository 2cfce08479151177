/*
 * Constants and plain records for talking to the controls through window messages. A caller fills
 * a record, sets the mask bits of the fields that count and passes its address in lParam; a
 * control reports back with a notification record that starts with an NMHDR. The receiver reads
 * the code in that header first and then casts to the fuller record. Some constants are bits to
 * combine and others are plain numbers, and several values repeat between groups, so a value has
 * meaning just within its own group.
 */
#pragma once
// Class names, messages, styles, notifications and records of the common
// controls (list view, header, tooltips, image lists, custom draw), with
// their Win32 numeric values. Texts are narrow (the A forms).
#include <cstdint>

#include "platform/KVWinTypes.h"
#include "platform/win/KVUserControls.h"

// Window classes.
constexpr const char* WC_LISTVIEW = "SysListView32";
// The built-in class table holds this name as SYSHEADER32 and compares exactly, so a class name
// has to be upper-cased before it is looked up there.
constexpr const char* WC_HEADER = "SysHeader32";
constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";

// Text given later through a notification.
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(static_cast<intptr_t>(-1));

// Image lists.
struct KVImageListHandle__;
using HIMAGELIST = KVImageListHandle__*;
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
// The colour values equal the bit depth, 0x18 being 24 and 0x20 being 32. One of them is combined
// with ILC_MASK when the list also carries a mask.
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
// An RGB COLORREF leaves its top byte zero, so neither this value nor CLR_DEFAULT can collide with
// a real colour, not even white at 0x00FFFFFF.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Common notifications.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
// Notification codes are negative numbers held unsigned: with a 32-bit UINT, -3 becomes
// 0xFFFFFFFD. Compare them as UINT, since widening one to a 64-bit signed type gives a large
// positive number instead of -3.
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_RDBLCLK = static_cast<UINT>(-6);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);

// Custom draw.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
// The stage is compared as a whole value, here 0x00010001. Testing the CDDS_PREPAINT bit alone
// would also match the prepaint stage of the entire control.
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
// Added to an item stage for one cell of a row: CDDS_ITEMPREPAINT with this bit is 0x00030001.
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr LRESULT CDRF_DODEFAULT = 0x00;
constexpr LRESULT CDRF_NEWFONT = 0x02;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x04;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
// Same value as CDRF_NOTIFYITEMDRAW. The stage being answered tells them apart: in reply to
// CDDS_PREPAINT it asks for item notifications, in reply to CDDS_ITEMPREPAINT for those of the
// subitems.
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_FOCUS = 0x0010;

// The header comes first, so the address of this record is also the address of its NMHDR. Moving
// hdr would break receivers that read the code before they cast.
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage = 0;
  HDC hdc = nullptr;
  RECT rc;
  uintptr_t dwItemSpec = 0;
  // A combination of CDIS_ bits, which are numbered differently from the LVIS_ ones: selected is
  // 0x0001 here and 0x0002 there.
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;
};

// List view: styles.
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
// The view is a two-bit number and not a set of flags: LVS_LIST (3) has the bits of both
// LVS_REPORT and LVS_SMALLICON. Mask the style with this value and compare the result, as in
// (style & LVS_TYPEMASK) == LVS_REPORT.
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
// Extended list view styles reuse the bits of the ordinary ones; LVS_EX_CHECKBOXES equals
// LVS_SINGLESEL, for example. They travel through LVM_SETEXTENDEDLISTVIEWSTYLE and must not be
// mixed into the window style.
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x0002;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

// List view: messages.
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_GETITEMA = LVM_FIRST + 5;
constexpr UINT LVM_SETITEMA = LVM_FIRST + 6;
constexpr UINT LVM_INSERTITEMA = LVM_FIRST + 7;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
constexpr UINT LVM_GETCOLUMNA = LVM_FIRST + 25;
constexpr UINT LVM_SETCOLUMNA = LVM_FIRST + 26;
constexpr UINT LVM_INSERTCOLUMNA = LVM_FIRST + 27;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_GETITEMTEXTA = LVM_FIRST + 45;
constexpr UINT LVM_SETITEMTEXTA = LVM_FIRST + 46;
// The comparison gets the lParam values of two items, not their indexes, so items need
// distinguishing lParam values before a sort can order them.
constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;

// List view: item, column, hit-test and rectangle flags.
constexpr UINT LVIF_TEXT = 0x0001;
// The LVIF_ bits go into LVITEMA::mask and name the fields that take part in a get or set. A field
// whose bit is missing is ignored, even when it has been filled in.
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_INDENT = 0x0010;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_CUT = 0x0004;
constexpr UINT LVIS_DROPHILITED = 0x0008;
constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// Moves a state image index into bits 12 to 15, the ones LVIS_STATEIMAGEMASK covers: 1 gives
// 0x1000 and 2 gives 0x2000. Index 0 means no state image, and 15 is the largest that fits, as 16
// would give 0x10000, outside the mask.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVNI_ABOVE = 0x0100;
constexpr UINT LVNI_BELOW = 0x0200;
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVIR_ICON = 1;
constexpr UINT LVIR_LABEL = 2;
// The LVIR_ values are plain numbers that pick one rectangle; 3 is not a combination of icon and
// label.
constexpr UINT LVIR_SELECTBOUNDS = 3;
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
// Shares 0x0008 with LVHT_ONITEMSTATEICON, so a point above the list also gives a non-zero result
// against LVHT_ONITEM. The item index in the hit-test record settles which one is meant.
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_IMAGE = 0x0010;
constexpr UINT LVCF_ORDER = 0x0020;
constexpr int32_t LVCFMT_LEFT = 0x0000;
constexpr int32_t LVCFMT_RIGHT = 0x0001;
constexpr int32_t LVCFMT_CENTER = 0x0002;
constexpr int32_t LVCFMT_JUSTIFYMASK = 0x0003;
constexpr int32_t LVCFMT_IMAGE = 0x0800;
constexpr int32_t LVCFMT_BITMAP_ON_RIGHT = 0x1000;
constexpr int32_t LVSIL_NORMAL = 0;
constexpr int32_t LVSIL_SMALL = 1;
constexpr int32_t LVSIL_STATE = 2;
// Negative so that it cannot be confused with a width in pixels. This one fits the column to its
// contents; the next also takes the header text into account.
constexpr int32_t LVSCW_AUTOSIZE = -1;
constexpr int32_t LVSCW_AUTOSIZE_USEHEADER = -2;

// List view: notifications.
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_INSERTITEM = static_cast<UINT>(-102);
constexpr UINT LVN_DELETEITEM = static_cast<UINT>(-103);
constexpr UINT LVN_DELETEALLITEMS = static_cast<UINT>(-104);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);

// Used in both directions. On a set, mask names the fields the caller supplies; on a get, it names
// those the control should fill in. iItem and iSubItem select the cell and have no mask bit, with
// subitem 0 standing for the item itself.
struct LVITEMA {
  UINT mask = 0;
  int32_t iItem = 0;
  int32_t iSubItem = 0;
  UINT state = 0;
  // Limits which bits of state count. Setting state and stateMask both to LVIS_SELECTED selects an
  // item and leaves its focus bit alone; state 0 with the same mask deselects it.
  UINT stateMask = 0;
  // Text to store on a set, the caller's buffer on a get. It may also hold LPSTR_TEXTCALLBACK,
  // which is a marker and not an address, so compare against it before reading through the
  // pointer.
  char* pszText = nullptr;
  // Capacity of the buffer in characters, terminator included, for reading text; it plays no part
  // when text is set.
  int32_t cchTextMax = 0;
  int32_t iImage = 0;
  LPARAM lParam = 0;
  int32_t iIndent = 0;
};
using LVITEM = LVITEMA;

// The column counterpart of LVITEMA, selected by LVCF_ bits. Its iOrder is the position on screen
// from the left, which can differ from the column index once columns have been rearranged.
struct LVCOLUMNA {
  UINT mask = 0;
  int32_t fmt = 0;
  int32_t cx = 0;
  char* pszText = nullptr;
  int32_t cchTextMax = 0;
  int32_t iSubItem = 0;
  int32_t iImage = 0;
  int32_t iOrder = 0;
};
using LVCOLUMN = LVCOLUMNA;

// The caller supplies pt in client coordinates and the control answers in the other fields. An
// iItem of -1 means that no item was hit.
struct LVHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  int32_t iItem = -1;
  int32_t iSubItem = 0;
};

// Carries the state before and after a change, so a receiver can find what flipped: (uOldState ^
// uNewState) & LVIS_SELECTED is non-zero exactly when the selection changed.
struct NMLISTVIEW {
  NMHDR hdr;
  int32_t iItem = -1;
  int32_t iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  // Holds LVIF_ bits. Check it for LVIF_STATE before relying on the two state fields.
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
};

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

// Extends NMCUSTOMDRAW by placing it first, which keeps the NMHDR at the start. The receiver
// changes the two colours in place before returning; iSubItem has meaning just at the subitem
// stages.
struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;
  COLORREF clrTextBk = 0;
  int32_t iSubItem = 0;
};

// The comparison of LVM_SORTITEMS: the two items' lParam and the caller's value.
using PFNLVCOMPARE = int32_t (*)(LPARAM, LPARAM, LPARAM);

// Header: styles, messages, flags, notifications.
constexpr DWORD HDS_HORZ = 0x0000;
constexpr DWORD HDS_BUTTONS = 0x0002;
constexpr DWORD HDS_HIDDEN = 0x0008;
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_INSERTITEMA = HDM_FIRST + 1;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_GETITEMA = HDM_FIRST + 3;
constexpr UINT HDM_SETITEMA = HDM_FIRST + 4;
constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_SETIMAGELIST = HDM_FIRST + 8;
constexpr UINT HDM_GETIMAGELIST = HDM_FIRST + 9;
constexpr UINT HDI_WIDTH = 0x0001;
// Both names select the one field cxy, a width in a horizontal header.
constexpr UINT HDI_HEIGHT = HDI_WIDTH;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_BITMAP = 0x0010;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_ORDER = 0x0080;
constexpr int32_t HDF_LEFT = 0x0000;
constexpr int32_t HDF_RIGHT = 0x0001;
constexpr int32_t HDF_CENTER = 0x0002;
constexpr int32_t HDF_JUSTIFYMASK = 0x0003;
constexpr int32_t HDF_SORTDOWN = 0x0200;
// To change a sort arrow, clear both arrow bits (0x0600) in fmt and then set one, keeping the
// alignment and content bits as they were.
constexpr int32_t HDF_SORTUP = 0x0400;
constexpr int32_t HDF_IMAGE = 0x0800;
constexpr int32_t HDF_BITMAP_ON_RIGHT = 0x1000;
constexpr int32_t HDF_BITMAP = 0x2000;
constexpr int32_t HDF_STRING = 0x4000;
constexpr int32_t HDF_OWNERDRAW = 0x8000;
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;
constexpr UINT HDN_ITEMCHANGINGA = static_cast<UINT>(-300);
constexpr UINT HDN_ITEMCHANGEDA = static_cast<UINT>(-301);
constexpr UINT HDN_ITEMCLICKA = static_cast<UINT>(-302);
constexpr UINT HDN_BEGINTRACKA = static_cast<UINT>(-306);
constexpr UINT HDN_ENDTRACKA = static_cast<UINT>(-307);
constexpr UINT HDN_TRACKA = static_cast<UINT>(-308);

struct HDITEMA {
  UINT mask = 0;
  int32_t cxy = 0;
  char* pszText = nullptr;
  HBITMAP hbm = nullptr;
  int32_t cchTextMax = 0;
  int32_t fmt = 0;
  LPARAM lParam = 0;
  int32_t iImage = 0;
  int32_t iOrder = 0;
};
using HDITEM = HDITEMA;

struct HDHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  int32_t iItem = -1;
};

// pitem may be null for notifications that carry no item data, and its mask tells which fields are
// valid when it is set.
struct NMHEADERA {
  NMHDR hdr;
  int32_t iItem = -1;
  int32_t iButton = 0;
  HDITEMA* pitem = nullptr;
};

// Tooltips: styles, messages, flags, notifications.
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
// Numbers from WM_USER upwards are private to a window class, so the same value means something
// else to another class. Send these to tooltip windows and nowhere else.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
constexpr UINT TTM_DELTOOLA = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECTA = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLINFOA = WM_USER + 8;
constexpr UINT TTM_GETTEXTA = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_GETCURRENTTOOLA = WM_USER + 15;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
constexpr UINT TTM_POP = WM_USER + 28;
// Makes uId a window handle instead of a number chosen by the caller, so the whole window is the
// tool and rect is not used.
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
// The tooltip then watches the mouse messages of the tool's window itself. Without it, the owner
// has to pass them on with TTM_RELAYEVENT or no tip appears.
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTDT_AUTOMATIC = 0;
constexpr UINT TTDT_RESHOW = 1;
constexpr UINT TTDT_AUTOPOP = 2;
constexpr UINT TTDT_INITIAL = 3;
constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
constexpr UINT TTN_GETDISPINFOA = TTN_NEEDTEXTA;
constexpr UINT TTN_SHOW = static_cast<UINT>(-521);
constexpr UINT TTN_POP = static_cast<UINT>(-522);
// A separate code from TTN_NEEDTEXTA because the record differs: this one comes with
// NMTTDISPINFOW. Choose the cast by the code.
constexpr UINT TTN_NEEDTEXTW = static_cast<UINT>(-530);
constexpr UINT TTN_GETDISPINFOW = TTN_NEEDTEXTW;

// A tool is identified by hwnd and uId together, so later messages must repeat both. cbSize is set
// by the initializer; clearing the record with memset would wipe it.
struct TOOLINFOA {
  UINT cbSize = sizeof(TOOLINFOA);
  UINT uFlags = 0;
  HWND hwnd = nullptr;
  uintptr_t uId = 0;
  RECT rect;
  HINSTANCE hinst = nullptr;
  char* lpszText = nullptr;
  LPARAM lParam = 0;
  void* lpReserved = nullptr;
};
using TOOLINFO = TOOLINFOA;

// The handler either copies the text into szText, which holds 79 characters and a terminator, or
// points lpszText at storage that stays valid after the handler returns.
struct NMTTDISPINFOA {
  NMHDR hdr;
  char* lpszText = nullptr;
  char szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};

struct NMTTDISPINFOW {
  NMHDR hdr;
  char16_t* lpszText = nullptr;
  char16_t szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};
