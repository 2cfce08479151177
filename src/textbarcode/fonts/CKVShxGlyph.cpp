/*
 * Finds the SHX file for a font name, translates a character into that font's shape code and lets
 * CKVShxFont draw it. ConvertToCurves tries the main font and then the big font, judging success
 * by whether curves were added. The font file is loaded anew for each attempt, so no font stays in
 * memory between characters.
 */
#include "textbarcode/fonts/CKVShxGlyph.h"

#include <filesystem>
#include <system_error>

#include "platform/files/KVPaths.h"
#include "platform/text/KVCodePage.h"
#include "textbarcode/fonts/CKVShxFont.h"

namespace {

constexpr const char* kShxFolder = "shx/";

// Changes ASCII letters only; the other bytes of a UTF-8 name stay intact.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

CKVShxGlyph::CKVShxGlyph(std::u16string face, std::u16string bigFace, double height)
    : face_(std::move(face)), bigFace_(std::move(bigFace)), height_(height) {}

// Font names come from documents and DXF files: only bare names inside the
// SHX folder are opened.
std::string CKVShxGlyph::FontPath(const std::u16string& name) {
  std::string file = kvp::Utf16ToNarrow(name, kvp::kCodePageUtf8);
  if (Lower(file).find(".shx") == std::string::npos) file += ".shx";
  // Has to come before the name is joined to the folder.
  if (!kvp::IsBareFileName(file)) return std::string();
  const std::string folder = kvp::ModuleFolder() + kShxFolder;
  std::error_code error;
  if (std::filesystem::is_regular_file(folder + file, error)) return folder + file;
  const std::string wanted = Lower(file);
  // Reached when the exact spelling is not found. If the folder cannot be opened, the error
  // overload yields an empty range and the result is an empty path.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string found = entry.path().filename().string();
    if (Lower(found) == wanted && entry.is_regular_file(error)) return folder + found;
  }
  return std::string();
}

uint32_t CKVShxGlyph::ShapeCode(char16_t ch, int fontKind) {
  // Unifont shapes are numbered by their UTF-16 code.
  if (fontKind == CKVShxFont::KVSHXUNIFONT) return ch;
  const std::string narrow = kvp::Utf16ToNarrow(std::u16string(1, ch));
  if (narrow.empty()) return 0;
  const uint8_t first = static_cast<uint8_t>(narrow[0]);
  // The bytes 0x88 and 0x9F give 136 * 256 + 159 = 34975.
  if (first >= 0x80 && narrow.size() >= 2) return first * 256u + static_cast<uint8_t>(narrow[1]);
  return first;
}

bool CKVShxGlyph::Convert(const std::u16string& font, char16_t ch,
                          std::vector<IKVGeCurve*>& out, double& m1, double& m2, double& m3) {
  const std::string path = FontPath(font);
  if (path.empty()) return false;
  CKVShxFont shx;
  if (!shx.Load(path, height_)) return false;
  return shx.ConvertToCurves(ShapeCode(ch, shx.GetKind()), out, m1, m2, m3);
}

bool CKVShxGlyph::ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out, double& m1,
                                  double& m2, double& m3) {
  const size_t before = out.size();
  Convert(face_, ch, out, m1, m2, m3);
  if (out.size() > before) return true;
  if (bigFace_.empty()) return false;
  // The second attempt resets the metrics to 0 once its font loads, so the advance of a space
  // would be lost.
  const double blank[3] = {m1, m2, m3};
  Convert(bigFace_, ch, out, m1, m2, m3);
  if (out.size() > before) return true;
  // Nothing in the big font either: a blank of the main font keeps its advance.
  m1 = blank[0];
  m2 = blank[1];
  m3 = blank[2];
  return false;
}
