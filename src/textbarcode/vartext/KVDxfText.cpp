/*
 * Turns DXF multi-line text into lines with fonts in several passes. Segments separates the brace
 * groups, and AppendPieces cuts them at paragraph breaks. ParseDxfText then puts the running font
 * header in front of pieces that lack one, Clean resolves the escapes and LineOf reads the font
 * off the header. The brace tests look for a preceding backslash, so they have to run before Clean
 * removes it.
 */
#include "textbarcode/vartext/KVDxfText.h"

namespace KV::tb {
namespace {

using Text = std::u16string;

bool EscapedAt(const Text& text, size_t i) { return i > 0 && text[i - 1] == u'\\'; }

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool StartsWithNoCase(const Text& text, const Text& head) {
  if (text.size() < head.size()) return false;
  for (size_t i = 0; i < head.size(); ++i) {
    if (Upper(text[i]) != Upper(head[i])) return false;
  }
  return true;
}

bool EndsWithClosingBrace(const Text& text) {
  return !text.empty() && text.back() == u'}' && !EscapedAt(text, text.size() - 1);
}

size_t FindUnescaped(const Text& text, char16_t c, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == c && !EscapedAt(text, i)) return i;
  }
  return Text::npos;
}

// Groups "{...}" and the text between them.
std::vector<Text> Segments(const Text& text) {
  // "a{\Fx;b}c" gives "a", "{\Fx;b}" and "c"; groups keep their braces.
  std::vector<Text> segments;
  size_t rest = 0;
  while (rest < text.size()) {
    const size_t open = FindUnescaped(text, u'{', rest);
    if (open == Text::npos) break;
    if (open > rest) segments.push_back(text.substr(rest, open - rest));
    // The closing brace is searched after the opening one; an unclosed group
    // runs to the end of the text.
    const size_t close = FindUnescaped(text, u'}', open + 1);
    const size_t end = close == Text::npos ? text.size() : close + 1;
    segments.push_back(text.substr(open, end - open));
    rest = end;
  }
  if (rest < text.size()) segments.push_back(text.substr(rest));
  return segments;
}

// Pieces of a segment between paragraph breaks "\P".
void AppendPieces(const Text& segment, std::vector<Text>& pieces) {
  size_t start = 0;
  // Two breaks in a row give an empty piece, while a break at the very end adds none: "a\P\Pb"
  // gives "a", "" and "b".
  for (size_t at = segment.find(u"\\P"); at != Text::npos; at = segment.find(u"\\P", start)) {
    pieces.push_back(segment.substr(start, at - start));
    start = at + 2;
  }
  if (start < segment.size()) pieces.push_back(segment.substr(start));
}

// Escapes: "\f", "\F" and "\A" stay, any other "\x" gives x, a final "\" stays.
Text Clean(const Text& piece) {
  Text out;
  for (size_t i = 0; i < piece.size(); ++i) {
    const char16_t c = piece[i];
    if (c != u'\\' || i + 1 >= piece.size()) {
      out += c;
      continue;
    }
    const char16_t next = piece[++i];
    // The backslash is kept for these three because LineOf still has to recognise the font header
    // and the "\A1;" prefix.
    if (next == u'f' || next == u'F' || next == u'A') out += c;
    out += next;
  }
  return out;
}

KVDxfLine LineOf(const Text& cleaned) {
  KVDxfLine line;
  if (!StartsWithNoCase(cleaned, u"{\\F")) {
    line.text = cleaned.compare(0, 4, u"\\A1;") == 0 ? cleaned.substr(4) : cleaned;
    return line;
  }
  // The header test ignored case, but here case decides: "\F" names an SHX font, "\f" a TrueType
  // face.
  line.kind = cleaned[2] == u'F' ? 1 : 0;
  // The name starts after the three characters "{\F" and ends at "|" or ";". "{\fArial|b0;Hi}"
  // gives kind 0, face "ARIAL" and text "Hi".
  size_t nameEnd = 3;
  while (nameEnd < cleaned.size() && cleaned[nameEnd] != u'|' && cleaned[nameEnd] != u';') {
    ++nameEnd;
  }
  Text name = cleaned.substr(3, nameEnd - 3);
  for (char16_t& c : name) c = Upper(c);
  // The name is already in upper case, so one search finds the extension however it was written.
  if (line.kind == 1 && name.find(u".SHX") == Text::npos) name += u".shx";
  if (!name.empty() && name[0] == u'@') name.erase(0, 1);
  line.face = name;
  const size_t semicolon = cleaned.find(u';');
  if (semicolon != Text::npos) {
    Text body = cleaned.substr(semicolon + 1);
    // Drops the closing brace that ParseDxfText made sure of.
    if (!body.empty()) body.pop_back();
    line.text = body;
  }
  return line;
}

}  // namespace

std::vector<KVDxfLine> ParseDxfText(const Text& text) {
  std::vector<Text> pieces;
  for (const Text& segment : Segments(text)) AppendPieces(segment, pieces);

  std::vector<KVDxfLine> lines;
  Text head;  // the font group that continues over the following pieces
  for (size_t k = 0; k < pieces.size(); ++k) {
    Text piece = pieces[k];
    // A brace on its own remains when a paragraph break stands just before the end of a group; it
    // ends the running font and makes no line.
    if (piece == u"}") {
      head.clear();
      continue;
    }
    const bool groupFont = StartsWithNoCase(piece, u"{\\F");
    if (groupFont || (k > 0 && StartsWithNoCase(piece, u"\\F"))) {
      // A font change after a paragraph break has no opening brace; adding it gives LineOf the one
      // header form it knows.
      if (!groupFont) piece.insert(0, u"{");
      const size_t semicolon = piece.find(u';');
      head = semicolon == Text::npos ? Text() : piece.substr(0, semicolon + 1);
      // A piece that is only a header sets the font for the pieces after it and gives no line
      // itself.
      if (semicolon != Text::npos && semicolon + 1 == piece.size()) continue;
      if (!EndsWithClosingBrace(piece)) piece += u'}';
    } else if (StartsWithNoCase(head, u"{\\F")) {
      // "{\Ftxt;A\PB}" arrives as "{\Ftxt;A" and "B}"; the second becomes "{\Ftxt;B}" and so keeps
      // the font.
      piece.insert(0, head);
      if (!EndsWithClosingBrace(piece)) piece += u'}';
    }
    lines.push_back(LineOf(Clean(piece)));
  }
  return lines;
}

}  // namespace KV::tb
