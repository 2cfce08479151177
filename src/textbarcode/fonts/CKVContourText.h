#pragma once
// Whole strings as outline curves through a GDI path: the text is written
// with a font 2560 pixels high into a path of a screen device context, and
// the path's figures become closed Bezier chains scaled back to the font's
// own height and moved to the text's place.
#include <cstdint>
#include <vector>

#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiText.h"

class IKVGeCurve;
struct XFORM;

namespace KV::tb {

// TextOutW of the text up to its terminator.
bool ContourTextOut(std::vector<IKVGeCurve*>& out, const LOGFONTW* font, unsigned int align,
                    double x, double y, const char16_t* text, const XFORM* xform);
// ExtTextOutW of count characters; spacing (2 x count values, or null) is
// scaled to the path's font.
bool ContourExtTextOut(std::vector<IKVGeCurve*>& out, const LOGFONTW* font, unsigned int align,
                       double x, double y, unsigned int options, const RECT* rect,
                       const char16_t* text, unsigned int count, const int* spacing,
                       const XFORM* xform);

// The figures of a closed path as Bezier chains (y negated), appended to out;
// false when the path cannot be read.
bool PathToCurves(HDC hdc, std::vector<IKVGeCurve*>& out);

}  // namespace KV::tb
