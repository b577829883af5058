// SPDX-License-Identifier: MIT
/*
** elements.cpp - the 118 chemical elements: their symbols, atomic weights
** and the facts the oxidation-state rules read, and the molar mass of a
** substance as the engine parsed it.
**
** The engine takes any capital letter, with a small letter after it or not,
** as a symbol; this table tells a caller which of those are real elements,
** so that "NaCL" (C and an "L") can be pointed out, and what they weigh.
*/
#include <cmath>

#include "redox/redox.h"
#include "describe.h"

namespace {

struct Element {
  const char *symbol;
  double weight;           /* g/mol */
  bool mass_number;        /* no standard atomic weight: the weight is a mass number */
  short electronegativity; /* Pauling, in hundredths; 0 when none is known */
  signed char group;       /* 1 to 18; 0 for the lanthanides and actinides */
  signed char highest;     /* the highest oxidation state it takes */
  signed char negative;    /* its most common negative state; 0 for none (only
                              non-metals take one) */
};

constexpr bool STANDARD = false;
constexpr bool MASS_NUMBER = true;

/*
** The elements in order of atomic number, 1 (H) to 118 (Og), each with:
** - its atomic weight: IUPAC/CIAAW standard atomic weights 2021, abridged to
**   five significant figures; conventional values where the standard weight
**   is an interval (H, Li, B, C, N, O, Mg, Si, S, Cl, Ar, Br, Tl, Pb); for
**   elements without a standard atomic weight, the mass number of the
**   longest-lived known isotope. Every weight has at most four decimals;
** - what the oxidation-state rules need: its Pauling electronegativity in
**   hundredths, its group, the highest state it takes and its most common
**   negative state.
*/
const Element ELEMENTS[] = {
    {"H", 1.008, STANDARD, 220, 1, 1, -1},
    {"He", 4.0026, STANDARD, 0, 18, 0, 0},
    {"Li", 6.94, STANDARD, 98, 1, 1, 0},
    {"Be", 9.0122, STANDARD, 157, 2, 2, 0},
    {"B", 10.81, STANDARD, 204, 13, 3, -3},
    {"C", 12.011, STANDARD, 255, 14, 4, -4},
    {"N", 14.007, STANDARD, 304, 15, 5, -3},
    {"O", 15.999, STANDARD, 344, 16, 2, -2},
    {"F", 18.998, STANDARD, 398, 17, 0, -1},
    {"Ne", 20.180, STANDARD, 0, 18, 0, 0},
    {"Na", 22.990, STANDARD, 93, 1, 1, 0},
    {"Mg", 24.305, STANDARD, 131, 2, 2, 0},
    {"Al", 26.982, STANDARD, 161, 13, 3, 0},
    {"Si", 28.085, STANDARD, 190, 14, 4, -4},
    {"P", 30.974, STANDARD, 219, 15, 5, -3},
    {"S", 32.06, STANDARD, 258, 16, 6, -2},
    {"Cl", 35.45, STANDARD, 316, 17, 7, -1},
    {"Ar", 39.95, STANDARD, 0, 18, 0, 0},
    {"K", 39.098, STANDARD, 82, 1, 1, 0},
    {"Ca", 40.078, STANDARD, 100, 2, 2, 0},
    {"Sc", 44.956, STANDARD, 136, 3, 3, 0},
    {"Ti", 47.867, STANDARD, 154, 4, 4, 0},
    {"V", 50.942, STANDARD, 163, 5, 5, 0},
    {"Cr", 51.996, STANDARD, 166, 6, 6, 0},
    {"Mn", 54.938, STANDARD, 155, 7, 7, 0},
    {"Fe", 55.845, STANDARD, 183, 8, 6, 0},
    {"Co", 58.933, STANDARD, 188, 9, 5, 0},
    {"Ni", 58.693, STANDARD, 191, 10, 4, 0},
    {"Cu", 63.546, STANDARD, 190, 11, 4, 0},
    {"Zn", 65.38, STANDARD, 165, 12, 2, 0},
    {"Ga", 69.723, STANDARD, 181, 13, 3, 0},
    {"Ge", 72.630, STANDARD, 201, 14, 4, 0},
    {"As", 74.922, STANDARD, 218, 15, 5, -3},
    {"Se", 78.971, STANDARD, 255, 16, 6, -2},
    {"Br", 79.904, STANDARD, 296, 17, 7, -1},
    {"Kr", 83.798, STANDARD, 300, 18, 2, 0},
    {"Rb", 85.468, STANDARD, 82, 1, 1, 0},
    {"Sr", 87.62, STANDARD, 95, 2, 2, 0},
    {"Y", 88.906, STANDARD, 122, 3, 3, 0},
    {"Zr", 91.224, STANDARD, 133, 4, 4, 0},
    {"Nb", 92.906, STANDARD, 160, 5, 5, 0},
    {"Mo", 95.95, STANDARD, 216, 6, 6, 0},
    {"Tc", 97, MASS_NUMBER, 190, 7, 7, 0},
    {"Ru", 101.07, STANDARD, 220, 8, 8, 0},
    {"Rh", 102.91, STANDARD, 228, 9, 6, 0},
    {"Pd", 106.42, STANDARD, 220, 10, 4, 0},
    {"Ag", 107.87, STANDARD, 193, 11, 3, 0},
    {"Cd", 112.41, STANDARD, 169, 12, 2, 0},
    {"In", 114.82, STANDARD, 178, 13, 3, 0},
    {"Sn", 118.71, STANDARD, 196, 14, 4, 0},
    {"Sb", 121.76, STANDARD, 205, 15, 5, -3},
    {"Te", 127.60, STANDARD, 210, 16, 6, -2},
    {"I", 126.90, STANDARD, 266, 17, 7, -1},
    {"Xe", 131.29, STANDARD, 260, 18, 8, 0},
    {"Cs", 132.91, STANDARD, 79, 1, 1, 0},
    {"Ba", 137.33, STANDARD, 89, 2, 2, 0},
    {"La", 138.91, STANDARD, 110, 3, 3, 0},
    {"Ce", 140.12, STANDARD, 112, 0, 4, 0},
    {"Pr", 140.91, STANDARD, 113, 0, 4, 0},
    {"Nd", 144.24, STANDARD, 114, 0, 4, 0},
    {"Pm", 145, MASS_NUMBER, 113, 0, 3, 0},
    {"Sm", 150.36, STANDARD, 117, 0, 3, 0},
    {"Eu", 151.96, STANDARD, 120, 0, 3, 0},
    {"Gd", 157.25, STANDARD, 120, 0, 3, 0},
    {"Tb", 158.93, STANDARD, 110, 0, 4, 0},
    {"Dy", 162.50, STANDARD, 122, 0, 4, 0},
    {"Ho", 164.93, STANDARD, 123, 0, 3, 0},
    {"Er", 167.26, STANDARD, 124, 0, 3, 0},
    {"Tm", 168.93, STANDARD, 125, 0, 3, 0},
    {"Yb", 173.05, STANDARD, 110, 0, 3, 0},
    {"Lu", 174.97, STANDARD, 127, 0, 3, 0},
    {"Hf", 178.49, STANDARD, 130, 4, 4, 0},
    {"Ta", 180.95, STANDARD, 150, 5, 5, 0},
    {"W", 183.84, STANDARD, 236, 6, 6, 0},
    {"Re", 186.21, STANDARD, 190, 7, 7, 0},
    {"Os", 190.23, STANDARD, 220, 8, 8, 0},
    {"Ir", 192.22, STANDARD, 220, 9, 9, 0},
    {"Pt", 195.08, STANDARD, 228, 10, 6, 0},
    {"Au", 196.97, STANDARD, 254, 11, 5, 0},
    {"Hg", 200.59, STANDARD, 200, 12, 4, 0},
    {"Tl", 204.38, STANDARD, 162, 13, 3, 0},
    {"Pb", 207.2, STANDARD, 233, 14, 4, 0},
    {"Bi", 208.98, STANDARD, 202, 15, 5, 0},
    {"Po", 209, MASS_NUMBER, 200, 16, 6, 0},
    {"At", 210, MASS_NUMBER, 220, 17, 7, -1},
    {"Rn", 222, MASS_NUMBER, 220, 18, 6, 0},
    {"Fr", 223, MASS_NUMBER, 70, 1, 1, 0},
    {"Ra", 226, MASS_NUMBER, 90, 2, 2, 0},
    {"Ac", 227, MASS_NUMBER, 110, 3, 3, 0},
    {"Th", 232.04, STANDARD, 130, 0, 4, 0},
    {"Pa", 231.04, STANDARD, 150, 0, 5, 0},
    {"U", 238.03, STANDARD, 138, 0, 6, 0},
    {"Np", 237, MASS_NUMBER, 136, 0, 7, 0},
    {"Pu", 244, MASS_NUMBER, 128, 0, 7, 0},
    {"Am", 243, MASS_NUMBER, 113, 0, 7, 0},
    {"Cm", 247, MASS_NUMBER, 128, 0, 6, 0},
    {"Bk", 247, MASS_NUMBER, 130, 0, 4, 0},
    {"Cf", 251, MASS_NUMBER, 130, 0, 4, 0},
    {"Es", 252, MASS_NUMBER, 130, 0, 4, 0},
    {"Fm", 257, MASS_NUMBER, 130, 0, 3, 0},
    {"Md", 258, MASS_NUMBER, 130, 0, 3, 0},
    {"No", 259, MASS_NUMBER, 130, 0, 3, 0},
    {"Lr", 266, MASS_NUMBER, 130, 0, 3, 0},
    {"Rf", 267, MASS_NUMBER, 0, 4, 4, 0},
    {"Db", 268, MASS_NUMBER, 0, 5, 5, 0},
    {"Sg", 269, MASS_NUMBER, 0, 6, 6, 0},
    {"Bh", 270, MASS_NUMBER, 0, 7, 7, 0},
    {"Hs", 269, MASS_NUMBER, 0, 8, 8, 0},
    {"Mt", 278, MASS_NUMBER, 0, 9, 9, 0},
    {"Ds", 281, MASS_NUMBER, 0, 10, 6, 0},
    {"Rg", 282, MASS_NUMBER, 0, 11, 5, 0},
    {"Cn", 285, MASS_NUMBER, 0, 12, 2, 0},
    {"Nh", 286, MASS_NUMBER, 0, 13, 3, 0},
    {"Fl", 290, MASS_NUMBER, 0, 14, 4, 0},
    {"Mc", 290, MASS_NUMBER, 0, 15, 5, 0},
    {"Lv", 293, MASS_NUMBER, 0, 16, 6, 0},
    {"Ts", 294, MASS_NUMBER, 0, 17, 7, 0},
    {"Og", 294, MASS_NUMBER, 0, 18, 0, 0},
};

static_assert(sizeof ELEMENTS / sizeof ELEMENTS[0] == 118, "one row an element");

/* The weights in ten-thousandths of g/mol, the unit of the table's last
   digits: a whole number for every row. */
constexpr double TEN_THOUSANDTHS = 10000.0;

/* The row of `symbol` (one or two characters, terminated), or nullptr. */
const Element *find_element(const char *symbol) {
  if (symbol == nullptr || !is_upper_letter(symbol[0])) return nullptr;
  char second = symbol[1];
  if (second != '\0' && (!is_lower_letter(second) || symbol[2] != '\0')) return nullptr;
  for (const Element &element : ELEMENTS)
    if (element.symbol[0] == symbol[0] && element.symbol[1] == second) return &element;
  return nullptr;
}

}  // namespace

