// SPDX-License-Identifier: MIT
// What kmole_describe reports beside the answer: the bytes it passed over
// (how many, and where the first of them stands in the equation text), and
// how many substances were written left of the "=".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "balance.h"

namespace {

struct SkippedCase {
  const char *equation;
  int skipped;
  int first; // offset in the equation text, -1 when none
  const char *why;
};

const SkippedCase CASES[] = {
    // read whole
    {"H2+O2=H2O", 0, -1, "plain formulas"},
    {" H 2 + O2 =  H2O ", 0, -1, "blanks are not passed over"},
    {"FeO1.5+HCl=FeCl3+H2O", 0, -1, "a fractional amount"},
    {"Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", 0, -1, "charges and the electron"},
    {"Fe{+3}+e=Fe{+2}", 0, -1, "the sign before the digits"},
    {"[Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O", 0, -1, "both brackets and a hydrate"},
    {"CaSO4*0.5H2O+H2O=CaSO4*2H2O", 0, -1, "a hydrate's multiplier"},
    {"C1e2H+O2=CO2+H2O", 0, -1, "an exponent"},
    {"H-2O=H2O", 0, -1, "a sign the amount reader takes"},
    {"", 0, -1, "nothing at all"},
    {"nonsense", 8, 0, "small letters that follow no capital"},
    // passed over
    {"C6H6+O2=CO2+H\xC2\xAB" "2O", 3, 13, "a stray character in a formula, and the digit it parts from its symbol"},
    {"Cr2O7{2\xE2\x80\x93}+Fe{2+}+H{+}=Cr{3+}+Fe{3+}+H2O", 3, 7, "an en dash as the sign"},
    {"MnO4\xE2\x88\x92+Fe{2+}=Mn{2+}+Fe{3+}", 3, 4, "a minus sign after a formula"},
    {"CH4+O2-=CO2+H2O", 1, 6, "a dash after a formula"},
    {"CuSO4\xC3\x97" "5H2O=CuSO4+H2O", 3, 5, "a multiplication sign; the 5 is read as an amount of no one"},
    {"NaCl(aq)+AgNO3=AgCl+NaNO3", 2, 5, "the letters of a state mark"},
    {"H2o=H2+O2", 1, 2, "a small letter after a digit"},
    {"(2H)2=H2", 1, 1, "a digit after an opening mark"},
    {"Fe{2+}3+e=Fe", 1, 6, "a number after the charge braces"},
    {"Fe{2+3}+e=Fe", 2, 4, "a sign inside the braces followed by more"},
    {"e{-}+Fe{3+}=Fe{2+}", 1, 2, "anything in the electron but its marks"},
    {"e-+Fe{3+}=Fe{2+}", 1, 1, "a dash after the electron"},
    {"H\t2O=H2+O2", 1, 1, "a tabulator before an amount"},
    {"H2O\r=H2+O2", 1, 3, "a carriage return"},
    {"H2+O2=H2O\x7F", 1, 9, "a delete"},
};

TEST(Skipped, Table) {
  static KmoleReaction reaction;
  for (const SkippedCase &c : CASES) {
    SCOPED_TRACE(std::string(c.equation) + ": " + c.why);
    kmole_describe(c.equation, sized(&reaction));
    EXPECT_EQ(reaction.skipped, c.skipped);
    EXPECT_EQ(reaction.first_skipped, c.first);
  }
}

// Nothing changes in the answer: the report sits beside it.
TEST(Skipped, AnswerUnchanged) {
  static KmoleReaction reaction;
  char result[BALANCE_RESULT_SIZE];
  const char *equation = "C6H6+O2=CO2+H\xC2\xAB" "2O";
  int status = balance_equation(equation, result, sizeof result);
  EXPECT_EQ(kmole_describe(equation, sized(&reaction)), status);
  EXPECT_STREQ(reaction.result, result);
}

// A text longer than the engine splits is refused before anything is read,
// and a null text reads as the empty one.
TEST(Skipped, NotSplit) {
  static KmoleReaction reaction;
  std::string longer(300, '\x80');
  kmole_describe(longer.c_str(), sized(&reaction));
  EXPECT_EQ(reaction.skipped, 0);
  EXPECT_EQ(reaction.first_skipped, -1);
  kmole_describe(nullptr, sized(&reaction));
  EXPECT_EQ(reaction.skipped, 0);
  EXPECT_EQ(reaction.first_skipped, -1);
}

// Every line of the example batch file that balances is read whole.
TEST(Skipped, ExamplesReadWhole) {
  static KmoleReaction reaction;
  std::ifstream file(KMOLE_SOURCE_DIR "/examples/reactions.txt");
  ASSERT_TRUE(file.good());
  std::string line;
  int equations = 0;
  while (std::getline(file, line)) {
    if (line.size() < 3 || line[0] == ';' || line[0] == '/' || line[0] == '\'') continue;
    SCOPED_TRACE(line);
    if (kmole_describe(line.c_str(), sized(&reaction)) != BALANCE_OK) continue;
    EXPECT_EQ(reaction.skipped, 0);
    ++equations;
  }
  EXPECT_GT(equations, 10);
}

TEST(Describe, TypedLeft) {
  static KmoleReaction reaction;
  const struct {
    const char *equation;
    int left;
  } cases[] = {{"H2+O2=H2O", 2}, {"H2O=H2+O2", 1}, {"H2O+O2=H2", 2}, {"Fe{2+}+Fe{3+}=Fe{+}+e", 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.equation);
    kmole_describe(c.equation, sized(&reaction));
    EXPECT_EQ(reaction.typed_left, c.left);
  }
}

} // namespace

