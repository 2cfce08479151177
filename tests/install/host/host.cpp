// A host built only against the installed library: it writes a few records
// to a file, checks their bytes, reads them back and makes sure that every
// truncated copy fails to read.
#include <foundation/attributes/IKVAttribute.h>
#include <foundation/lists/IKVSetDouble.h>
#include <foundation/lists/IKVSetLong.h>
#include <foundation/stream/IKVStream.h>
#include <foundation/symbol/IKVSymbol.h>
#include <kvcore.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Ends with a slash, because record names are appended directly. main sets it before the first
// check runs.
std::string g_folder;
// Failures are counted, not fatal, so the remaining checks still run; main turns the count into
// the exit status.
int g_failures = 0;

void Fail(const std::string& what) {
  std::printf("FAILED: %s\n", what.c_str());
  ++g_failures;
}

// The form must match the expected strings exactly: lower case, one space between bytes and none
// at the end.
std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// A file that cannot be opened gives no bytes, which CheckRecord then reports as a mismatch.
Bytes LoadFile(const std::string& path) {
  Bytes bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  // An int, so that the byte 0xFF stays distinct from EOF.
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

void SaveFile(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  // An empty vector may have a null data pointer, so the write is skipped; opening has already
  // created the empty file that a cut to 0 bytes needs.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// False means either that the file did not open or that the reader refused it; the stream is
// closed before the result is returned.
bool ReadFile(const std::string& path, const std::function<bool(IKVStream*)>& reader) {
  IKVStream stream;
  if (!stream.Open(path.c_str(), "rb")) return false;
  const bool ok = reader(&stream);
  stream.Close();
  return ok;
}

// Writes one record through a stream over a file, compares its bytes, reads
// it back through check, and tries every truncated copy.
void CheckRecord(const std::string& name, const std::function<bool(IKVStream*)>& writer,
                 const std::string& expectedHex,
                 const std::function<bool(IKVStream*)>& readAndCompare,
                 const std::function<bool(IKVStream*)>& readFresh) {
  const std::string path = g_folder + name + ".bin";
  {
    IKVStream stream;
    if (!stream.Open(path.c_str(), "wb")) return Fail(name + ": cannot open " + path);
    if (!writer(&stream)) Fail(name + ": write reported failure");
    // Closed before the bytes are loaded, so that nothing written is still held in a buffer.
    stream.Close();
  }
  const Bytes bytes = LoadFile(path);
  if (Hex(bytes) != expectedHex) {
    Fail(name + ": bytes " + Hex(bytes) + " expected " + expectedHex);
  }
  if (!ReadFile(path, readAndCompare)) Fail(name + ": read back differs");
  const std::string cutPath = g_folder + name + ".cut";
  // Stops one short of the full length: a 20-byte record is tried at 0 to 19 bytes.
  for (size_t n = 0; n < bytes.size(); ++n) {
    SaveFile(cutPath, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)));
    // readFresh returns the plain result of Read. The comparing reader would also say false for
    // wrong values and so hide a truncated read that succeeded.
    if (ReadFile(cutPath, readFresh)) Fail(name + ": a copy cut to " + std::to_string(n) + " bytes read");
  }
  std::remove(cutPath.c_str());
  std::remove(path.c_str());
}

void CheckSymbol() {
  IKVSymbol symbol;
  CheckRecord(
      "symbol", [&](IKVStream* s) { return symbol.Write(s); },
      "0d 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00 40 00 00 00 00 "
      "00 00 00 00 00 00 80 3f 00 00 00 00",
      [](IKVStream* s) {
        IKVSymbol back;
        // Colour and width start away from the values expected after reading, so the check fails
        // if Read leaves them untouched.
        back.PutColor(0x123456);
        back.PutLineWidth(5.0f);
        return back.Read(s) && back.GetColor() == 0 && back.GetLineWidth() == 1.0f &&
               back.GetRasterMode() == 13 && back.GetPointType() == 4 &&
               back.GetPointSize() == 2.0f;
      },
      [](IKVStream* s) {
        IKVSymbol t;
        return t.Read(s);
      });
}

