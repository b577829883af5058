// SPDX-License-Identifier: MIT
/*
** elements.cpp - the symbols of the 118 chemical elements. The engine takes
** any capital letter, with a small letter after it or not, as a symbol; this
** table tells a caller which of those are real elements, so that "NaCL" (C
** and an "L") can be pointed out.
*/
#include "stages.h"

/* The elements in order of atomic number, 1 (H) to 118 (Og). */
static const char *const ELEMENT_SYMBOLS[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og",
};

static_assert(sizeof ELEMENT_SYMBOLS / sizeof ELEMENT_SYMBOLS[0] == 118, "one symbol an element");

int kmole_is_element(const char *symbol) {
  if (symbol == nullptr || !is_upper_letter(symbol[0])) return 0;
  char second = symbol[1];
  if (second != '\0' && (!is_lower_letter(second) || symbol[2] != '\0')) return 0;
  for (const char *element : ELEMENT_SYMBOLS)
    if (element[0] == symbol[0] && element[1] == second) return 1;
  return 0;
}
