#pragma once
// Installed outline fonts over fontconfig: the face a name, weight and slant
// stand for (with the bold or slant fontconfig says to synthesise), the
// family list and the installed-fonts list that stands in for the Windows
// fonts key. Only scalable outline fonts take part.
#include <cstdint>
#include <string>
#include <vector>

namespace kvp {

struct KVFaceMatch {
  std::string file;  // UTF-8 path
  int index = 0;     // face within the file
  bool embolden = false;  // synthesise bold
  bool oblique = false;   // synthesise a slant
};

// The face for a family name (UTF-8; trailing blanks ignored), a Win32
// weight (0 regular, 700 bold) and the italic flag. An installed family or
// full name equal to the name without regard to case wins; otherwise
// fontconfig's best substitute (its default sans-serif for an empty name).
// False only when fontconfig finds no font at all. Results are cached.
bool MatchFace(const std::string& family, int32_t weight, bool italic, KVFaceMatch* match);

// The fontconfig weight that stands for a Win32 weight (0 regular, 700 bold).
int FontconfigWeight(int32_t weight);

// A face that has the character c, for a character the face of the name
// lacks; false when no installed face has it.
bool MatchFaceForChar(const std::string& family, int32_t weight, bool italic, char32_t c,
                      KVFaceMatch* match);

// The family names of the installed scalable fonts (UTF-16), sorted, each
// once.
std::vector<std::u16string> FontFamilies();

// One installed font as the Windows fonts key lists it: the value name
// "<full name> (TrueType)" ("(OpenType)" for fonts of cubic outlines) and
// the data, the bare file name. Ordered by file name, then face index.
struct KVInstalledFont {
  std::u16string name;
  std::u16string file;
};
std::vector<KVInstalledFont> InstalledFonts();

}  // namespace kvp
