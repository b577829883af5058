// SPDX-License-Identifier: MIT
// The fuzzers' result checker must itself catch wrong answers: each row is
// a plausible but wrong engine answer that it has to refuse, beside the true
// answer that it has to accept.
#include <gtest/gtest.h>

#include <string>

#include "balance.h"
#include "result_checker.h"

namespace {

struct Wrong {
  const char *equation;
  int status;
  const char *result;
  const char *why;
};

bool accepted(const char *equation, int status, const char *result, std::string *why) {
  char reason[1024] = "";
  bool ok = check_engine_result(equation, status, result, reason, sizeof reason);
  *why = reason;
  return ok;
}

TEST(ResultChecker, AcceptsTheEnginesAnswers) {
  static const char *const equations[] = {
      "H2+O2=H2O", "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
      "Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", "Fe+O2=FeO1.001", "NO2+O3=N2O5+O2", "Cu+O2=CuO+C",
      "H=H1e400", "H2O+H2O2=[]", "[Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O",
  };
  for (const char *equation : equations) {
    SCOPED_TRACE(equation);
    char result[BALANCE_RESULT_SIZE];
    int status = balance_equation(equation, result, sizeof result);
    std::string why;
    EXPECT_TRUE(accepted(equation, status, result, &why)) << why;
  }
}

TEST(ResultChecker, RefusesWrongAnswers) {
  static const Wrong cases[] = {
      {"H2+O2=H2O", 0, "2 H2 + O2 = 3 H2O", "a wrong coefficient"},
      {"H2+O2=H2O", 0, "4 H2 + 2 O2 = 4 H2O", "not in lowest terms"},
      {"H2+O2=H2O", 0, "2 H2 + O2 = 2 H2O ", "a trailing blank"},
      {"H2+O2=H2O", 0, "O2 + 2 H2 = 2 H2O", "input order lost"},
      {"H2+O2=H2O", 0, "2 H2O = 2 H2 + O2", "sides turned"},
      {"H2+O2=H2O", 0, "2 H2 + 1 O2 = 2 H2O", "a coefficient of 1 written"},
      {"H2+O2=H2O", 0, "02 H2 + O2 = 02 H2O", "leading zeros"},
      {"H2+O2=H2O", 0, "2 H2 + O2 = 2 H2", "a substance cut"},
      {"H2+O2=H2O", 0, "2 H2 + O2 = 2 H2O\xa5", "a byte past the text"},
      {"H2+O2=H2O", 2, "", "status 2 with the full room"},
      {"H2+O2=H2O", 3, "2 H2 + O2 = 2 H2O", "an unknown status"},
      {"H2+O2=H2O", 1, "2 H2 + O2 = 2 H2O", "status 1 with an equation"},
      {"NO2+O3=N2O5+O2", 1, "Эту реакцию нельзя уравнять", "the wrong message"},
      {"NO2+O3=N2O5+O2", 1, "Реакцию можно уравнять бесконечным числом способов.",
       "a message with something added"},
      {"Cu+O2=CuO+C", 1, "Элемент O  не может быть уравнен", "the wrong element"},
      {"Cu+O2=CuO+C", 1, "Элемент C не может быть уравнен", "one blank after the letter"},
      {"h2+O2=H2O", 0, "h2 + O2 = H2O", "an answer where a message is due"},
      {"Fe+O2=FeO1.001", 0, "Fe + O2 = FeO1.001", "a rounded coefficient of 1 left out"},
      {"H2O+H2O2=[]", 0, "[] =", "the blank after the equals sign lost"},
  };
  for (const Wrong &c : cases) {
    SCOPED_TRACE(std::string(c.equation) + "  (" + c.why + ")");
    std::string why;
    EXPECT_FALSE(accepted(c.equation, c.status, c.result, &why));
  }
}

// Substances read by the checker's own formula reader.
TEST(ResultChecker, ReadsCompositions) {
  CheckedComposition part;
  ASSERT_TRUE(read_composition("[Cu(NH3)4]SO4*H2O", &part));
  ASSERT_EQ(part.count, 5);
  const char *symbols[] = {"Cu", "N ", "H ", "S ", "O "};
  const double amounts[] = {1, 4, 14, 1, 5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(std::string(part.symbols[i], 2), symbols[i]);
    EXPECT_EQ(part.amounts[i], amounts[i]);
  }
  ASSERT_TRUE(read_composition("Cr2O7{2-}", &part));
  EXPECT_EQ(part.charge, -2);
  ASSERT_TRUE(read_composition("e{2-}", &part));
  EXPECT_EQ(part.charge, -1);
  EXPECT_EQ(part.count, 0);
  ASSERT_TRUE(read_composition("C1e2", &part));
  EXPECT_EQ(part.amounts[0], 100);
  EXPECT_FALSE(read_composition("Fe(OH)(OH)2", &part));
  EXPECT_FALSE(read_composition("Fe)OH(3", &part));
}

} // namespace
