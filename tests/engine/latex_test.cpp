// SPDX-License-Identifier: MIT
// kmole_latex: a balanced answer as mhchem writes it, with the answer's own
// coefficients and sides.
#include <gtest/gtest.h>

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
};

TEST(Latex, BalancedAnswersForMhchem) {
  for (const LatexCase &c : CASES) {
    KmoleReaction reaction;
    kmole_describe(c.equation, &reaction);
    char text[KMOLE_RESULT_SIZE];
    ASSERT_GT(kmole_latex(&reaction, text, sizeof text), 0) << c.equation;
    EXPECT_STREQ(text, c.latex) << c.equation;
  }
}

TEST(Latex, NoAnswerOrNoRoomWritesNothing) {
  KmoleReaction reaction;
  char text[16] = "x";
  kmole_describe("NO2+O3=N2O5+O2", &reaction);
  EXPECT_EQ(kmole_latex(&reaction, text, sizeof text), -1);
  EXPECT_STREQ(text, "");
  kmole_describe("H2+O2=H2O", &reaction);
  EXPECT_EQ(kmole_latex(&reaction, text, 8), -1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(kmole_latex(nullptr, text, sizeof text), -1);
  EXPECT_EQ(kmole_latex(&reaction, nullptr, 0), -1);
}

}  // namespace
