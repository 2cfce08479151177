/*
 * Gives Win32 names, widths and values to plain C++ types and constants, so that code written for
 * that API compiles with nothing but the standard integer header. Handles are pointers to structs
 * that stay incomplete here, coordinates and colours have fixed 32-bit fields, and small constexpr
 * helpers pack and unpack colours and message parameters.
 */
#pragma once
// Base types and constants of the platform the library was written for.
// Handles are pointer-sized; everything that reaches a record uses fixed widths.
#include <cstdint>

// Each tag makes a distinct pointer type, so the compiler rejects an HWND where an HDC is
// expected, while handles can still be stored, compared and set to null.
struct KVWindowHandle__;
struct KVDeviceContextHandle__;
// Pens, brushes, bitmaps, fonts and regions share this tag, so they pass as HGDIOBJ without a
// cast, but the compiler cannot tell one from another.
struct KVGdiObjectHandle__;
struct KVInstanceHandle__;
struct KVMenuHandle__;
struct KVCursorHandle__;

using HWND = KVWindowHandle__*;
using HDC = KVDeviceContextHandle__*;
using HGDIOBJ = KVGdiObjectHandle__*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;
using HINSTANCE = KVInstanceHandle__*;
using HMODULE = HINSTANCE;
using HMENU = KVMenuHandle__*;
using HCURSOR = KVCursorHandle__*;

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using BOOL = int32_t;
using COLORREF = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// The fields are int32_t because long has 64 bits on LP64 platforms, which would change the size
// and layout.
struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Red takes the lowest byte and the top byte stays zero: KV_RGB(255, 128, 0) gives 0x000080FF, the
// reverse of the usual RRGGBB notation.
constexpr COLORREF KV_RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t KV_GetRValue(COLORREF c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t KV_GetGValue(COLORREF c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t KV_GetBValue(COLORREF c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// The result is unsigned, so a negative coordinate needs a cast to int16_t to come back: -5 is
// read here as 65531.
constexpr WORD KV_LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31; on a 64-bit platform the upper half of the value is ignored.
constexpr WORD KV_HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// For lo 10 and hi 20 the result is 0x0014000A. The words are widened to unsigned first, because a
// WORD promotes to signed int and a hi of 0x8000 or more would be shifted into the sign bit.
constexpr LPARAM KV_MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16));
}

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
// Values from here up to 0x7FFF are for a window class's private messages; those below belong to
// the system.
constexpr UINT WM_USER = 0x0400;

// Binary raster operations.
constexpr int32_t R2_BLACK = 1;
// A code minus one is a truth table whose bit 2 * pen + screen holds the result. R2_COPYPEN gives
// 12, binary 1100, which is set exactly where the pen bit is 1.
constexpr int32_t R2_NOTMERGEPEN = 2;
constexpr int32_t R2_MASKNOTPEN = 3;
constexpr int32_t R2_NOTCOPYPEN = 4;
constexpr int32_t R2_MASKPENNOT = 5;
constexpr int32_t R2_NOT = 6;
constexpr int32_t R2_XORPEN = 7;
constexpr int32_t R2_NOTMASKPEN = 8;
constexpr int32_t R2_MASKPEN = 9;
constexpr int32_t R2_NOTXORPEN = 10;
constexpr int32_t R2_NOP = 11;
constexpr int32_t R2_MERGENOTPEN = 12;
constexpr int32_t R2_COPYPEN = 13;
constexpr int32_t R2_MERGEPENNOT = 14;
constexpr int32_t R2_MERGEPEN = 15;
constexpr int32_t R2_WHITE = 16;

// Pen styles.
constexpr int32_t PS_SOLID = 0;
constexpr int32_t PS_DASH = 1;
constexpr int32_t PS_DOT = 2;
constexpr int32_t PS_DASHDOT = 3;
constexpr int32_t PS_DASHDOTDOT = 4;
constexpr int32_t PS_NULL = 5;
constexpr int32_t PS_INSIDEFRAME = 6;

// Message-box flags and answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
// Icons use bits 4 to 7 and button sets bits 0 to 3, so one of each can be combined: MB_YESNO |
// MB_ICONQUESTION is 0x24. Compare the whole icon field, since 0x30 contains the bits of both 0x10
// and 0x20.
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDABORT = 3;
constexpr int32_t IDRETRY = 4;
constexpr int32_t IDIGNORE = 5;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;
