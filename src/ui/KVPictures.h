#pragma once
// The pictures of the property list and the editable list (bitmap resources
// of the library), drawn with SRCCOPY; sizes are read from the loaded
// picture.
#include "platform/KVWinTypes.h"

namespace KV::ui {

constexpr UINT kCheckGreyOff = 219;
constexpr UINT kCheckBlueOff = 222;
constexpr UINT kCheckBlueOn = 224;
constexpr UINT kCheckGreyOn = 232;
constexpr UINT kArrowGrey = 225;
constexpr UINT kDropArrow = 227;  // blue outline
constexpr UINT kArrowPressed = 230;
constexpr UINT kEllipsis = 237;

// {0, 0} when the library has no such picture.
SIZE PictureSize(UINT id);
// Draws the picture with its top-left corner at (x, y).
void DrawPicture(HDC hdc, UINT id, int32_t x, int32_t y);

}  // namespace KV::ui
