// SPDX-License-Identifier: MIT
// kmole_latex: a balanced answer as mhchem writes it, with the answer's own
// coefficients and sides.
#include <gtest/gtest.h>

#include <cstring>

#include "balance.h"
#include "kmole.h"

namespace {

struct LatexCase {
  const char *equation;
  const char *latex;
};

const LatexCase CASES[] = {
    {"H2+O2=H2O", "\\ce{2 H2 + O2 -> 2 H2O}"},
    {"Cr2O7{2-}+H{+}+e=Cr{3+}+H2O",
     "\\ce{Cr2O7^{2-} + 14 H^{+} + 6 e^{-} -> 2 Cr^{3+} + 7 H2O}"},
    {"CuSO4*5H2O=CuSO4+H2O", "\\ce{CuSO4*5H2O -> CuSO4 + 5 H2O}"},
    {"H2O+O2=H2", "\\ce{2 H2O -> O2 + 2 H2}"},
    {"K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
     "\\ce{10 K4[Fe(CN)6] + 122 KMnO4 + 299 H2SO4 -> 162 KHSO4 + 5 Fe2(SO4)3 + 122 MnSO4 + "
     "60 HNO3 + 60 CO2 + 188 H2O}"},
    // an amount with a point in braces, which mhchem would read as a
    // hydrate's dot; one in scientific notation as the number it means
    {"FeO1.5+HCl=FeCl3+H2O", "\\ce{2 FeO_{1.5} + 6 HCl -> 2 FeCl3 + 3 H2O}"},
    {"C1e2H202+O2=CO2+H2O", "\\ce{2 C_{100}H202 + 301 O2 -> 200 CO2 + 202 H2O}"},
    {"CaSO4*0.5H2O+H2O=CaSO4*2H2O", "\\ce{2 CaSO4*0.5H2O + 3 H2O -> 2 CaSO4*2H2O}"},
    {"(NH4)2.5Cl2.5=NH3+HCl", "\\ce{2 (NH4)_{2.5}Cl_{2.5} -> 5 NH3 + 5 HCl}"},
};

// One formula with its numbers as the engine reads them.
TEST(FormulaText, ScientificAmountsAsTheNumbersTheyMean) {
  const char *const cases[][2] = {
      {"C1e2H202", "C100H202"}, {"FeO1.5", "FeO1.5"}, {"H2O", "H2O"},
      {"(NH4)2SO4", "(NH4)2SO4"}, {"Cr2O7{2-}", "Cr2O7{2-}"}, {"CaSO4*0.5H2O", "CaSO4*0.5H2O"},
      {"Fe2.5E1O", "Fe25O"}, {"C1e99H2", "C1e99H2"}, {"e", "e"},
  };
  for (const auto &c : cases) {
    char text[KMOLE_FORMULA_TEXT_SIZE];
    EXPECT_EQ(kmole_formula_text(c[0], text, sizeof text), (int)std::strlen(c[1])) << c[0];
    EXPECT_STREQ(text, c[1]) << c[0];
  }
  char small[4] = "x";
  EXPECT_EQ(kmole_formula_text("C1e2H202", small, sizeof small), 8); // the room it needs
  EXPECT_STREQ(small, "");
  EXPECT_EQ(kmole_formula_text(nullptr, small, sizeof small), -KMOLE_MISUSE);
  EXPECT_EQ(kmole_formula_text("C1e2", nullptr, 0), 4);
}

TEST(Latex, BalancedAnswersForMhchem) {
  for (const LatexCase &c : CASES) {
    KmoleReaction reaction;
    kmole_describe(c.equation, sized(&reaction));
    char text[KMOLE_RESULT_SIZE];
    ASSERT_GT(kmole_latex(&reaction, text, sizeof text), 0) << c.equation;
    EXPECT_STREQ(text, c.latex) << c.equation;
  }
}

TEST(Latex, NoAnswerOrNoRoomWritesNothing) {
  KmoleReaction reaction;
  char text[16] = "x";
  kmole_describe("NO2+O3=N2O5+O2", sized(&reaction));
  EXPECT_EQ(kmole_latex(&reaction, text, sizeof text), -KMOLE_NOT_BALANCED);
  EXPECT_STREQ(text, "");
  // too little room: the length it needs, and nothing written
  kmole_describe("H2+O2=H2O", sized(&reaction));
  EXPECT_EQ(kmole_latex(&reaction, text, 8), 23);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(kmole_latex(&reaction, nullptr, 0), 23);
  int64_t coefficients[] = {2, 1, 2};
  EXPECT_EQ(kmole_write_equation(&reaction, coefficients, text, 4), 17);
  EXPECT_STREQ(text, "");
  char room[18];
  EXPECT_EQ(kmole_write_equation(&reaction, coefficients, room, sizeof room), 17);
  EXPECT_STREQ(room, "2 H2 + O2 = 2 H2O");
  EXPECT_EQ(kmole_latex(nullptr, text, sizeof text), -KMOLE_MISUSE);
  // a byte the engine passed over never reaches TeX
  for (const char *equation : {"H2+O2=H2O%", "H2+O2=H2O\\input", "H2$+O2=H2O", "H2+O2=H2O^"}) {
    kmole_describe(equation, sized(&reaction));
    ASSERT_NE(reaction.skipped, 0) << equation;
    std::strcpy(text, "x");
    EXPECT_EQ(kmole_latex(&reaction, text, sizeof text), -KMOLE_NOT_READ) << equation;
    EXPECT_STREQ(text, "") << equation;
  }
  EXPECT_EQ(kmole_latex(&reaction, nullptr, 0), -KMOLE_NOT_READ);
}

}  // namespace
