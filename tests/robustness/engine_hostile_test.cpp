// SPDX-License-Identifier: MIT
// Hostile equations: numbers beyond a double or a 32-bit charge, mixes that
// make infinities and NaNs, zero and negative zero amounts, exponents without
// digits, every control byte and every byte from 0x80, texts at and past the
// length limits, the substance and element limits, and the longest result.
//
// Every row is also run through the engine fuzz target's own checks (guard
// bytes, small rooms, the same bytes twice, the independent result checker),
// so a row that breaks any of them aborts with the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "balance.h"
#include "result_checker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

struct Outcome {
  int status;
  std::string text;
};

Outcome balance(const std::string &equation) {
  static char result[BALANCE_RESULT_SIZE];
  int status = balance_equation(equation.c_str(), result, sizeof result);
  return {status, result};
}

// The full battery of the fuzz target, then the answer itself.
Outcome hostile(const std::string &equation) {
  LLVMFuzzerTestOneInput((const uint8_t *)equation.data(), equation.size());
  return balance(equation);
}

std::string message(MessageId id, const char *symbol = nullptr) {
  std::string text = message_text(id);
  if (symbol) text.replace(text.find("%c%c"), 4, symbol, 2);
  return text;
}

struct Case {
  const char *input;
  const char *expected; // a balanced equation, or nullptr when `id` is expected
  MessageId id;
  const char *symbol; // for MSG_ELEMENT_UNBALANCEABLE
  const char *why;
};

void run_table(const Case *cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(std::string(c.input) + "  (" + c.why + ")");
    Outcome got = hostile(c.input);
    if (c.expected) {
      EXPECT_EQ(got.status, BALANCE_OK);
      EXPECT_EQ(got.text, c.expected);
    } else {
      EXPECT_EQ(got.status, BALANCE_MESSAGE);
      EXPECT_EQ(got.text, message(c.id, c.symbol));
    }
  }
}

const MessageId NONE = MESSAGE_COUNT;

TEST(HostileNumbers, AmountsBeyondADouble) {
  static const Case cases[] = {
      {"H=H1e400", "inf H = H1e400", NONE, nullptr, "an infinite coefficient prints as inf"},
      {"H+O=HO1e400", "HO1e400 = inf O", NONE, nullptr,
       "inf times -0 makes the first coefficient NaN, left out like a zero"},
      {"H1e400O+HO=H2O", nullptr, MSG_INFINITE_WAYS, nullptr,
       "an infinite pivot divides itself into NaN: no unit pivot"},
      {"HO1e400+O1e400=H", nullptr, MSG_CANNOT_BALANCE, nullptr, "inf - inf in a surplus row"},
      {"H1e400+O1e400=H1e400O1e400", nullptr, MSG_CANNOT_BALANCE, nullptr, "all infinite"},
      {"H1e-400+O=HO", "H1e-400 + O = HO", NONE, nullptr, "below the smallest double: 0, read as 1"},
      {"HO+O1e-400=H", "HO = O1e-400 + H", NONE, nullptr, "an underflowing amount counts once"},
      {"H999999999999999999999999+H=H2", nullptr, MSG_INFINITE_WAYS, nullptr,
       "a long digit run is read, not overflowed"},
      {"H1e308*10+H=H2", nullptr, MSG_INFINITE_WAYS, nullptr, "a hydrate multiplier overflows"},
  };
  run_table(cases, sizeof cases / sizeof cases[0]);
}

TEST(HostileNumbers, ChargesBeyond32Bits) {
  static const Case cases[] = {
      {"Fe{99999999999+}+e=Fe", "Fe{99999999999+} + 2147483647 e = Fe", NONE, nullptr,
       "held at the largest 32-bit value"},
      {"Fe{2147483647+}+e=Fe", "Fe{2147483647+} + 2147483647 e = Fe", NONE, nullptr,
       "the largest value itself"},
      {"Fe{-99999999999}+Fe{2+}=Fe", "Fe = Fe{2+}", NONE, nullptr,
       "held at the smallest value; the tiny coefficient that results drops below the tolerance"},
      {"Fe{-2147483648-}+Fe{-2}=Fe2", "Fe2 = 2 Fe{-2}", NONE, nullptr,
       "negating the smallest value is held at the largest"},
      {"Fe{2147483647+}+Fe{-2147483647-}=Fe2", nullptr, MSG_INFINITE_WAYS, nullptr,
       "charges that cancel exactly"},
      {"Fe{99999999999+}=Fe", nullptr, MSG_CHARGE_VIOLATED, nullptr, "one charged substance"},
  };
  run_table(cases, sizeof cases / sizeof cases[0]);
}

