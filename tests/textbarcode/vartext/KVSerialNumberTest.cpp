/*
 * Runs IncreaseSerialNumber over a table of number, step and expected result, covering carries,
 * wrap-around, negative steps and characters that do not count.
 */
#include <gtest/gtest.h>

#include <string>

#include "textbarcode/vartext/KVSerialNumber.h"

TEST(KVSerialNumber, CountsDigitsAndLettersLikeAnOdometer) {
  struct Case {
    long long step;
    const char16_t* number;
    const char16_t* next;
  };
  // Each position turns in its own range and a carry runs leftwards: A9Z plus 1 turns Z to A, 9 to
  // 0 and A to B. A carry out of the left end or into a hyphen is dropped, so AB-99 gives AB-00.
  const Case cases[] = {
      {1, u"Zz9", u"Aa0"},    {27, u"a", u"b"},       {100, u"0", u"0"},
      {1, u"A-9", u"A-0"},    {1, u"0009", u"0010"},  {1, u"A9Z", u"B0A"},
      {1, u"zz", u"aa"},      {1, u"9", u"0"},        {1, u"AB-99", u"AB-00"},
      {12, u"08", u"20"},     {0, u"77", u"77"},      {1, u"", u""},
      {-1, u"10", u"09"},     {-1, u"a0", u"z9"},     {1, u"\u4E2D9", u"\u4E2D0"},
      {2147483647, u"0000000000", u"2147483647"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KV::tb::IncreaseSerialNumber(c.number, c.step), std::u16string(c.next))
        << "step " << c.step;
  }
}
