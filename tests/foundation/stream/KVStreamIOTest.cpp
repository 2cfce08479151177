#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/stream/KVStreamIO.h"

namespace {

// A list of texts as the list helpers write and read it.
bool PutTexts(IKVStream* s, const std::vector<std::string>& texts) {
  return KV::PutList(s, texts, [](IKVStream* st, const std::string& t) { return KV::PutText(st, t); });
}

bool GetTexts(IKVStream* s, std::vector<std::string>& texts, int* calls) {
  return KV::GetList(s, texts, 4, [calls](IKVStream* st, std::string& t) {
    ++*calls;
    return KV::GetText(st, t);
  });
}

}  // namespace

TEST(KVStreamIO, ListRecordsRoundTripAsCountThenItems) {
  const std::vector<std::string> texts = {"a", "", "xyz"};
  const std::vector<uint8_t> bytes =
      kvtest::WriteBytes([&texts](IKVStream* s) { EXPECT_TRUE(PutTexts(s, texts)); });
  EXPECT_EQ(kvtest::Hex(bytes),
            "03 00 00 00 01 00 00 00 61 00 00 00 00 03 00 00 00 78 79 7a");
  std::vector<std::string> back;
  int calls = 0;
  EXPECT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return GetTexts(s, back, &calls); }));
  EXPECT_EQ(back, texts);
}

// A count beyond the bytes that remain fails before any item is read; a count
// of zero or less is an empty list; a failed read leaves the list as it was.
TEST(KVStreamIO, ListCountsAreCheckedAndFailuresChangeNothing) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool reads;
    int calls;
    size_t count;
  } cases[] = {
      {{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, false, 0, 9},  // 2^31 - 1 items in 4 bytes
      {{0x00, 0x00, 0x00, 0x80}, true, 0, 0},              // negative: empty
      {{0x00, 0x00, 0x00, 0x00}, true, 0, 0},
      {{0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x61, 0x05, 0, 0, 0}, false, 2, 9},  // second text short
  };
  for (const Case& c : cases) {
    std::vector<std::string> list(9, "old");
    int calls = 0;
    EXPECT_EQ(kvtest::ReadBytes(c.bytes, [&](IKVStream* s) { return GetTexts(s, list, &calls); }),
              c.reads)
        << kvtest::Hex(c.bytes);
    EXPECT_EQ(calls, c.calls) << kvtest::Hex(c.bytes);
    EXPECT_EQ(list.size(), c.count) << kvtest::Hex(c.bytes);
  }
}
