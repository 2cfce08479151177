/*
 * Converts narrow text to and from UTF-16 with iconv and holds the process code page. A conversion
 * turns the page number into an iconv name, takes this thread's converter for that direction and
 * runs the whole text through it. UTF-16 passes through iconv as little-endian byte pairs, which
 * the Try functions pack and unpack. The overloads without a result drop the flag, so an unknown
 * page gives them an empty string.
 */
#include "platform/text/KVCodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kvp {
namespace {

std::atomic<uint32_t> g_codePage{kCodePageDefault};

struct CodePageName {
  uint32_t codePage;
  const char* name;
};

// Searched by number from the top. A page that is not listed is unknown to the conversions, and
// SetCodePage ignores it.
const CodePageName kNames[] = {
    {437, "CP437"},          {737, "CP737"},          {775, "CP775"},
    {850, "CP850"},          {852, "CP852"},          {855, "CP855"},
    {857, "CP857"},          {860, "CP860"},          {861, "CP861"},
    {862, "CP862"},          {863, "CP863"},          {864, "CP864"},
    {865, "CP865"},          {866, "CP866"},          {869, "CP869"},
    {874, "CP874"},          {932, "CP932"},          {936, "CP936"},
    {949, "CP949"},          {950, "CP950"},          {1250, "CP1250"},
    {1251, "CP1251"},        {1252, "CP1252"},        {1253, "CP1253"},
    {1254, "CP1254"},        {1255, "CP1255"},        {1256, "CP1256"},
    {1257, "CP1257"},        {1258, "CP1258"},        {1361, "JOHAB"},
    {10000, "MACINTOSH"},    {20127, "ASCII"},        {20866, "KOI8-R"},
    {20932, "EUC-JP"},       {21866, "KOI8-U"},       {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},   {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},   {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},   {28599, "ISO-8859-9"},   {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"},  {50220, "ISO-2022-JP"},  {51932, "EUC-JP"},
    {51936, "GB2312"},       {51949, "EUC-KR"},       {54936, "GB18030"},
    {65000, "UTF-7"},        {65001, "UTF-8"},
};

uint32_t Resolve(uint32_t codePage) { return codePage == 0 ? GetCodePage() : codePage; }

// Owns one iconv descriptor; copying is disabled because two owners would close the same
// descriptor twice.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open reports failure as -1 cast to iconv_t, not as null.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converter of this thread for the direction, opened on first use and
  // kept: opening one loads the code page's module, which costs far more
  // than converting a text. Null when iconv has no such conversion.
  static Converter* For(const std::string& to, const std::string& from) {
    // Kept per thread because a descriptor carries conversion state and cannot serve two threads
    // at once. A failed open stays in the map as well, so it is not tried again.
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> open;
    auto& converter = open[{to, from}];
    if (!converter) converter = std::make_unique<Converter>(to.c_str(), from.c_str());
    return converter->ok() ? converter.get() : nullptr;
  }

  // Converts every byte; a step that iconv refuses is replaced by
  // substitute and skipped by skipUnit bytes of input.
  std::string Run(const char* data, size_t size, size_t skipUnit, const std::string& substitute) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // The descriptor is reused, which is why the reset above must first drop any shift state left
    // by the previous text.
    std::string out;
    std::vector<char> buffer(4096);
    char* in = const_cast<char*>(data);
    size_t left = size;
    while (left > 0) {
      char* dst = buffer.data();
      size_t room = buffer.size();
      const size_t r = ::iconv(cd_, &in, &left, &dst, &room);
      // Appended before the result is tested, because iconv may have converted part of the input
      // before it stopped.
      out.append(buffer.data(), static_cast<size_t>(dst - buffer.data()));
      if (r != static_cast<size_t>(-1)) break;
      // The buffer is full. iconv has already advanced in and left, so the next round continues
      // from there.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (cut sequence at the end): substitute one unit.
      out += substitute;
      // Capped by what is left, so that left cannot wrap below zero on a cut unit.
      const size_t skip = left < skipUnit ? left : skipUnit;
      in += skip;
      left -= skip;
      ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    // The flush below writes whatever a stateful encoding such as ISO-2022-JP needs to return to
    // its initial state.
    char* dst = buffer.data();
    size_t room = buffer.size();
    ::iconv(cd_, nullptr, nullptr, &dst, &room);
    out.append(buffer.data(), static_cast<size_t>(dst - buffer.data()));
    return out;
  }

 private:
  iconv_t cd_;
};

const char kUtf16[] = "UTF-16LE";

}  // namespace

