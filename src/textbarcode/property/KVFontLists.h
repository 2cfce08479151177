#pragma once
// The font lists the sheets and setting dialogs offer: the TrueType faces of
// the system, and the SHX shape and big fonts in the "shx" folder beside the
// library.
#include <string>
#include <vector>

namespace KV::tb {

// The TrueType families (narrow text in the system code page), each name
// once without regard to case, in the system's order.
std::vector<std::string> TrueTypeFaces();
// The full name of the installed face the system substitutes for a family
// it lacks (its own face for one it has); empty when there is none.
std::string SubstituteFace(const std::string& family);

struct KVShxFonts {
  std::vector<std::string> shapes;  // shape fonts and unifonts
  std::vector<std::string> bigs;    // big fonts
  bool any = false;                 // some "*.shx" file was found
};
// The "*.shx" files of the folder, classified by their header, each entry
// the file name without its extension; ordered by name.
KVShxFonts ShxFonts();

}  // namespace KV::tb
