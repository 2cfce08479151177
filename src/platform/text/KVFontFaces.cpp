/*
 * Turns a font name, weight and slant into a font file and face index through fontconfig, and
 * lists the installed outline fonts. MatchFace looks in its cache first; on a miss Resolve
 * compares the name with the fonts of ListedFonts, families before full names, and leaves unknown
 * names to fontconfig's matching. Both routes build a pattern in Request and end in Read, which
 * copies the result out before the pattern is destroyed. MatchFaceForChar uses neither the cache
 * nor the list. Both last as long as the process, so fonts installed later do not appear in the
 * list.
 */
#include "platform/text/KVFontFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/text/KVCodePage.h"

namespace kvp {
namespace {

// One face as ListedFonts found it. The name lists can be empty, but file is set, since fonts
// without one are skipped.
struct KVListedFont {
  std::vector<std::string> families;
  std::vector<std::string> fullNames;
  std::string file;
  int index = 0;
  bool cubic = false;  // CFF outlines
};

// Lowers ASCII letters only and leaves the other UTF-8 bytes alone, so the result does not depend
// on the locale; names that differ in the case of an accented letter stay different.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the values at 0, 1, 2 and so on until fontconfig reports no further one, as a font can
// carry its name in several languages. The strings belong to the pattern, so they are copied.
std::vector<std::string> Strings(FcPattern* pattern, const char* object) {
  std::vector<std::string> out;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
    out.emplace_back(reinterpret_cast<const char*>(value));
  }
  return out;
}

// Every installed scalable font, read once, ordered by file and face index.
const std::vector<KVListedFont>& ListedFonts() {
  // A function-local static is initialised once even when threads race for it. If FcInit fails
  // here, the list stays empty for the rest of the process.
  static const std::vector<KVListedFont> fonts = [] {
    std::vector<KVListedFont> list;
    if (!FcInit()) return list;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_FILE, FC_INDEX,
                                            FC_FONTFORMAT, FC_OUTLINE, nullptr);
    if (pattern && objects) {
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
          FcPattern* font = set->fonts[i];
          FcBool outline = FcFalse;
          // Only an explicit false drops a font; one without the property stays.
          if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
          KVListedFont listed;
          listed.families = Strings(font, FC_FAMILY);
          listed.fullNames = Strings(font, FC_FULLNAME);
          const std::vector<std::string> files = Strings(font, FC_FILE);
          if (files.empty()) continue;
          listed.file = files[0];
          if (FcPatternGetInteger(font, FC_INDEX, 0, &listed.index) != FcResultMatch) listed.index = 0;
          const std::vector<std::string> format = Strings(font, FC_FONTFORMAT);
          listed.cubic = !format.empty() && format[0] == "CFF";
          list.push_back(std::move(listed));
        }
        FcFontSetDestroy(set);
      }
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    // The fixed order makes Resolve try the same face first when several files share a full name.
    std::sort(list.begin(), list.end(), [](const KVListedFont& a, const KVListedFont& b) {
      return std::tie(a.file, a.index) < std::tie(b.file, b.index);
    });
    return list;
  }();
  return fonts;
}

// The request: family, weight and slant with fontconfig's substitutions.
FcPattern* Request(const std::string& family, int32_t weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, FontconfigWeight(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Matching and render preparation expect both substitutions to have run: the configuration's
  // rules first, then the defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// File, index and synthesis of a prepared font pattern.
bool Read(FcPattern* font, KVFaceMatch* match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  match->file = reinterpret_cast<const char*>(file);
  if (FcPatternGetInteger(font, FC_INDEX, 0, &match->index) != FcResultMatch) match->index = 0;
  FcBool embolden = FcFalse;
  match->embolden = FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
  FcMatrix* matrix = nullptr;
  // A non-zero xy shifts points sideways in proportion to their height, which is a slant; a matrix
  // that only scales does not count.
  match->oblique = FcPatternGetMatrix(font, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix &&
                   matrix->xy != 0.0;
  return true;
}

// FcFontMatch returns a pattern of its own, so the request can be released before the result is
// tested and no return path leaks it.
bool BestMatch(const std::string& family, int32_t weight, bool italic, KVFaceMatch* match) {
  FcPattern* request = Request(family, weight, italic);
  if (!request) return false;
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, request, &result);
  FcPatternDestroy(request);
  if (!font) return false;
  const bool found = Read(font, match);
  FcPatternDestroy(font);
  return found;
}

// The listed face of that full name, prepared for the requested style.
bool FullNameMatch(const KVListedFont& listed, int32_t weight, bool italic, KVFaceMatch* match) {
  FcPattern* request = Request(std::string(), weight, italic);
  // The list keeps only a few properties, so the file is queried again for the face's complete
  // pattern. The request names no family because the face is already chosen; its weight and slant
  // are what fontconfig's rules compare with the face.
  FcPattern* candidate = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(listed.file.c_str()),
                                         listed.index, nullptr, nullptr);
  bool found = false;
  if (request && candidate) {
    if (FcPattern* font = FcFontRenderPrepare(nullptr, request, candidate)) {
      found = Read(font, match);
      FcPatternDestroy(font);
    }
  }
  if (candidate) FcPatternDestroy(candidate);
  if (request) FcPatternDestroy(request);
  return found;
}

// The whole list is searched for families before any full name, so a name that is both counts as a
// family and fontconfig picks the member for the weight and slant. A family hit returns whatever
// BestMatch gives, while a full name that cannot be prepared lets the search go on.
bool Resolve(const std::string& name, int32_t weight, bool italic, KVFaceMatch* match) {
  const std::string lower = Lower(name);
  if (!lower.empty()) {
    for (const KVListedFont& listed : ListedFonts()) {
      for (const std::string& family : listed.families) {
        if (Lower(family) == lower) return BestMatch(family, weight, italic, match);
      }
    }
    for (const KVListedFont& listed : ListedFonts()) {
      for (const std::string& full : listed.fullNames) {
        if (Lower(full) == lower && FullNameMatch(listed, weight, italic, match)) return true;
      }
    }
  }
  return BestMatch(name, weight, italic, match);
}

}  // namespace

