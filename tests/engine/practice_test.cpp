// SPDX-License-Identifier: MIT
// The page's bank of exercises (web/practice.txt): every skeleton balances
// in one way with every substance on the side where it is written, its
// topic is one of the page's, and its level is the one the rule written at
// the head of the file gives from the engine's answer.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "balance.h"
#include "kmole.h"

namespace {

// The level of a balanced reaction by the bank's rule.
int level_of(const KmoleReaction &r, const KmoleElectrons &e, const std::string &skeleton) {
  bool charged = false;
  double largest = 0;
  for (int s = 0; s < r.substance_count; ++s) {
    charged = charged || r.substances[s].charge != 0;
    if (r.substances[s].coefficient > largest) largest = r.substances[s].coefficient;
  }
  bool redox = e.status == KMOLE_OK && e.row_count > 0;
  if (charged || (redox && largest >= 4)) return 3;
  if (r.substance_count >= 4 || largest >= 4 || skeleton.find('*') != std::string::npos) return 2;
  return 1;
}

TEST(PracticeBank, EveryLineBalancesAtItsLevel) {
  std::ifstream file(std::string(KMOLE_SOURCE_DIR) + "/web/practice.txt");
  ASSERT_TRUE(file) << "web/practice.txt";
  const std::set<std::string> topics = {"synthesis", "decomposition", "combustion",
                                        "exchange",  "redox",         "ionic"};
  std::set<std::string> skeletons;
  int lines = 0, at_level[4] = {0, 0, 0, 0};
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int level = 0;
    std::string topic, skeleton, rest;
    fields >> level >> topic >> skeleton;
    EXPECT_FALSE(fields >> rest) << line;
    EXPECT_EQ(topics.count(topic), 1u) << line;
    EXPECT_TRUE(skeletons.insert(skeleton).second) << "twice: " << line;
    static KmoleReaction r;
    ASSERT_EQ(kmole_describe(skeleton.c_str(), sized(&r)), KMOLE_OK) << line;
    EXPECT_EQ(r.scaling, KMOLE_SCALING_WHOLE) << line;
    EXPECT_EQ(r.skipped, 0) << line;
    for (int s = 0; s < r.substance_count; ++s)
      EXPECT_EQ(r.substances[s].side, s < r.typed_left ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT)
          << line << ": " << r.substances[s].text;
    static KmoleElectrons e;
    int status = kmole_electron_balance(&r, sized(&e));
    EXPECT_TRUE(status == KMOLE_OK || status == KMOLE_NO_CHANGE) << line;
    EXPECT_EQ(level, level_of(r, e, skeleton)) << line;
    if (level >= 1 && level <= 3) ++at_level[level];
    ++lines;
  }
  EXPECT_GE(lines, 60);
  for (int level = 1; level <= 3; ++level) EXPECT_GE(at_level[level], 15) << "level " << level;
}

}  // namespace