namespace {

// One formula weighed on its own is the same substance weighed in an
// equation: kmole_formula_mass against kmole_molar_mass, ions included.
TEST(FormulaMass, AsInAnEquation) {
  const char *const cases[][2] = {
      {"KMnO4", "KMnO4=K2MnO4+MnO2+O2"},
      {"SO4{2-}", "Ba{2+}+SO4{2-}=BaSO4"},
      {"H{+}", "H{+}+OH{-}=H2O"},
      {"CuSO4*5H2O", "CuSO4*5H2O=CuSO4+H2O"},
      {"Tc2O7", "Tc+O2=Tc2O7"},
  };
  for (const auto &c : cases) {
    KmoleReaction reaction;
    kmole_describe(c[1], sized(&reaction));
    int s = 0;
    while (s < reaction.substance_count && std::strcmp(reaction.substances[s].text, c[0]) != 0) ++s;
    ASSERT_LT(s, reaction.substance_count) << c[1];
    double in_equation = 0, alone = -1;
    int kind_in_equation = -1, kind_alone = -1;
    ASSERT_EQ(kmole_molar_mass(&reaction, s, &in_equation, &kind_in_equation), KMOLE_OK);
    EXPECT_EQ(kmole_formula_mass(c[0], &alone, &kind_alone), KMOLE_OK) << c[0];
    EXPECT_EQ(alone, in_equation) << c[0];
    EXPECT_EQ(kind_alone, kind_in_equation) << c[0];
  }
  double mass = -1;
  int kind = -1;
  EXPECT_EQ(kmole_formula_mass("H2+O2", &mass, &kind), KMOLE_NOT_FORMULA);
  EXPECT_EQ(mass, 0);
  EXPECT_EQ(kind, KMOLE_MASS_NONE);
  EXPECT_EQ(kmole_formula_mass("Xq2", &mass, nullptr), KMOLE_NO_MASS);
  EXPECT_EQ(kmole_formula_mass("H2O=", &mass, nullptr), KMOLE_NOT_FORMULA);
  EXPECT_EQ(kmole_formula_mass("Tc2O7", nullptr, &kind), KMOLE_OK);
  EXPECT_EQ(kind, KMOLE_MASS_FROM_MASS_NUMBER);
}

}  // namespace

namespace {

// The record's check: coefficient as printed times amount over each side,
// for each element and then the charge; nothing where there is no answer.
TEST(Describe, SumsOfEachSide) {
  KmoleReaction reaction;
  kmole_describe("Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", sized(&reaction));
  ASSERT_EQ(reaction.status, KMOLE_OK);
  const double expected[][2] = {{2, 2}, {7, 7}, {14, 14}, {6, 6}}; // Cr, O, H, charge
  for (int row = 0; row <= reaction.element_count; ++row) {
    EXPECT_EQ(reaction.sums[row][0], expected[row][0]) << row;
    EXPECT_EQ(reaction.sums[row][1], expected[row][1]) << row;
  }
  kmole_describe("H2O+O2=H2", sized(&reaction)); // 2 H2O = O2 + 2 H2: H2O moved nowhere, O2 moved right
  EXPECT_EQ(reaction.sums[0][0], 4);
  EXPECT_EQ(reaction.sums[0][1], 4);
  kmole_describe("CO=CO2", sized(&reaction));
  EXPECT_EQ(reaction.sums[0][0], 0);
  EXPECT_EQ(reaction.sums[0][1], 0);
}

}  // namespace

namespace {

// A student's own coefficients, checked by the library: each element's atoms
// and the charge on each side as written, whatever the engine's answer.
TEST(Describe, CheckOfTypedCoefficients) {
  KmoleReaction reaction;
  kmole_describe("KMnO4+HCl=KCl+MnCl2+Cl2+H2O", sized(&reaction));
  double sums[KMOLE_MAX_ELEMENTS + 1][2];
  const int64_t ones[] = {1, 1, 1, 1, 1, 1};
  ASSERT_EQ(kmole_check(&reaction, ones, sums), KMOLE_OK);
  // K, Mn, O, H, Cl, then the charge
  const double expected[][2] = {{1, 1}, {1, 1}, {4, 1}, {1, 2}, {1, 5}, {0, 0}};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(sums[row][0], expected[row][0]) << row;
    EXPECT_EQ(sums[row][1], expected[row][1]) << row;
  }
  const int64_t doubled[] = {4, 32, 4, 4, 10, 16};
  ASSERT_EQ(kmole_check(&reaction, doubled, sums), KMOLE_OK);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(sums[row][0], sums[row][1]) << row;
  // the charge of ions, and a substance left out with 0
  kmole_describe("Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", sized(&reaction));
  const int64_t partial[] = {1, 14, 0, 2, 7};
  ASSERT_EQ(kmole_check(&reaction, partial, sums), KMOLE_OK);
  EXPECT_EQ(sums[reaction.element_count][0], 12);  // -2 + 14, no electrons
  EXPECT_EQ(sums[reaction.element_count][1], 6);
  kmole_describe("H2+O2", sized(&reaction));
  EXPECT_EQ(kmole_check(&reaction, ones, sums), KMOLE_NOT_PARSED);
}

}  // namespace