TEST(HostileNumbers, ZerosSignsAndExponentsWithoutDigits) {
  static const Case cases[] = {
      {"H0+O0=H0O0", "H0 + O0 = H0O0", NONE, nullptr, "a zero amount counts once"},
      {"H-0+O-0=HO", "H-0 + O-0 = HO", NONE, nullptr, "negative zero counts once too"},
      {"H0e5+O=HO", "H0e5 + O = HO", NONE, nullptr, "zero with an exponent"},
      {"H-1+O=HO", "H-1 + HO = O", NONE, nullptr, "a negative amount turns a side"},
      {"H-1=H", "H-1 + H = ", NONE, nullptr, "everything on the left, the right side empty"},
      {"C1e+O2=CO2", "C1e + O2 = CO2", NONE, nullptr, "an e without digits is no exponent"},
      {"C1e-+O2=CO2", "C1e- + O2 = CO2", NONE, nullptr, "nor with a sign and no digits"},
      {"C.e2+O=CO", "C.e2 + O = CO", NONE, nullptr, "no digit before the e: no number at all"},
      {"C.+O=CO", "C. + O = CO", NONE, nullptr, "a lone point reads as no number"},
      {"C1e2+O2=CO2", "C1e2 + 100 O2 = 100 CO2", NONE, nullptr, "a real exponent"},
      {"C1E+O2=CO2", nullptr, MSG_ELEMENT_UNBALANCEABLE, "E ",
       "an uppercase E after digits is an element"},
      {"H1.e1+H=H2", nullptr, MSG_INFINITE_WAYS, nullptr, "1.e1 is ten"},
  };
  run_table(cases, sizeof cases / sizeof cases[0]);
}

// Every byte from 0x01 to 0xFF inside a substance and in front of one. The
// blank is removed; the marks have their meanings; every other byte is part
// of the substance, printed back as it stands, and no permitted first one.
TEST(HostileBytes, EveryByteInsideAndInFront) {
  for (int b = 1; b <= 0xFF; ++b) {
    SCOPED_TRACE("byte " + std::to_string(b));
    char byte = (char)b;
    std::string inside = std::string("H2") + byte + "+O2=H2O";
    std::string front = std::string(1, byte) + "H2+O2=H2O";
    Outcome in = hostile(inside);
    Outcome fr = hostile(front);
    bool control = b < 0x20, high = b >= 0x7F;
    if ((control && b != '\r') || high) {
      EXPECT_EQ(in.status, BALANCE_OK);
      EXPECT_EQ(in.text, std::string("2 H2") + byte + " + O2 = 2 H2O");
    }
    if (control || high) {
      EXPECT_EQ(fr.text, message(MSG_SYNTAX));
    }
  }
  EXPECT_EQ(hostile("H2\r+O2=H2O").text, message(MSG_BAD_BRACKETS)) << "the hydrate's closing mark";
  EXPECT_EQ(hostile("H2+O2=H2O\t").text, "2 H2 + O2 = 2 H2O\t");
  EXPECT_EQ(hostile("H2=\t").text, message(MSG_SYNTAX));
  EXPECT_EQ(hostile("\t").text, message(MSG_BAD_EQUALS));
  EXPECT_EQ(hostile("\x80\xff=\xfe").text, message(MSG_SYNTAX));
}

// A NUL ends the equation; what follows it is never read.
TEST(HostileBytes, TextAfterANulIsNotRead) {
  std::string equation("H2+O2=H2O\0+Xx=Yy", 16);
  LLVMFuzzerTestOneInput((const uint8_t *)equation.data(), equation.size());
  char result[BALANCE_RESULT_SIZE];
  EXPECT_EQ(balance_equation(equation.data(), result, sizeof result), BALANCE_OK);
  EXPECT_STREQ(result, "2 H2 + O2 = 2 H2O");
  EXPECT_EQ(balance_equation(nullptr, result, sizeof result), BALANCE_MESSAGE);
  EXPECT_EQ(std::string(result), message(MSG_BAD_EQUALS)) << "a null pointer reads as empty";
}

// `symbol`, zeros, then `digits`: an amount padded with leading zeros to
// exactly `width` characters.
std::string padded(const char *symbol, const char *digits, size_t width) {
  std::string s = symbol;
  s += std::string(width - s.size() - std::strlen(digits), '0');
  return s + digits;
}

TEST(HostileLengths, SubstanceOf63And64Characters) {
  std::string fits = padded("H", "2", 63) + "+O2=H2O";
  std::string over = padded("H", "2", 64) + "+O2=H2O";
  EXPECT_EQ(hostile(fits).text, "2 " + padded("H", "2", 63) + " + O2 = 2 H2O");
  EXPECT_EQ(hostile(over).text, message(MSG_SYNTAX)) << "refused, not cut";
  EXPECT_EQ(hostile("H2+O2=" + padded("H", "2", 254)).text, message(MSG_SYNTAX))
      << "a 254-byte substance, as long as a console line";
}