void CheckSetLong() {
  IKVSetLong set;
  set.PutIsUnique(true);
  // The record is the unique flag in one byte, a 4-byte count, then 4 bytes for each number, low
  // byte first: 70000 is 0x00011170, written 70 11 01 00.
  for (long v : {7L, -1L, 70000L}) set.Add(v);
  CheckRecord(
      "setlong", [&](IKVStream* s) { return set.Write(s); },
      "01 03 00 00 00 07 00 00 00 ff ff ff ff 70 11 01 00",
      [](IKVStream* s) {
        IKVSetLong back;
        return back.Read(s) && back.GetIsUnique() && back.GetCount() == 3 &&
               back.GetAt(0) == 7 && back.GetAt(1) == -1 && back.GetAt(2) == 70000;
      },
      [](IKVStream* s) {
        IKVSetLong t;
        return t.Read(s);
      });
}

void CheckSetDouble() {
  IKVSetDouble set;
  // This list has no flag byte: a 4-byte count, then 8 bytes for each double, low byte first, so
  // 0.5 ends in e0 3f.
  set.Add(0.5);
  set.Add(-2.25);
  CheckRecord(
      "setdouble", [&](IKVStream* s) { return set.Write(s); },
      "02 00 00 00 00 00 00 00 00 00 e0 3f 00 00 00 00 00 00 02 c0",
      [](IKVStream* s) {
        IKVSetDouble back;
        return back.Read(s) && back.GetCount() == 2 && back.GetAt(0) == 0.5 &&
               back.GetAt(1) == -2.25;
      },
      [](IKVStream* s) {
        IKVSetDouble t;
        return t.Read(s);
      });
}

void CheckAttribute() {
  IKVAttribute attribute;
  // The section name is stored without its outer spaces, as the single byte 53, while the value
  // keeps them as 20 76 20. Strings carry a 4-byte length and no terminator.
  attribute.Set(" S ", "k", " v ");
  attribute.Set("Cut", "Gap", "0.5");
  CheckRecord(
      "attribute", [&](IKVStream* s) { return attribute.Write(s); },
      "02 00 00 00 01 00 00 00 53 01 00 00 00 6b 03 00 00 00 20 76 20 "
      "03 00 00 00 43 75 74 03 00 00 00 47 61 70 03 00 00 00 30 2e 35",
      [](IKVStream* s) {
        IKVAttribute back;
        char value[16];
        // Section and key are looked up in a different case from the one they were set in, and
        // must still be found.
        return back.Read(s) && back.GetCount() == 2 &&
               back.Get("s", "K", "", value, sizeof value) && std::string(value) == " v " &&
               back.Get("CUT", "gap", "", value, sizeof value) && std::string(value) == "0.5";
      },
      [](IKVStream* s) {
        IKVAttribute t;
        return t.Read(s);
      });
}

}  // namespace

int main() {
  IKVStream stream;
  if (stream.GetVersion() != 1002) Fail("unexpected stream version");

  namespace fs = std::filesystem;
  std::error_code ec;
  // The random suffix keeps runs apart. create_directory also returns false for a folder that
  // already exists, so one left by another run is not reused.
  const fs::path folder = fs::temp_directory_path(ec) /
                          ("kvinstalledhost-" + std::to_string(std::random_device{}()));
  if (ec || !fs::create_directory(folder, ec)) {
    std::puts("FAILED: no temporary folder");
    return 1;
  }
  g_folder = folder.string() + "/";

  CheckSymbol();
  CheckSetLong();
  CheckSetDouble();
  CheckAttribute();

  // Removed before the failure count is looked at, so a failed run leaves no files behind either.
  fs::remove_all(folder, ec);
  if (g_failures != 0) return 1;
  std::puts("records: symbol, number lists and attribute list as expected");
  return 0;
}
