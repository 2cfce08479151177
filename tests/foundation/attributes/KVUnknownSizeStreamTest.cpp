/*
 * Feeds list records through a pipe, where the stream can't tell how many bytes remain, and checks
 * that impossible counts and lengths make Read fail with an empty list. Each test case is a hex
 * text that is turned into bytes, written to the pipe and read by a fresh list. Valid records are
 * included for three of the four list types, to show that reading from such a stream works at all.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/attributes/IKVBinAttribute.h"
#include "foundation/lists/IKVSetDouble.h"
#include "foundation/lists/IKVSetLong.h"

namespace {

// Takes two digits and skips one separator per step, so "de ad" gives two bytes and an empty text
// gives none.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 3) {
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// Runs reader on a stream over a pipe holding bytes: a stream whose size is
// unknown, so every claimed count passes the size check.
bool ReadFromPipe(const std::vector<uint8_t>& bytes,
                  const std::function<bool(IKVStream*)>& reader) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  // The bytes are written before anyone reads, so a record has to fit in the pipe's buffer.
  // Closing the write end then lets the reader meet the end of the data instead of waiting for
  // more.
  const bool written =
      ::write(fds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fds[1]);
  FILE* file = ::fdopen(fds[0], "rb");
  if (!written || file == nullptr) {
    ::close(fds[0]);
    return false;
  }
  IKVStream stream;
  stream.GetImpl()->AttachHandle(file);
  // If the size were known, the absurd counts could be refused by the size check and these cases
  // would prove nothing about reading without it.
  EXPECT_EQ(stream.GetRemaining(), -1);
  const bool ok = reader(&stream);
  std::fclose(file);
  return ok;
}

struct Case {
  const char* name;
  const char* hex;
  bool ok;
  long count;
};

template <class List>
void Check(const Case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Case& c = cases[i];
    List list;
    EXPECT_EQ(ReadFromPipe(FromHex(c.hex), [&](IKVStream* s) { return list.Read(s); }), c.ok)
        << c.name;
    EXPECT_EQ(list.GetCount(), c.count) << c.name;
  }
}

}  // namespace

TEST(KVUnknownSizeStream, AbsurdCountsFailWithoutHugeAllocations) {
  // Numbers are little-endian, so ff ff ff 7f is 2147483647. In the absurd count case the first
  // entry is complete, and it must still be dropped when the second can't be read.
  const Case attribute[] = {
      {"one entry", "01 00 00 00 01 00 00 00 73 01 00 00 00 6b 01 00 00 00 76", true, 1},
      {"absurd count", "ff ff ff 7f 01 00 00 00 73 01 00 00 00 6b 01 00 00 00 76", false, 0},
      {"absurd text length", "01 00 00 00 ff ff ff 7f 73", false, 0},
  };
  Check<IKVAttribute>(attribute, std::size(attribute));

  const Case binary[] = {
      {"one entry", "01 00 00 00 01 00 00 00 73 01 00 00 00 6b 02 00 00 00 de ad", true, 1},
      {"absurd count", "ff ff ff 7f 01 00 00 00 73 01 00 00 00 6b 00 00 00 00", false, 0},
      {"absurd data length", "01 00 00 00 01 00 00 00 73 01 00 00 00 6b ff ff ff ff de ad",
       false, 0},
  };
  Check<IKVBinAttribute>(binary, std::size(binary));

  // The first byte is the unique flag; the count follows it.
  const Case longs[] = {
      {"two values", "01 02 00 00 00 05 00 00 00 06 00 00 00", true, 2},
      {"absurd count", "00 ff ff ff 7f 05 00 00 00", false, 0},
  };
  Check<IKVSetLong>(longs, std::size(longs));

  const Case doubles[] = {
      {"absurd count", "ff ff ff 7f 00 00 00 00 00 00 e0 3f", false, 0},
  };
  Check<IKVSetDouble>(doubles, std::size(doubles));
}
