// SPDX-License-Identifier: MIT
// The algebraic method of kmole_work over the corpora and the fuzz seeds:
// every basis balance conserves each element and the charge, the dimension
// is the substances less the rank, and for every balanced answer the exact
// values times the multiplier are the printed coefficients; and over the
// examples a teacher would show, the family and its simplest member.
#include <gtest/gtest.h>

#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "balance.h"
#include "kmole.h"

namespace {

std::vector<std::string> corpus() {
  std::vector<std::string> lines;
  const std::string root = KMOLE_SOURCE_DIR;
  for (const char *file : {"/bench/equations.txt", "/bench/reactions.txt",
                           "/fuzz/seeds/equations.txt", "/examples/reactions.txt"}) {
    std::ifstream in(root + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#' && line[0] != ';') lines.push_back(line);
    }
  }
  return lines;
}

// Each row of the equations, summed over the letters with the given
// coefficients (signed by the side written), is 0.
bool conserves(const KmoleWork &w, const int64_t *x) {
  for (int row = 0; row < w.row_count; ++row) {
    long double sum = 0;
    for (int s = 0; s < w.substance_count; ++s) {
      const KmoleFraction &a = w.amount[row][s];
      long double term = (long double)x[s] * a.numerator / a.denominator;
      sum += s < w.typed_left ? term : -term;
    }
    if (sum > 1e-9L || sum < -1e-9L) return false;
  }
  return true;
}

TEST(Work, CorpusBasesConserveAndValuesGiveTheAnswer) {
  static KmoleReaction reaction;
  static KmoleWork work;
  int balanced = 0, families = 0;
  for (const std::string &line : corpus()) {
    kmole_describe(line.c_str(), sized(&reaction));
    if (kmole_work(&reaction, sized(&work)) != KMOLE_OK) continue;
    EXPECT_EQ(work.dimension, work.substance_count - work.rank) << line;
    ASSERT_EQ(work.basis_count, work.dimension >= 2 ? work.dimension : 0) << line;
    for (int b = 0; b < work.basis_count; ++b) EXPECT_TRUE(conserves(work, work.basis[b])) << line;
    if (work.dimension >= 2) {
      ++families;
      if (work.simplest_kind == KMOLE_SIMPLEST_BY_COUPLES ||
          work.simplest_kind == KMOLE_SIMPLEST_LEAST_SUM) {
        EXPECT_TRUE(conserves(work, work.simplest)) << line;
        for (int s = 0; s < work.substance_count; ++s) EXPECT_GT(work.simplest[s], 0) << line;
      }
      EXPECT_EQ(reaction.message, KMOLE_MSG_INFINITE_WAYS) << line;
      for (int k = 0; k < work.elementary_count; ++k) {
        EXPECT_TRUE(conserves(work, work.elementary[k])) << line;
        for (int s = 0; s < work.substance_count; ++s) EXPECT_GE(work.elementary[k][s], 0) << line;
      }
    }
    if (reaction.status != KMOLE_OK || reaction.scaling != KMOLE_SCALING_WHOLE) continue;
    ASSERT_EQ(work.dimension, 1) << line;
    EXPECT_TRUE(conserves(work, work.whole)) << line;
    // A charge of some 2^31 (a hostile seed) is beyond the engine's double
    // tolerance: it balances within it, where exactly no multiplier up to
    // 1000 exists. Those are not compared.
    if (work.multiplier > 1000) continue;
    ++balanced;
    EXPECT_EQ(work.multiplier, reaction.multiplier) << line;
    // The engine turns every sign when its first value is below 0, which
    // for a first value of 0 it decides by the rounding of the solve: the
    // turn is read off the first substance the answer shows.
    int64_t turn = 1;
    for (int s = 0; s < work.substance_count; ++s) {
      if (work.whole[s] == 0) continue;
      bool shown_left = (s < reaction.typed_left) == (work.whole[s] > 0);
      turn = shown_left == (reaction.substances[s].side == KMOLE_SIDE_LEFT) ? 1 : -1;
      break;
    }
    for (int s = 0; s < work.substance_count; ++s) {
      const KmoleSubstance &substance = reaction.substances[s];
      int64_t shown = turn * work.whole[s];
      EXPECT_EQ((double)(shown < 0 ? -shown : shown), substance.side ? substance.coefficient : 0)
          << line << " substance " << s;
      if (shown != 0) {
        bool typed_left = s < reaction.typed_left;
        EXPECT_EQ(substance.side, (typed_left == (shown > 0)) ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT)
            << line << " substance " << s;
      }
    }
  }
  EXPECT_GT(balanced, 100);
  EXPECT_GT(families, 0);
}

struct FamilyCase {
  const char *equation;
  int dimension;
  int kind;
  const char *simplest;
  const char *elementary; // the elementary reactions, joined by "; "
};

const FamilyCase FAMILIES[] = {
    {"MnO4{-}+H2O2+H{+}=Mn{2+}+O2+H2O", 2, KMOLE_SIMPLEST_BY_COUPLES,
     "2 MnO4{-} + 5 H2O2 + 6 H{+} = 2 Mn{2+} + 5 O2 + 8 H2O",
     "2 H2O2 = O2 + 2 H2O; 4 MnO4{-} + 12 H{+} = 4 Mn{2+} + 5 O2 + 6 H2O"},
    {"Na2O2+KMnO4+H2SO4=O2+MnSO4+Na2SO4+K2SO4+H2O", 2, KMOLE_SIMPLEST_BY_COUPLES,
     "5 Na2O2 + 2 KMnO4 + 8 H2SO4 = 5 O2 + 2 MnSO4 + 5 Na2SO4 + K2SO4 + 8 H2O",
     "4 KMnO4 + 6 H2SO4 = 5 O2 + 4 MnSO4 + 2 K2SO4 + 6 H2O; "
     "2 Na2O2 + 2 H2SO4 = O2 + 2 Na2SO4 + 2 H2O"},
    {"NO2+O3=N2O5+O2", 2, KMOLE_SIMPLEST_LEAST_SUM, "2 NO2 + O3 = N2O5 + O2",
     "2 O3 = 3 O2; 6 NO2 + O3 = 3 N2O5"},
    {"H2+O2=H2O+H2O2", 2, KMOLE_SIMPLEST_LEAST_SUM, "3 H2 + 2 O2 = 2 H2O + H2O2",
     "H2 + O2 = H2O2; 2 H2 + O2 = 2 H2O"},
    {"C+O2=CO+CO2", 2, KMOLE_SIMPLEST_LEAST_SUM, "3 C + 2 O2 = 2 CO + CO2",
     "C + O2 = CO2; 2 C + O2 = 2 CO"},
    {"KClO3=KCl+KClO4+O2", 2, KMOLE_SIMPLEST_LEAST_SUM, "2 KClO3 = KCl + KClO4 + O2",
     "2 KClO3 = 2 KCl + 3 O2; 4 KClO3 = KCl + 3 KClO4"},
    {"H2O2=H2O+O2+H2", 2, KMOLE_SIMPLEST_LEAST_SUM, "3 H2O2 = 2 H2O + 2 O2 + H2",
     "H2O2 = O2 + H2; 2 H2O2 = 2 H2O + O2"},
    {"Fe2O3+C=Fe+CO+CO2", 2, KMOLE_SIMPLEST_LEAST_SUM, "Fe2O3 + 2 C = 2 Fe + CO + CO2",
     "2 Fe2O3 + 3 C = 4 Fe + 3 CO2; Fe2O3 + 3 C = 2 Fe + 3 CO"},
    {"H2O=H2O2+O2+H2", 2, KMOLE_SIMPLEST_LEAST_SUM, "4 H2O = H2O2 + O2 + 3 H2",
     "2 H2O = O2 + 2 H2; 2 H2O = H2O2 + H2"},
    // O only on one side: no balance keeps every substance on its side;
    // the one elementary reaction leaves O2 and O3 out
    {"H2=H2+O2+O3", 2, KMOLE_SIMPLEST_NOT_FOUND, "", "H2 = H2"},
};

TEST(Work, FamiliesAndTheirSimplestMember) {
  for (const FamilyCase &c : FAMILIES) {
    KmoleReaction reaction;
    KmoleWork work;
    kmole_describe(c.equation, sized(&reaction));
    ASSERT_EQ(kmole_work(&reaction, sized(&work)), KMOLE_OK) << c.equation;
    EXPECT_EQ(work.dimension, c.dimension) << c.equation;
    EXPECT_EQ(work.simplest_kind, c.kind) << c.equation;
    char text[KMOLE_RESULT_SIZE];
    int length = kmole_write_equation(&reaction, work.simplest, text, sizeof text);
    EXPECT_STREQ(length < 0 ? "" : text, c.simplest) << c.equation;
    std::string elementary;
    for (int k = 0; k < work.elementary_count; ++k) {
      kmole_write_equation(&reaction, work.elementary[k], text, sizeof text);
      elementary += (k > 0 ? "; " : "") + std::string(text);
    }
    EXPECT_EQ(elementary, c.elementary) << c.equation;
    EXPECT_EQ(work.elementary_complete, 1) << c.equation;
    for (int b = 0; b < work.basis_count; ++b) {
      EXPECT_GT(kmole_write_equation(&reaction, work.basis[b], text, sizeof text), 0) << c.equation;
    }
  }
}

TEST(Work, StepsOfOneBalanceAndTheZeroSolution) {
  KmoleReaction reaction;
  KmoleWork work;
  kmole_describe("FeO1.5+HCl=FeCl3+H2O", sized(&reaction));
  ASSERT_EQ(kmole_work(&reaction, sized(&work)), KMOLE_OK);
  EXPECT_EQ(work.row_count, 4); // Fe, O, H, Cl: no charge row
  EXPECT_EQ(work.amount[1][0].numerator, 3); // O in FeO1.5 is 3/2
  EXPECT_EQ(work.amount[1][0].denominator, 2);
  EXPECT_EQ(work.fixed, 3);
  EXPECT_EQ(work.value[0].numerator, 2);
  EXPECT_EQ(work.value[0].denominator, 3);
  EXPECT_EQ(work.multiplier, 3);

  kmole_describe("Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", sized(&reaction));
  ASSERT_EQ(kmole_work(&reaction, sized(&work)), KMOLE_OK);
  EXPECT_STREQ(work.row_symbol[work.row_count - 1], ""); // the charge row
  EXPECT_EQ(work.dimension, 1);

  kmole_describe("H2+Cl2=NaCl", sized(&reaction));
  ASSERT_EQ(kmole_work(&reaction, sized(&work)), KMOLE_OK);
  EXPECT_EQ(work.dimension, 0);
  EXPECT_STREQ(work.row_symbol[work.forcing_row], "H");

  kmole_describe("H2+O2", sized(&reaction));
  EXPECT_EQ(kmole_work(&reaction, sized(&work)), KMOLE_NOT_PARSED);
  char small[8];
  kmole_describe("KMnO4+HCl=KCl+MnCl2+Cl2+H2O", sized(&reaction));
  kmole_work(&reaction, sized(&work));
  // too little room: the length it needs ("2 KMnO4 + 16 HCl = ..."), nothing written
  EXPECT_EQ(kmole_write_equation(&reaction, work.whole, small, sizeof small),
            (int)std::strlen(reaction.result));
  EXPECT_STREQ(small, "");
}

}  // namespace
