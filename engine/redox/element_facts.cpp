// SPDX-License-Identifier: MIT
/*
** element_facts.cpp - what the oxidation-state rules need to know of each
** element: its Pauling electronegativity, its group, whether it is a
** non-metal, the highest state it takes and its most common negative state.
*/
#include <cstring>

#include "redox.h"

namespace {

/* electronegativity in hundredths (0: none known), group (0 for the
   lanthanides and actinides), highest state, most common negative state
   (0: none; only non-metals take one) */
struct Facts {
  const char *symbol;
  short electronegativity;
  signed char group;
  signed char highest;
  signed char negative;
};

const Facts FACTS[] = {
    {"H", 220, 1, 1, -1},   {"He", 0, 18, 0, 0},    {"Li", 98, 1, 1, 0},
    {"Be", 157, 2, 2, 0},   {"B", 204, 13, 3, -3},  {"C", 255, 14, 4, -4},
    {"N", 304, 15, 5, -3},  {"O", 344, 16, 2, -2},  {"F", 398, 17, 0, -1},
    {"Ne", 0, 18, 0, 0},    {"Na", 93, 1, 1, 0},    {"Mg", 131, 2, 2, 0},
    {"Al", 161, 13, 3, 0},  {"Si", 190, 14, 4, -4}, {"P", 219, 15, 5, -3},
    {"S", 258, 16, 6, -2},  {"Cl", 316, 17, 7, -1}, {"Ar", 0, 18, 0, 0},
    {"K", 82, 1, 1, 0},     {"Ca", 100, 2, 2, 0},   {"Sc", 136, 3, 3, 0},
    {"Ti", 154, 4, 4, 0},   {"V", 163, 5, 5, 0},    {"Cr", 166, 6, 6, 0},
    {"Mn", 155, 7, 7, 0},   {"Fe", 183, 8, 6, 0},   {"Co", 188, 9, 5, 0},
    {"Ni", 191, 10, 4, 0},  {"Cu", 190, 11, 4, 0},  {"Zn", 165, 12, 2, 0},
    {"Ga", 181, 13, 3, 0},  {"Ge", 201, 14, 4, 0},  {"As", 218, 15, 5, -3},
    {"Se", 255, 16, 6, -2}, {"Br", 296, 17, 7, -1}, {"Kr", 300, 18, 2, 0},
    {"Rb", 82, 1, 1, 0},    {"Sr", 95, 2, 2, 0},    {"Y", 122, 3, 3, 0},
    {"Zr", 133, 4, 4, 0},   {"Nb", 160, 5, 5, 0},   {"Mo", 216, 6, 6, 0},
    {"Tc", 190, 7, 7, 0},   {"Ru", 220, 8, 8, 0},   {"Rh", 228, 9, 6, 0},
    {"Pd", 220, 10, 4, 0},  {"Ag", 193, 11, 3, 0},  {"Cd", 169, 12, 2, 0},
    {"In", 178, 13, 3, 0},  {"Sn", 196, 14, 4, 0},  {"Sb", 205, 15, 5, -3},
    {"Te", 210, 16, 6, -2}, {"I", 266, 17, 7, -1},  {"Xe", 260, 18, 8, 0},
    {"Cs", 79, 1, 1, 0},    {"Ba", 89, 2, 2, 0},    {"La", 110, 3, 3, 0},
    {"Ce", 112, 0, 4, 0},   {"Pr", 113, 0, 4, 0},   {"Nd", 114, 0, 4, 0},
    {"Pm", 113, 0, 3, 0},   {"Sm", 117, 0, 3, 0},   {"Eu", 120, 0, 3, 0},
    {"Gd", 120, 0, 3, 0},   {"Tb", 110, 0, 4, 0},   {"Dy", 122, 0, 4, 0},
    {"Ho", 123, 0, 3, 0},   {"Er", 124, 0, 3, 0},   {"Tm", 125, 0, 3, 0},
    {"Yb", 110, 0, 3, 0},   {"Lu", 127, 0, 3, 0},   {"Hf", 130, 4, 4, 0},
    {"Ta", 150, 5, 5, 0},   {"W", 236, 6, 6, 0},    {"Re", 190, 7, 7, 0},
    {"Os", 220, 8, 8, 0},   {"Ir", 220, 9, 9, 0},   {"Pt", 228, 10, 6, 0},
    {"Au", 254, 11, 5, 0},  {"Hg", 200, 12, 4, 0},  {"Tl", 162, 13, 3, 0},
    {"Pb", 233, 14, 4, 0},  {"Bi", 202, 15, 5, 0},  {"Po", 200, 16, 6, 0},
    {"At", 220, 17, 7, -1}, {"Rn", 220, 18, 6, 0},  {"Fr", 70, 1, 1, 0},
    {"Ra", 90, 2, 2, 0},    {"Ac", 110, 3, 3, 0},   {"Th", 130, 0, 4, 0},
    {"Pa", 150, 0, 5, 0},   {"U", 138, 0, 6, 0},    {"Np", 136, 0, 7, 0},
    {"Pu", 128, 0, 7, 0},   {"Am", 113, 0, 7, 0},   {"Cm", 128, 0, 6, 0},
    {"Bk", 130, 0, 4, 0},   {"Cf", 130, 0, 4, 0},   {"Es", 130, 0, 4, 0},
    {"Fm", 130, 0, 3, 0},   {"Md", 130, 0, 3, 0},   {"No", 130, 0, 3, 0},
    {"Lr", 130, 0, 3, 0},   {"Rf", 0, 4, 4, 0},     {"Db", 0, 5, 5, 0},
    {"Sg", 0, 6, 6, 0},     {"Bh", 0, 7, 7, 0},     {"Hs", 0, 8, 8, 0},
    {"Mt", 0, 9, 9, 0},     {"Ds", 0, 10, 6, 0},    {"Rg", 0, 11, 5, 0},
    {"Cn", 0, 12, 2, 0},    {"Nh", 0, 13, 3, 0},    {"Fl", 0, 14, 4, 0},
    {"Mc", 0, 15, 5, 0},    {"Lv", 0, 16, 6, 0},    {"Ts", 0, 17, 7, 0},
    {"Og", 0, 18, 0, 0},
};
static_assert(sizeof FACTS / sizeof FACTS[0] == 118, "one row an element");

}  // namespace

bool element_facts(const char *symbol, ElementFacts *facts) {
  for (const Facts &row : FACTS) {
    if (std::strcmp(row.symbol, symbol) == 0) {
      facts->electronegativity = row.electronegativity;
      facts->group = row.group;
      facts->highest = row.highest;
      facts->negative = row.negative;
      facts->nonmetal = row.negative != 0;
      return true;
    }
  }
  return false;
}
