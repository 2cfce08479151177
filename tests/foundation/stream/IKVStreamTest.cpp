/*
 * Pins the stream's error flag, file handle, remaining count and byte layout, together with the
 * typed helpers that put and get values through it. Several tests hand a lambda to WriteBytes or
 * ReadBytes, which supply the stream and give back the written bytes or a success flag. The others
 * open real files in a temporary folder, where the handle can be moved or used from outside the
 * stream.
 */
#include <gtest/gtest.h>

#include "common/KVTestSupport.h"
#include "foundation/stream/KVStreamIO.h"

TEST(KVStream, NewStreamHasCurrentVersionAndNoFile) {
  IKVStream stream;
  EXPECT_EQ(stream.GetVersion(), 1002);
  EXPECT_EQ(stream.GetHandle(), nullptr);
  stream.Close();  // nothing to close
  EXPECT_FALSE(stream.GetIsError());
}

TEST(KVStream, WritesRawLittleEndianValuesAndText) {
  const auto bytes = kvtest::WriteBytes([](IKVStream* s) {
    EXPECT_TRUE(s->Write(nullptr, 0));
    KV::Put<int16_t>(s, 1002);
    KV::Put<int32_t>(s, -2);
    KV::PutBool(s, true);
    KV::PutText(s, "ab");
  });
  // 1002 is 0x03ea, so its low byte ea comes first, and -2 is fe ff ff ff in two's complement. The
  // bool takes one byte; the text is a four-byte length, 2, then its bytes with no terminator. The
  // empty write adds nothing.
  EXPECT_EQ(kvtest::Hex(bytes), "ea 03 fe ff ff ff 01 02 00 00 00 61 62");
}

TEST(KVStream, ShortReadIsReportedAndSticky) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  EXPECT_FALSE(kvtest::ReadBytes(bytes, [](IKVStream* s) {
    int32_t v = 0;
    const bool first = KV::Get(s, v);
    EXPECT_TRUE(s->GetIsError());
    uint8_t b = 0;
    // A read of no bytes has nothing to fail on, yet it must not clear the flag left by asking
    // three bytes for a four-byte value.
    s->Read(&b, 0);
    EXPECT_TRUE(s->GetIsError());
    return first;
  }));
}

TEST(KVStream, CountsBeyondTheRemainingBytesAreRefused) {
  // The length prefix reads as 2^31 - 1 while a single byte follows it.
  const std::vector<uint8_t> bytes = {0xff, 0xff, 0xff, 0x7f, 'a'};
  EXPECT_FALSE(kvtest::ReadBytes(bytes, [](IKVStream* s) {
    std::string text;
    return KV::GetText(s, text);
  }));
  const std::vector<uint8_t> good = {1, 0, 0, 0, 'a'};
  EXPECT_TRUE(kvtest::ReadBytes(good, [](IKVStream* s) {
    std::string text;
    return KV::GetText(s, text) && text == "a" && s->GetRemaining() == 0;
  }));
}

TEST(KVStream, DestroyingTheStreamLeavesTheFileOpen) {
  kvtest::TempDir dir;
  const std::string path = dir.File("s.bin");
  FILE* handle = nullptr;
  {
    IKVStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), "wb"));
    handle = stream.GetHandle();
    EXPECT_FALSE(stream.Open((dir.Path() + "missing/x").c_str(), "rb"));
    EXPECT_EQ(stream.GetHandle(), handle);  // a failed open keeps the handle
  }
  // The stream is gone by now, so this write proves the handle outlived it, and the test has to
  // close the file itself.
  EXPECT_EQ(std::fputc('x', handle), 'x');
  EXPECT_EQ(std::fclose(handle), 0);
}

TEST(KVStream, NegativeLengthsFailAndLatch) {
  const auto bytes = kvtest::WriteBytes([](IKVStream* s) {
    char c = 'x';
    EXPECT_FALSE(s->Write(&c, -1));
    EXPECT_TRUE(s->GetIsError());
  });
  EXPECT_TRUE(bytes.empty());
}

TEST(KVStream, OpensNarrowPathsInTheSystemCodePage) {
  kvtest::TempDir dir;
  const std::string narrow = dir.Path() + "\xd6\xd0.bin";  // "中" in code page 936
  IKVStream stream;
  ASSERT_TRUE(stream.Open(narrow.c_str(), "wb"));
  stream.Close();
  std::FILE* file = std::fopen((dir.Path() + "\xe4\xb8\xad.bin").c_str(), "rb");  // UTF-8 "中"
  ASSERT_NE(file, nullptr);
  std::fclose(file);
}

// The end of the file is measured once; reading, seeking and writing through
// the stream still give the true remaining count.
TEST(KVStream, RemainingFollowsReadsSeeksAndWrites) {
  kvtest::TempDir dir;
  const std::string path = dir.File("r.bin");
  {
    IKVStream out;
    ASSERT_TRUE(out.Open(path.c_str(), "wb"));
    const uint8_t ten[10] = {};
    ASSERT_TRUE(out.Write(ten, 10));
    out.Close();
  }
  IKVStream s;
  ASSERT_TRUE(s.Open(path.c_str(), "r+b"));
  EXPECT_EQ(s.GetRemaining(), 10);
  uint8_t b[4];
  ASSERT_TRUE(s.Read(b, 4));
  EXPECT_EQ(s.GetRemaining(), 6);
  std::fseek(s.GetHandle(), 9, SEEK_SET);
  EXPECT_EQ(s.GetRemaining(), 1);
  // C asks for a repositioning between reading and writing on one update handle, which this seek
  // and the next one provide.
  std::fseek(s.GetHandle(), 0, SEEK_END);
  ASSERT_TRUE(s.Write(b, 4));  // the file grows
  std::fseek(s.GetHandle(), 2, SEEK_SET);
  // Ten bytes and four appended make 14, less position 2; an end still held as 10 would give 8.
  EXPECT_EQ(s.GetRemaining(), 12);
  s.Close();
  EXPECT_EQ(s.GetRemaining(), -1);
}