// Maps ranges, not exact values: 600 is below 650 and gives demibold, 700 is below 800 and gives
// bold, 800 gives black. Zero and negative weights are regular.
int FontconfigWeight(int32_t weight) {
  if (weight <= 0) return FC_WEIGHT_REGULAR;
  if (weight < 250) return FC_WEIGHT_THIN;
  if (weight < 350) return FC_WEIGHT_LIGHT;
  if (weight < 450) return FC_WEIGHT_REGULAR;
  if (weight < 550) return FC_WEIGHT_MEDIUM;
  if (weight < 650) return FC_WEIGHT_DEMIBOLD;
  if (weight < 800) return FC_WEIGHT_BOLD;
  return FC_WEIGHT_BLACK;
}

bool MatchFace(const std::string& family, int32_t weight, bool italic, KVFaceMatch* match) {
  if (!match || !FcInit()) return false;
  const std::string name = TrimRight(family);
  using Key = std::tuple<std::string, int, bool>;
  static std::mutex mutex;
  static std::map<Key, KVFaceMatch> cache;
  // The weight enters the key as its fontconfig step, since Request uses nothing finer: 650 and
  // 700 both become bold and share an entry.
  const Key key(Lower(name), FontconfigWeight(weight), italic);
  // Held through Resolve, so a second thread asking for the same face waits and then finds it in
  // the cache.
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = cache.find(key);
  if (found != cache.end()) {
    *match = found->second;
    return true;
  }
  KVFaceMatch resolved;
  // A failure is not cached, so the next call tries again, and match stays untouched.
  if (!Resolve(name, weight, italic, &resolved)) return false;
  cache.emplace(key, resolved);
  *match = resolved;
  return true;
}

bool MatchFaceForChar(const std::string& family, int32_t weight, bool italic, char32_t c,
                      KVFaceMatch* match) {
  if (!match || !FcInit()) return false;
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  FcPattern* request = Request(TrimRight(family), weight, italic);
  FcCharSet* set = FcCharSetCreate();
  if (!request || !set) {
    if (request) FcPatternDestroy(request);
    if (set) FcCharSetDestroy(set);
    return false;
  }
  FcCharSetAddChar(set, c);
  FcPatternAddCharSet(request, FC_CHARSET, set);
  // The pattern holds its own reference to the character set, so this one can go at once.
  FcCharSetDestroy(set);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, request, &result);
  FcPatternDestroy(request);
  if (!font) return false;
  FcCharSet* has = nullptr;
  // FcFontMatch returns its nearest font even when that lacks the character, so the set of the
  // result is checked. Read comes last, so match is written only on success.
  const bool found = FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch && has &&
                     FcCharSetHasChar(has, c) && Read(font, match);
  FcPatternDestroy(font);
  return found;
}

std::vector<std::u16string> FontFamilies() {
  // Sorts by UTF-8 bytes and merges repeats, such as a family spread over a regular and a bold
  // file.
  std::set<std::string> names;
  for (const KVListedFont& listed : ListedFonts()) {
    names.insert(listed.families.begin(), listed.families.end());
  }
  std::vector<std::u16string> out;
  for (const std::string& name : names) out.push_back(NarrowToUtf16(name, kCodePageUtf8));
  return out;
}

// Gives one entry per listed face, so a collection file appears once for each of its faces.
// Without a full name the first family stands in, and without that the file name.
std::vector<KVInstalledFont> InstalledFonts() {
  std::vector<KVInstalledFont> out;
  for (const KVListedFont& listed : ListedFonts()) {
    const std::string full = !listed.fullNames.empty() ? listed.fullNames[0]
                             : !listed.families.empty() ? listed.families[0]
                                                        : BaseName(listed.file);
    KVInstalledFont font;
    font.name = NarrowToUtf16(full + (listed.cubic ? " (OpenType)" : " (TrueType)"), kCodePageUtf8);
    font.file = NarrowToUtf16(BaseName(listed.file), kCodePageUtf8);
    out.push_back(std::move(font));
  }
  return out;
}

}  // namespace kvp
