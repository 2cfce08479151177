// The edit control: single-line (left, centred or right aligned, scrolled
// sideways after the caret with ES_AUTOHSCROLL, else refusing typed text that
// does not fit) and multi-line (lines broken at line ends and wrapped at the
// width), a selection from an anchor to the caret, typing, the caret keys,
// mouse selection and the change notifications. Positions are byte offsets
// into the narrow text; a double-byte character of the code page (or a UTF-8
// sequence) is never split.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/gdi/KVGdiText.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVControlPaint.h"
#include "platform/win/KVControlProcs.h"
#include "platform/win/KVInput.h"
#include "platform/win/KVPaint.h"
#include "platform/win/KVSysColors.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindowObject.h"

namespace kvp::win {

namespace {

// Counted in bytes, like the positions, so a double-byte character uses up two.
constexpr size_t kDefaultLimit = 32767;
constexpr size_t kMaximumLimit = 0x7FFFFFFE;
// TextArea insets the left and right by this margin but takes it out again for the top and bottom.
constexpr int32_t kMargin = 1;
constexpr DWORD kClientEdge = WS_EX_CLIENTEDGE;

// The text itself stays in Window::text; this holds only what refers to it. The selection is the
// bytes between anchor and caret, in either order, and equal values mean that nothing is selected.
// Code that replaces the text must also reset or move both offsets.
struct EditModel : ControlModel {
  size_t anchor = 0;
  size_t caret = 0;
  int32_t scrollX = 0;    // single-line: pixels scrolled to the left
  int32_t firstLine = 0;  // multi-line: the first line shown
  size_t limit = kDefaultLimit;
  bool modified = false;
  bool focused = false;
  bool selecting = false;
  // -1 when none is waiting, else 0 to 255. Setting the text or losing the focus drops it.
  int32_t pendingLead = -1;  // the lead byte of a double-byte character being typed
};

// The next line begins after the break, or exactly at this end where the line was wrapped.
struct LineSpan {
  size_t begin = 0;
  size_t end = 0;  // before the line break
};

// A screen context with the control's font, for measuring.
class Measure {
 public:
  explicit Measure(HWND hwnd) : dc_(GetDC(nullptr)) { SelectObject(dc_, ControlFont(hwnd)); }
  ~Measure() { ReleaseDC(nullptr, dc_); }
  // The destructor releases the context, so a copy would release it twice.
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  int32_t Width(const std::string& text) const { return TextWidth(dc_, text); }

