/*
 * Collects font names for selection lists from two sources: the families and faces known to the
 * platform, and the SHX files in a folder beside the module. Each call queries the system or the
 * disk anew, and nothing is cached. Names are compared without regard to ASCII case and returned
 * as narrow text.
 */
#include "textbarcode/property/KVFontLists.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/KVPaths.h"
#include "platform/text/KVCodePage.h"
#include "platform/text/KVFontFaces.h"
#include "textbarcode/fonts/CKVExtractTextGlyph.h"

namespace KV::tb {

namespace {

constexpr char kShxFolder[] = "shx/";
constexpr char kShxExtension[] = ".shx";

// Folds only ASCII letters and leaves other bytes alone, so multi-byte characters are not damaged;
// names differing in the case of an accented letter count as different.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool SameNoCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

}  // namespace

std::vector<std::string> TrueTypeFaces() {
  std::vector<std::string> faces;
  for (const std::u16string& family : kvp::FontFamilies()) {
    const std::string name = kvp::Utf16ToNarrow(family);
    const bool known = std::any_of(faces.begin(), faces.end(),
                                   [&](const std::string& f) { return SameNoCase(f, name); });
    if (!known) faces.push_back(name);
  }
  return faces;
}

std::string SubstituteFace(const std::string& family) {
  kvp::KVFaceMatch match;
  if (!kvp::MatchFace(kvp::NarrowToUtf8(family), 0, false, &match)) return std::string();
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // taken as the file name.
  const std::string file = match.file.substr(match.file.find_last_of('/') + 1);
  for (const kvp::KVInstalledFont& font : kvp::InstalledFonts()) {
    if (kvp::Utf16ToNarrow(font.file, kvp::kCodePageUtf8) != file) continue;
    // "<full name> (TrueType)": the full name.
    const std::string name = kvp::Utf16ToNarrow(font.name);
    // The last " (" is cut, so "Name (A) (TrueType)" gives "Name (A)"; a name without one is
    // returned whole.
    return name.substr(0, name.rfind(" ("));
  }
  return std::string();
}

KVShxFonts ShxFonts() {
  KVShxFonts fonts;
  const std::string folder = kvp::ModuleFolder() + kShxFolder;
  std::error_code error;
  std::vector<std::string> files;
  // With the error code, a missing folder yields an empty range instead of an exception, and the
  // result stays empty with any false.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The length test comes first because size() - 4 would wrap for shorter names.
    if (name.size() < 4 || Lower(name.substr(name.size() - 4)) != kShxExtension) continue;
    if (!entry.is_regular_file(error)) continue;
    files.push_back(name);
  }
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  for (const std::string& file : files) {
    // Set before the file is classified, so any can be true while both lists are empty.
    fonts.any = true;
    const std::u16string path = kvp::NarrowToUtf16(folder + file, kvp::kCodePageUtf8);
    const int kind = CKVExtractTextGlyph::GetShxFontType(path.c_str());
    // The entry is the file name without its extension, in the system code page.
    const std::string entry =
        kvp::Utf16ToNarrow(kvp::NarrowToUtf16(file.substr(0, file.size() - 4), kvp::kCodePageUtf8));
    if (kind == 1) fonts.shapes.push_back(entry);
    if (kind == 2) fonts.bigs.push_back(entry);
  }
  return fonts;
}

}  // namespace KV::tb