uint32_t GetCodePage() { return g_codePage.load(); }

void SetCodePage(uint32_t codePage) {
  // Zero is refused first: it would resolve to the current page, pass the name test and then be
  // stored, leaving code page 0 with nothing to resolve to.
  if (codePage != 0 && !IconvNameOfCodePage(codePage).empty()) g_codePage.store(codePage);
}

std::string IconvNameOfCodePage(uint32_t codePage) {
  codePage = Resolve(codePage);
  for (const CodePageName& entry : kNames) {
    if (entry.codePage == codePage) return entry.name;
  }
  return std::string();
}

bool TryNarrowToUtf16(const std::string& text, uint32_t codePage, std::u16string& out) {
  out.clear();
  const std::string name = IconvNameOfCodePage(codePage);
  if (name.empty()) return false;
  Converter* converter = Converter::For(kUtf16, name);
  if (!converter) return false;
  // The substitute is U+FFFD in little-endian order. Skipping a single byte lets decoding resume
  // at the very next one.
  const std::string bytes = converter->Run(text.data(), text.size(), 1, std::string("\xfd\xff", 2));
  out.resize(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    // Low byte first: 2D 4E becomes U+4E2D. The casts to uint8_t keep bytes from 0x80 up from
    // being sign-extended into the other half.
    out[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                   (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return true;
}

bool TryUtf16ToNarrow(const std::u16string& text, uint32_t codePage, std::string& out) {
  out.clear();
  const std::string name = IconvNameOfCodePage(codePage);
  if (name.empty()) return false;
  Converter* converter = Converter::For(name, kUtf16);
  if (!converter) return false;
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  // Input is skipped by whole units of two bytes, since an odd step would pair up the wrong halves
  // from there on.
  out = converter->Run(bytes.data(), bytes.size(), 2, "?");
  return true;
}

std::u16string NarrowToUtf16(const std::string& text) { return NarrowToUtf16(text, 0); }

std::u16string NarrowToUtf16(const std::string& text, uint32_t codePage) {
  std::u16string out;
  TryNarrowToUtf16(text, codePage, out);
  return out;
}

std::string Utf16ToNarrow(const std::u16string& text) { return Utf16ToNarrow(text, 0); }

std::string Utf16ToNarrow(const std::u16string& text, uint32_t codePage) {
  std::string out;
  TryUtf16ToNarrow(text, codePage, out);
  return out;
}

std::string NarrowToUtf8(const std::string& text) {
  // The text is returned as it is, so invalid bytes are not replaced on this path.
  if (GetCodePage() == kCodePageUtf8) return text;
  return Utf16ToNarrow(NarrowToUtf16(text), kCodePageUtf8);
}

std::string Utf8ToNarrow(const std::string& text) {
  if (GetCodePage() == kCodePageUtf8) return text;
  return Utf16ToNarrow(NarrowToUtf16(text, kCodePageUtf8));
}

bool IsLeadByte(uint8_t c) { return IsLeadByte(c, 0); }

bool IsLeadByte(uint8_t c, uint32_t codePage) {
  // The gaps between the ranges matter: on page 932, 0xB1 is a half-width katakana character by
  // itself and must not swallow the byte after it.
  switch (Resolve(codePage)) {
    case 932:
      return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case 936:
    case 949:
    case 950:
      return c >= 0x81 && c <= 0xFE;
    case 1361:
      return (c >= 0x84 && c <= 0xD3) || (c >= 0xD8 && c <= 0xDE) || (c >= 0xE0 && c <= 0xF9);
    default:
      return false;
  }
}

}  // namespace kvp