 private:
  HDC dc_;
};

bool IsMultiLine(HWND hwnd) { return (GetWindowStyle(hwnd) & ES_MULTILINE) != 0; }

// Bytes of the character that starts at i, or 0 at the end of the text. The result is cut to what
// is left: a UTF-8 byte 0xE2 asks for 3, but as the last byte of the text it gives 1.
size_t CharLength(const std::string& text, size_t i) {
  if (i >= text.size()) return 0;
  const auto c = static_cast<uint8_t>(text[i]);
  size_t n = 1;
  if (GetCodePage() == kCodePageUtf8) {
    n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  } else if (IsLeadByte(c)) {
    n = 2;
  }
  return std::min(n, text.size() - i);
}

// Moves at least one byte until the end is reached and then stays there, which is what lets the
// loops built on it finish.
size_t NextPosition(const std::string& text, size_t i) { return std::min(text.size(), i + std::max<size_t>(CharLength(text, i), 1)); }

// Walks forward from lineBegin, since a trail byte cannot be told from a lead byte when read
// backwards. lineBegin must therefore be the start of a character. With a double-byte character at
// 0 and "A" at 2, i = 3 steps 0, 2 and returns 2.
size_t PreviousPosition(const std::string& text, size_t lineBegin, size_t i) {
  size_t at = lineBegin;
  while (at < i) {
    const size_t next = NextPosition(text, at);
    if (next >= i) return at;
    at = next;
  }
  return lineBegin;
}

// Gives one star per byte, not per character, so that an offset into the text is also valid in the
// shown string.
std::string Shown(HWND hwnd, const std::string& text) {
  if ((GetWindowStyle(hwnd) & ES_PASSWORD) == 0) return text;
  return std::string(text.size(), '*');
}

// The edges are painted inside the client area, so the text has to keep clear of them. With both a
// border and a client edge the inset is 1 + 1 + 2 = 4 at the sides and 3 at the top and bottom.
RECT TextArea(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  int32_t inset = kMargin;
  if ((GetWindowStyle(hwnd) & WS_BORDER) != 0) inset += 1;
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (w && (w->exStyle & kClientEdge) != 0) inset += 2;
  r.left += inset;
  r.right -= inset;
  r.top += inset - kMargin;
  r.bottom -= inset - kMargin;
  // A control narrower than its insets gets width 0, and Lines does not wrap at that width.
  if (r.right < r.left) r.right = r.left;
  return r;
}

// Matters only for multi-line edits: Lines returns a single-line text whole before asking.
bool Wraps(HWND hwnd) { return (GetWindowStyle(hwnd) & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0; }

// The lines of the text: broken at "\r\n" and "\n" (and, without sideways
// scrolling, wrapped at the last blank before the width).
std::vector<LineSpan> Lines(HWND hwnd, const std::string& text) {
  // The result has at least one line, which LineOf and the callers that index it rely on. Text
  // ending in a break gets an empty last line: "ab\r\n" gives 0..2 and 4..4.
  std::vector<LineSpan> lines;
  if (!IsMultiLine(hwnd)) {
    lines.push_back(LineSpan{0, text.size()});
    return lines;
  }
  const bool wrap = Wraps(hwnd);
  const RECT area = TextArea(hwnd);
  const int32_t width = area.right - area.left;
  Measure measure(hwnd);
  size_t begin = 0;
  for (;;) {
    size_t end = text.find('\n', begin);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    size_t hardEnd = end;
    // Keeps the '\r' of a "\r\n" out of the line, so it is neither measured nor drawn.
    if (hardEnd > begin && text[hardEnd - 1] == '\r') --hardEnd;
    size_t start = begin;
    while (wrap && width > 0 && start < hardEnd &&
           measure.Width(text.substr(start, hardEnd - start)) > width) {
      // fit is the furthest character boundary within the width, and blank the position just after
      // the last space that fits. The space stays on the upper line: if only "one t" of "one two"
      // fits, blank is 4 and the lines are 0..4 and 4..7.
      size_t fit = start;
      size_t blank = std::string::npos;
      for (size_t at = start; at < hardEnd;) {
        const size_t next = NextPosition(text, at);
        if (measure.Width(text.substr(start, next - start)) > width) break;
        if (text[at] == ' ') blank = next;
        fit = next;
        at = next;
      }
      // Even a character wider than the area is taken, otherwise start would not advance and the
      // loop would not end.
      if (fit == start) fit = NextPosition(text, start);
      const size_t cut = (blank != std::string::npos && blank > start) ? blank : fit;
      lines.push_back(LineSpan{start, cut});
      start = cut;
    }
    lines.push_back(LineSpan{start, hardEnd});
    if (last) break;
    begin = end + 1;
  }
  return lines;
}

size_t LineOf(const std::vector<LineSpan>& lines, size_t position) {
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (position < lines[i + 1].begin) return i;
  }
  return lines.size() - 1;
}

int32_t LineHeight(HWND hwnd) { return FontHeight(hwnd); }

// Where the text of a single-line edit starts, before scrolling.
int32_t AlignedStart(HWND hwnd, const RECT& area, int32_t textWidth) {
  const DWORD style = GetWindowStyle(hwnd);
  const int32_t room = area.right - area.left;
  // Text that fills the area starts at the left whatever the alignment; XOf relies on this to know
  // when scrolling applies. In a room of 100, text 40 wide starts 30 from the left when centred
  // and 60 when right aligned.
  if (textWidth >= room) return area.left;
  if ((style & ES_CENTER) != 0) return area.left + (room - textWidth) / 2;
  if ((style & ES_RIGHT) != 0) return area.right - textWidth;
  return area.left;
}

// The client x of a position on its line.
int32_t XOf(HWND hwnd, const EditModel& model, const std::string& shown, const LineSpan& line, size_t position) {
  Measure measure(hwnd);
  const RECT area = TextArea(hwnd);
  const int32_t offset = measure.Width(shown.substr(line.begin, position - line.begin));
  if (IsMultiLine(hwnd)) return area.left + offset;
  const int32_t start = AlignedStart(hwnd, area, measure.Width(shown));
  // Only text that starts at the left edge is shifted by scrollX. With start 4, scrollX 60 and
  // offset 150 the result is 94.
  return start - (start == area.left ? model.scrollX : 0) + offset;
}

// Tries each character boundary, the end of the line included, and keeps the nearest; a tie keeps
// the earlier one. For a character from x 10 to 18, x = 14 gives the position before it and x = 15
// the one after.
size_t PositionOnLine(HWND hwnd, const EditModel& model, const std::string& text, const LineSpan& line, int32_t x) {
  const std::string shown = Shown(hwnd, text);
  size_t best = line.begin;
  int32_t bestDistance = INT32_MAX;
  for (size_t at = line.begin;;) {
    const int32_t distance = std::abs(XOf(hwnd, model, shown, line, at) - x);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = at;
    }
    if (at >= line.end) break;
    // Steps through the real text, as the stars of a password no longer show where characters
    // begin.
    at = std::min(line.end, NextPosition(text, at));
  }
  return best;
}

size_t PositionAt(HWND hwnd, const EditModel& model, const std::string& text, int32_t x, int32_t y) {
  const std::vector<LineSpan> lines = Lines(hwnd, text);
  size_t index = 0;
  if (IsMultiLine(hwnd)) {
    const RECT area = TextArea(hwnd);
    const int32_t row = (y - area.top) / std::max(LineHeight(hwnd), 1) + model.firstLine;
    // A point below the last line counts as on the last line, so a click in the empty space under
    // the text still finds a position. With 30 pixels below the top, line height 13 and firstLine
    // 2, the row is 2 + 2 = 4.
    index = static_cast<size_t>(std::clamp<int32_t>(row, 0, static_cast<int32_t>(lines.size()) - 1));
  }
  return PositionOnLine(hwnd, model, text, lines[index], x);
}

// Changes only the scroll fields; the caller has to invalidate the window.
void ScrollCaret(HWND hwnd, EditModel& model, const std::string& text) {
  const std::vector<LineSpan> lines = Lines(hwnd, text);
  const RECT area = TextArea(hwnd);
  if (IsMultiLine(hwnd)) {
    const int32_t visible = std::max<int32_t>(1, (area.bottom - area.top) / std::max(LineHeight(hwnd), 1));
    const int32_t line = static_cast<int32_t>(LineOf(lines, model.caret));
    if (line < model.firstLine) model.firstLine = line;
    if (line >= model.firstLine + visible) model.firstLine = line - visible + 1;
    return;
  }
  const std::string shown = Shown(hwnd, text);
  Measure measure(hwnd);
  const int32_t room = area.right - area.left;
  const int32_t total = measure.Width(shown);
  if (total < room) {
    model.scrollX = 0;
    return;
  }
  const int32_t caretX = measure.Width(shown.substr(0, model.caret));
  // Scrolls a third of the room further than needed, so that typing does not scroll at each
  // character. With room 90, scrollX 0 and caretX 100 this gives 41.
  if (caretX - model.scrollX > room - 1) model.scrollX = caretX - room + 1 + room / 3;
  if (caretX < model.scrollX) model.scrollX = std::max(0, caretX - room / 3);
  // The extra pixel leaves space for the caret after the last character. With total 100 and room
  // 90 the 41 from above becomes 11, which puts the caret at 89, the last visible pixel.
  model.scrollX = std::clamp(model.scrollX, 0, std::max(0, total - room + 1));
}

void Changed(HWND hwnd) {
  NotifyParentCommand(hwnd, EN_UPDATE);
  // The parent may destroy the edit while it handles EN_UPDATE.
  if (IsWindow(hwnd)) NotifyParentCommand(hwnd, EN_CHANGE);
}

// Replaces the selection by insert; typed text that would not fit (the limit,
// or the width of a single-line edit without sideways scrolling) is refused.
void ReplaceSelection(HWND hwnd, Window& w, EditModel& model, std::string insert, bool typed) {
  std::string& text = w.text;
  const size_t from = std::min(model.anchor, model.caret);
  const size_t to = std::max(model.anchor, model.caret);
  // The selected bytes are about to go, so they count as free. With limit 10, 9 bytes of text and
  // 3 selected, room is 10 - 6 = 4. Text already over the limit gives 0 instead of wrapping round.
  const size_t room = model.limit > text.size() - (to - from) ? model.limit - (text.size() - (to - from)) : 0;
  if (insert.size() > room) {
    // Cuts at a character boundary: with room 3, two double-byte characters shrink to the first
    // one, 2 bytes. Deletions pass an empty insert and do not come here.
    size_t cut = 0;
    while (cut < insert.size() && NextPosition(insert, cut) <= room) cut = NextPosition(insert, cut);
    insert.resize(cut);
    if (insert.empty() && from == to) {
      NotifyParentCommand(hwnd, EN_MAXTEXT);
      return;
    }
  }
  std::string next = text.substr(0, from) + insert + text.substr(to);
  // Tests the whole new text before anything is stored, so a refusal leaves text and selection as
  // they were. Deletions and EM_REPLACESEL skip the refusal.
  if (typed && !IsMultiLine(hwnd) && (GetWindowStyle(hwnd) & ES_AUTOHSCROLL) == 0) {
    const RECT area = TextArea(hwnd);
    if (Measure(hwnd).Width(Shown(hwnd, next)) > area.right - area.left && !insert.empty()) {
      NotifyParentCommand(hwnd, EN_MAXTEXT);
      return;
    }
  }
  text = std::move(next);
  model.anchor = model.caret = from + insert.size();
  model.modified = true;
  // Has to follow the new text and caret, since it measures both.
  ScrollCaret(hwnd, model, text);
  InvalidateRect(hwnd, nullptr, true);
  // Comes last because the parent's handlers may change the text again or destroy the window.
  Changed(hwnd);
}

void Typed(HWND hwnd, Window& w, EditModel& model, uint8_t c) {
  if ((w.style & ES_READONLY) != 0) return;
  // Must come before the other tests: a trail byte can have the value of an ASCII letter, which
  // the case styles would otherwise change.
  if (model.pendingLead >= 0) {
    std::string pair{static_cast<char>(model.pendingLead), static_cast<char>(c)};
    model.pendingLead = -1;
    ReplaceSelection(hwnd, w, model, pair, true);
    return;
  }
  if (c == VK_BACK) {
    if (model.anchor == model.caret) {
      if (model.caret == 0) return;
      size_t lineStart = 0;
      const std::vector<LineSpan> lines = Lines(hwnd, w.text);
      lineStart = lines[LineOf(lines, model.caret)].begin;
      size_t previous = model.caret > lineStart ? PreviousPosition(w.text, lineStart, model.caret) : model.caret - 1;
      // A line break goes as a whole.
      if (model.caret == lineStart && previous > 0 && w.text[previous] == '\n' && w.text[previous - 1] == '\r') --previous;
      // Selects the character so that ReplaceSelection removes it like any other selection. For
      // "ab\r\n" with the caret at 4, previous is 2 and both break bytes go.
      model.anchor = previous;
    }
    ReplaceSelection(hwnd, w, model, std::string(), true);
    return;
  }
  const bool multi = IsMultiLine(hwnd);
  if (c == VK_RETURN) {
    if (multi) ReplaceSelection(hwnd, w, model, "\r\n", true);
    return;
  }
  if (c == VK_TAB) {
    if (multi) ReplaceSelection(hwnd, w, model, "\t", true);
    return;
  }
  // Drops the remaining control characters. Backspace, Return and Tab lie below 0x20 too, so they
  // have to be handled above.
  if (c < 0x20) return;
  // Restricts typing only; WM_SETTEXT and EM_REPLACESEL can still bring in other characters.
  if ((w.style & ES_NUMBER) != 0 && (c < '0' || c > '9')) return;
  if (GetCodePage() != kCodePageUtf8 && IsLeadByte(c)) {
    // Nothing is inserted or notified until the second byte arrives, so the text does not hold
    // half a character.
    model.pendingLead = c;
    return;
  }
  char ch = static_cast<char>(c);
  // Only ASCII letters change case; 'q' (113) becomes 113 - 97 + 65 = 81, 'Q'.
  if ((w.style & ES_UPPERCASE) != 0 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if ((w.style & ES_LOWERCASE) != 0 && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  ReplaceSelection(hwnd, w, model, std::string(1, ch), true);
}

// Leaving the anchor behind is what makes or extends a selection. The whole window is repainted
// because Paint draws both the selection and the caret.
void MoveCaret(HWND hwnd, Window& w, EditModel& model, size_t to, bool extend) {
  model.caret = std::min(to, w.text.size());
  if (!extend) model.anchor = model.caret;
  ScrollCaret(hwnd, model, w.text);
  InvalidateRect(hwnd, nullptr, true);
}

void KeyDown(HWND hwnd, Window& w, EditModel& model, UINT key) {
  // The high bit of the key state says that the key is down.
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const std::string& text = w.text;
  const std::vector<LineSpan> lines = Lines(hwnd, text);
  const size_t line = LineOf(lines, model.caret);
  const size_t from = std::min(model.anchor, model.caret);
  const size_t to = std::max(model.anchor, model.caret);
  switch (key) {
    case VK_LEFT:
      // Without Shift, an arrow key first collapses a selection to the end on its own side and
      // moves no further.
      if (!shift && from != to) return MoveCaret(hwnd, w, model, from, false);
      return MoveCaret(hwnd, w, model, model.caret == 0 ? 0 : PreviousPosition(text, 0, model.caret), shift);
    case VK_RIGHT:
      if (!shift && from != to) return MoveCaret(hwnd, w, model, to, false);
      // Steps over a line break at once: in "a\r\nb" the caret goes from 1 to 3.
      if (model.caret + 1 < text.size() && text[model.caret] == '\r' && text[model.caret + 1] == '\n') {
        return MoveCaret(hwnd, w, model, model.caret + 2, shift);
      }
      return MoveCaret(hwnd, w, model, NextPosition(text, model.caret), shift);
    case VK_HOME:
      return MoveCaret(hwnd, w, model, lines[line].begin, shift);
    case VK_END:
      return MoveCaret(hwnd, w, model, lines[line].end, shift);
    case VK_UP:
    case VK_DOWN: {
      if (!IsMultiLine(hwnd)) return;
      const size_t target = key == VK_UP ? (line == 0 ? 0 : line - 1) : std::min(lines.size() - 1, line + 1);
      // The target is the position nearest to the caret's present x. That x is not remembered, so
      // passing through a short line loses the original column.
      const int32_t x = XOf(hwnd, model, Shown(hwnd, text), lines[line], model.caret);
      return MoveCaret(hwnd, w, model, PositionOnLine(hwnd, model, text, lines[target], x), shift);
    }
    case VK_DELETE:
      if ((w.style & ES_READONLY) != 0) return;
      if (from == to) {
        if (model.caret >= text.size()) return;
        // Builds a selection over the next character or line break for ReplaceSelection to delete.
        // In "a\r\nb" with the caret at 1 the range is 1..3, and the caret ends at 1 again.
        model.anchor = model.caret;
        model.caret = (text[model.caret] == '\r' && model.caret + 1 < text.size() && text[model.caret + 1] == '\n')
                          ? model.caret + 2
                          : NextPosition(text, model.caret);
      }
      return ReplaceSelection(hwnd, w, model, std::string(), true);
    default:
      return;
  }
}

void Paint(HWND hwnd, Window& w, EditModel& model) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const bool enabled = IsWindowEnabled(hwnd);
  const bool readOnly = (w.style & ES_READONLY) != 0;
  // Read-only and disabled edits share the button face background, but only a disabled one has
  // grey text.
  Fill(dc, client, GetSysColor(enabled && !readOnly ? COLOR_WINDOW : COLOR_BTNFACE));
  if ((w.exStyle & kClientEdge) != 0) {
    SunkenEdge(dc, client);
    Frame(dc, RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1}, GetSysColor(COLOR_3DDKSHADOW));
  }
  if ((w.style & WS_BORDER) != 0) {
    // The client edge takes two pixels, so the border goes inside it; TextArea adds up the same
    // widths and has to change along with this.
    const int32_t in = (w.exStyle & kClientEdge) != 0 ? 2 : 0;
    Frame(dc, RECT{client.left + in, client.top + in, client.right - in, client.bottom - in}, GetSysColor(COLOR_WINDOWFRAME));
  }
  const RECT area = TextArea(hwnd);
  const std::string shown = Shown(hwnd, w.text);
  const std::vector<LineSpan> lines = Lines(hwnd, w.text);
  const int32_t lineHeight = LineHeight(hwnd);
  const size_t from = std::min(model.anchor, model.caret);
  const size_t to = std::max(model.anchor, model.caret);
  const bool showSelection = from != to && (model.focused || (w.style & ES_NOHIDESEL) != 0);
  const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  DcScope scope(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  const size_t first = IsMultiLine(hwnd) ? static_cast<size_t>(std::max(model.firstLine, 0)) : 0;
  int32_t y = area.top;
  // A last row that fits only partly is still drawn and cut off by the clip rectangle.
  for (size_t i = first; i < lines.size() && y < area.bottom; ++i, y += lineHeight) {
    const LineSpan& line = lines[i];
    const int32_t x = XOf(hwnd, model, shown, line, line.begin);
    const std::string piece = shown.substr(line.begin, line.end - line.begin);
    SetTextColor(dc, ink);
    if (!piece.empty()) TextOutA(dc, x, y, piece.data(), static_cast<int32_t>(piece.size()));
    if (showSelection && to > line.begin && from < line.end) {
      const size_t a = std::max(from, line.begin);
      const size_t b = std::min(to, line.end);
      const int32_t xa = XOf(hwnd, model, shown, line, a);
      const int32_t xb = XOf(hwnd, model, shown, line, b);
      Fill(dc, RECT{xa, y, xb, y + lineHeight}, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOutA(dc, xa, y, shown.data() + a, static_cast<int32_t>(b - a));
    }
    // At a wrap point the caret is both the end of one line and the start of the next; the LineOf
    // test draws it on the lower line only.
    if (model.focused && model.caret >= line.begin && model.caret <= line.end && LineOf(lines, model.caret) == i) {
      const int32_t cx = XOf(hwnd, model, shown, line, model.caret);
      Fill(dc, RECT{cx, y, cx + 1, y + lineHeight}, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
  EndPaint(hwnd, &ps);
}

// Moves the view and leaves the caret where it is. Scrolling may go on until the last line is at
// the top: with 10 lines and firstLine 8, five more stops at 9.
void Scroll(HWND hwnd, Window& w, EditModel& model, int32_t lines) {
  if (!IsMultiLine(hwnd)) return;
  const int32_t count = static_cast<int32_t>(Lines(hwnd, w.text).size());
  model.firstLine = std::clamp(model.firstLine + lines, 0, std::max(0, count - 1));
  InvalidateRect(hwnd, nullptr, true);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Holding the pointer keeps the window object alive for the whole message, even when a
  // notification destroys the window.
  const std::shared_ptr<Window> w = FindWindowObject(hwnd);
  if (!w) return 0;
  EditModel& model = ModelOf<EditModel>(*w);
  const size_t length = w->text.size();
  switch (message) {
    case WM_SETTEXT: {
      // Stores the new text first. The old offsets could lie past its end, so they are reset
      // before anything is measured or notified.
      DefWindowProc(hwnd, message, wParam, lParam);
      model.anchor = model.caret = 0;
      model.scrollX = 0;
      model.firstLine = 0;
      model.modified = false;
      model.pendingLead = -1;
      InvalidateRect(hwnd, nullptr, true);
      if (!IsMultiLine(hwnd)) Changed(hwnd);
      return 1;
    }
    case EM_GETSEL: {
      const auto from = static_cast<DWORD>(std::min(model.anchor, model.caret));
      const auto to = static_cast<DWORD>(std::max(model.anchor, model.caret));
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = from;
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = to;
      // The return value caps each half at 0xFFFF, while the pointers receive the full offsets: 5
      // to 70000 returns 5 and 0xFFFF.
      return static_cast<LRESULT>(std::min<DWORD>(from, 0xFFFF) | (std::min<DWORD>(to, 0xFFFF) << 16));
    }
    case EM_SETSEL: {
      const auto start = static_cast<intptr_t>(wParam);
      const auto end = static_cast<intptr_t>(lParam);
      // A start of -1 drops the selection at the caret. A negative end means the end of the text,
      // so 0 and -1 select everything. The view does not scroll; EM_SCROLLCARET does that.
      if (start == -1) {
        model.anchor = model.caret;
      } else {
        model.anchor = std::min(static_cast<size_t>(std::max<intptr_t>(start, 0)), length);
        model.caret = end < 0 ? length : std::min(static_cast<size_t>(end), length);
      }
      InvalidateRect(hwnd, nullptr, true);
      return 1;
    }
    case EM_REPLACESEL:
      // Works on a read-only edit as well, and a null string deletes the selection. The limit
      // still applies.
      ReplaceSelection(hwnd, *w, model, lParam != 0 ? reinterpret_cast<const char*>(lParam) : "", false);
      return 0;
    case EM_SCROLLCARET:
      ScrollCaret(hwnd, model, w->text);
      InvalidateRect(hwnd, nullptr, true);
      return 1;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already longer is not shortened.
      model.limit = wParam == 0 ? kMaximumLimit : static_cast<size_t>(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(model.limit);
    case EM_SETREADONLY:
      w->style = wParam != 0 ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
      InvalidateRect(hwnd, nullptr, true);
      return 1;
    case EM_GETMODIFY:
      return model.modified ? 1 : 0;
    case EM_SETMODIFY:
      model.modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(Lines(hwnd, w->text).size());
    case EM_GETFIRSTVISIBLELINE:
      return IsMultiLine(hwnd) ? model.firstLine : 0;
    case WM_CHAR:
      Typed(hwnd, *w, model, static_cast<uint8_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, *w, model, static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      // Taking the focus notifies the parent, which may destroy the edit, hence the check that
      // follows.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      const size_t at = PositionAt(hwnd, model, w->text, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      const bool shift = (wParam & MK_SHIFT) != 0;
      MoveCaret(hwnd, *w, model, at, shift);
      model.selecting = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (model.selecting && GetCapture() == hwnd) {
        MoveCaret(hwnd, *w, model, PositionAt(hwnd, model, w->text, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (model.selecting && GetCapture() == hwnd) ReleaseCapture();
      model.selecting = false;
      return 0;
    case WM_LBUTTONDBLCLK: {
      // The word under the pointer.
      const std::string& text = w->text;
      size_t at = PositionAt(hwnd, model, text, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // Widens the range both ways from the click, up to a blank or a line break. In "one two" a
      // click at 5 selects 4..7, without the blank.
      size_t begin = at;
      while (begin > 0 && text[begin - 1] != ' ' && text[begin - 1] != '\n') --begin;
      while (at < text.size() && text[at] != ' ' && text[at] != '\r' && text[at] != '\n') ++at;
      model.anchor = begin;
      model.caret = at;
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    }
    case WM_CAPTURECHANGED:
      model.selecting = false;
      return 0;
    case WM_SETFOCUS:
      model.focused = true;
      InvalidateRect(hwnd, nullptr, true);
      NotifyParentCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      model.focused = false;
      model.pendingLead = -1;
      InvalidateRect(hwnd, nullptr, true);
      NotifyParentCommand(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_VSCROLL:
      switch (KV_LOWORD(wParam)) {
        case SB_LINEUP: Scroll(hwnd, *w, model, -1); break;
        case SB_LINEDOWN: Scroll(hwnd, *w, model, 1); break;
        case SB_PAGEUP: Scroll(hwnd, *w, model, -5); break;
        case SB_PAGEDOWN: Scroll(hwnd, *w, model, 5); break;
        default: break;
      }
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel distance is signed, and turning it away from the user scrolls up: 120 gives -3
      // lines, -240 gives 6.
      Scroll(hwnd, *w, model, -3 * static_cast<int16_t>(KV_HIWORD(wParam)) / WHEEL_DELTA);
      return 0;
    case WM_SIZE:
    case WM_ENABLE:
      // Wrapping is worked out anew at each call of Lines, so a new width needs only a repaint.
      InvalidateRect(hwnd, nullptr, true);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, *w, model);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kvp::win