TEST(HostileLengths, CompactTextOf255And256Characters) {
  std::string at_limit = padded("H", "2", 63) + "+" + padded("O", "2", 63) + "+" +
                         padded("N", "2", 63) + "=" + padded("H2N2O", "1", 63);
  ASSERT_EQ(at_limit.size(), 255u);
  Outcome got = hostile(at_limit);
  EXPECT_EQ(got.status, BALANCE_OK);
  EXPECT_GT(got.text.size(), 256u) << "the result outgrows the front ends' 256 bytes";
  std::string blanks = std::string(1000, ' ') + at_limit + std::string(1000, ' ');
  EXPECT_EQ(hostile(blanks).text, got.text) << "blanks do not count";
  std::string over = padded("H", "2", 63) + "+" + padded("O", "2", 63) + "+" +
                     padded("N", "2", 63) + "+" + padded("C", "2", 43) + "=" +
                     padded("H2N2OC2", "1", 20);
  ASSERT_EQ(over.size(), 256u);
  EXPECT_EQ(hostile(over).text, message(MSG_SYNTAX)) << "refused although every substance fits";
}

// `count` substances A, B, C, ... then one that holds them all.
std::string one_element_each(int count) {
  std::string equation, all;
  for (int i = 0; i < count; ++i) {
    std::string symbol(1, (char)('A' + i));
    equation += (i ? "+" : "") + symbol;
    all += symbol;
  }
  return equation + "=" + all;
}

TEST(HostileLimits, TwentyAndTwentyOneSubstances) {
  std::string twenty = one_element_each(19);
  Outcome got = hostile(twenty);
  EXPECT_EQ(got.status, BALANCE_OK);
  EXPECT_EQ(got.text, "A + B + C + D + E + F + G + H + I + J + K + L + M + N + O + P + Q + R + S = "
                      "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(hostile(one_element_each(20)).text, message(MSG_TOO_MANY_SUBSTANCES));
  EXPECT_EQ(hostile(one_element_each(20) + "{").text, message(MSG_SYNTAX));
}

TEST(HostileLimits, TwentyAndTwentyOneElements) {
  // A and T in the first substance and the last: 20 elements, 20 rows, 19 unknowns
  std::string twenty = "AT+B+C+D+E+F+G+H+I+J+K+L+M+N+O+P+Q+R+S=ABCDEFGHIJKLMNOPQRST";
  EXPECT_EQ(hostile(twenty).status, BALANCE_OK);
  EXPECT_EQ(hostile("AT{+}+B+C+D+E+F+G+H+I+J+K+L+M+N+O+P+Q+R+S=ABCDEFGHIJKLMNOPQRST{+}").status,
            BALANCE_OK)
      << "20 elements and the charge: 21 rows";
  EXPECT_EQ(hostile("ATU+B+C+D+E+F+G+H+I+J+K+L+M+N+O+P+Q+R+S=ABCDEFGHIJKLMNOPQRSTU").text,
            message(MSG_TOO_MANY_ELEMENTS));
  EXPECT_EQ(hostile("ATU+B+C+D+E+F+G+H+I+J+K+L+M+N+O+P+Q+R+S=ABCDEFGHIJKLMNOPQRSTU)").text,
            message(MSG_BAD_BRACKETS))
      << "a bracket failure comes first";
}

// Nineteen elements in amounts of 1e-308 against one substance holding them
// all: every coefficient but the last is a whole double near 1e308, printed
// with all its digits.
TEST(HostileLimits, LongestResult) {
  std::string equation, all;
  for (int i = 0; i < 19; ++i) {
    std::string symbol(1, (char)('A' + i));
    equation += (i ? "+" : "") + symbol + ".1e-307";
    all += symbol;
  }
  equation += "=" + all;
  Outcome got = hostile(equation);
  ASSERT_EQ(got.status, BALANCE_OK);
  EXPECT_GT(got.text.size(), 6000u);
  EXPECT_LT(got.text.size(), BALANCE_RESULT_SIZE);
  EXPECT_EQ(got.text.substr(0, 20), "10000000000000000109");

  std::vector<char> room(got.text.size() + 1);
  EXPECT_EQ(balance_equation(equation.c_str(), room.data(), room.size()), BALANCE_OK);
  EXPECT_EQ(std::string(room.data()), got.text) << "the exact room suffices";
  EXPECT_EQ(balance_equation(equation.c_str(), room.data(), room.size() - 1), BALANCE_NO_ROOM);
  EXPECT_EQ(room[0], '\0') << "one byte short: empty, never cut";
  EXPECT_EQ(balance_equation(equation.c_str(), room.data(), 256), BALANCE_NO_ROOM)
      << "the front ends' 256 bytes";
}

} // namespace