int kmole_is_element(const char *symbol) { return find_element(symbol) != nullptr ? 1 : 0; }

double kmole_atomic_weight(const char *symbol, int *from_mass_number) {
  const Element *element = find_element(symbol);
  if (from_mass_number != nullptr) *from_mass_number = element != nullptr && element->mass_number;
  return element != nullptr ? element->weight : 0.0;
}

/*
** The atoms are summed in ten-thousandths of g/mol, in which every weight is
** whole, and divided once at the end: with whole amounts the sum is then
** exact and the molar mass is the double nearest to its decimal value
** (158.032 for KMnO4, not 158.03199999999998). The electrons the charge
** stands for come after, at their own mass.
*/
int molar_mass(const KmoleReaction *reaction, int substance, double *grams_per_mole, int *kind) {
  *grams_per_mole = 0.0;
  *kind = KMOLE_MASS_NONE;
  if (!reaction->parsed || reaction->message == MSG_TOO_MANY_ELEMENTS) return KMOLE_NOT_PARSED;
  const KmoleSubstance *parsed = &reaction->substances[substance];
  double atoms = 0.0;
  bool mass_number = false;
  for (int e = 0; e < reaction->element_count; ++e) {
    double amount = parsed->amount[e];
    if (amount == 0.0) continue;
    const Element *element = find_element(reaction->elements[e]);
    /* no element, or less than none of one ("H-2O"): nothing real weighs that */
    if (element == nullptr || !(amount > 0.0)) return KMOLE_NO_MASS;
    atoms += amount * std::round(element->weight * TEN_THOUSANDTHS);
    mass_number = mass_number || element->mass_number;
  }
  double mass = atoms / TEN_THOUSANDTHS - (double)parsed->charge * KMOLE_ELECTRON_MASS;
  /* an amount beyond every double ("C1e400"), or a charge that outweighs the atoms */
  if (!(mass > 0.0 && std::isfinite(mass))) return KMOLE_NO_MASS;
  *grams_per_mole = mass;
  *kind = mass_number ? KMOLE_MASS_FROM_MASS_NUMBER : KMOLE_MASS_STANDARD;
  return KMOLE_OK;
}

bool element_facts(const char *symbol, ElementFacts *facts) {
  const Element *element = find_element(symbol);
  if (element == nullptr) return false;
  facts->electronegativity = element->electronegativity;
  facts->group = element->group;
  facts->highest = element->highest;
  facts->negative = element->negative;
  facts->nonmetal = element->negative != 0;
  return true;
}
