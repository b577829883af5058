// SPDX-License-Identifier: MIT
/*
** groups.cpp - the known groups of a formula, read as textbooks read them
** before the rules: a bracketed group that is a known ion or neutral ligand
** ((NH4)2SO4, K4[Fe(CN)6], [Cu(NH3)4]SO4), a leading NH4 (NH4Cl), a
** trailing oxoanion (CuSO4, FeCO3, KSCN) and the water of a hydrate
** (CuSO4*5H2O).
*/
#include <cstdlib>
#include <cstring>

#include "redox.h"

namespace {

enum Where { BRACKET = 1, LEADING = 2, TRAILING = 4 };

struct KnownGroup {
  const char *text;
  int charge;
  int where;
};

/* Longer texts first, so that a trailing "HSO4" is read before "SO4". */
const KnownGroup KNOWN[] = {
    {"CH3COO", -1, BRACKET | TRAILING}, {"Cr2O7", -2, BRACKET | TRAILING},
    {"H2PO4", -1, BRACKET | TRAILING},  {"S2O3", -2, BRACKET | TRAILING},
    {"HPO4", -2, BRACKET | TRAILING},   {"HCO3", -1, BRACKET | TRAILING},
    {"HSO4", -1, BRACKET | TRAILING},   {"HSO3", -1, BRACKET | TRAILING},
    {"ClO4", -1, BRACKET | TRAILING},   {"ClO3", -1, BRACKET | TRAILING},
    {"ClO2", -1, BRACKET | TRAILING},   {"BrO3", -1, BRACKET | TRAILING},
    {"MnO4", -1, BRACKET | TRAILING},   {"CrO4", -2, BRACKET | TRAILING},
    {"C2O4", -2, BRACKET | TRAILING},   {"SiO3", -2, BRACKET | TRAILING},
    {"AsO4", -3, BRACKET | TRAILING},   {"SiO4", -4, BRACKET | TRAILING},   {"SO4", -2, BRACKET | TRAILING},
    {"SO3", -2, BRACKET | TRAILING},    {"NO3", -1, BRACKET | TRAILING},
    {"NO2", -1, BRACKET | TRAILING},    {"PO4", -3, BRACKET | TRAILING},
    {"CO3", -2, BRACKET | TRAILING},    {"IO3", -1, BRACKET | TRAILING},
    {"BO3", -3, BRACKET | TRAILING},    {"SCN", -1, BRACKET | TRAILING},
    {"ClO", -1, BRACKET | TRAILING},    {"CN", -1, BRACKET | TRAILING},
    {"OH", -1, BRACKET},                {"NH4", 1, BRACKET | LEADING},
    {"NH3", 0, BRACKET},                {"H2O", 0, BRACKET},
    {"CO", 0, BRACKET},
};

const KnownGroup *known_group(const char *text, size_t length, int where) {
  for (const KnownGroup &group : KNOWN) {
    if ((group.where & where) != 0 && std::strlen(group.text) == length &&
        std::strncmp(group.text, text, length) == 0)
      return &group;
  }
  return nullptr;
}

/* The number written at text[*at] (digits with at most one point), 1 when
   none; *at moves past it. */
Fraction number_at(const char *text, size_t *at) {
  size_t start = *at;
  while ((text[*at] >= '0' && text[*at] <= '9') || text[*at] == '.') ++*at;
  if (*at == start) return fraction_whole(1);
  char digits[32];
  size_t length = *at - start < sizeof digits - 1 ? *at - start : sizeof digits - 1;
  std::memcpy(digits, text + start, length);
  digits[length] = '\0';
  return fraction_from_double(std::strtod(digits, nullptr));
}

void add_found(FoundGroup *found, int *count, const KnownGroup *group, Fraction times) {
  if (*count >= MAX_FOUND_GROUPS) return;
  found[*count].text = group->text;
  found[*count].charge = group->charge;
  found[*count].count = times;
  ++*count;
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

int find_known_groups(const char *text, FoundGroup *found) {
  int count = 0;
  size_t length = std::strlen(text);
  /* the main part ends at the hydrate mark or the charge */
  size_t main_end = 0;
  while (main_end < length && text[main_end] != '*' && text[main_end] != '{') ++main_end;

  /* brackets: a round group inside a square one counts its multiplier too */
  size_t square_open = length, square_close = length, round_open = length, round_close = length;
  for (size_t i = 0; i < main_end; ++i) {
    if (text[i] == '[' && square_open == length) square_open = i;
    if (text[i] == ']' && square_close == length) square_close = i;
    if (text[i] == '(' && round_open == length) round_open = i;
    if (text[i] == ')' && round_close == length) round_close = i;
  }
  Fraction square_times = fraction_whole(1);
  if (square_open < square_close && square_close < main_end) {
    size_t after = square_close + 1;
    square_times = number_at(text, &after);
    const KnownGroup *group =
        known_group(text + square_open + 1, square_close - square_open - 1, BRACKET);
    if (group != nullptr) add_found(found, &count, group, square_times);
  }
  size_t last_close = square_close < main_end ? square_close : 0;
  bool any_close = square_close < main_end;
  if (round_open < round_close && round_close < main_end) {
    size_t after = round_close + 1;
    Fraction times = number_at(text, &after);
    bool inside = square_open < round_open && round_close < square_close;
    if (inside) times = fraction_mul(times, square_times);
    const KnownGroup *group =
        known_group(text + round_open + 1, round_close - round_open - 1, BRACKET);
    if (group != nullptr) add_found(found, &count, group, times);
    if (!any_close || round_close > last_close) last_close = round_close;
    any_close = true;
  }

  /* a leading NH4 followed by more of the formula */
  size_t leading_end = 0;
  if (main_end > 3 && std::strncmp(text, "NH4", 3) == 0 &&
      (is_upper(text[3]) || text[3] == '(' || text[3] == '[')) {
    add_found(found, &count, known_group("NH4", 3, LEADING), fraction_whole(1));
    leading_end = 3;
  }

  /* a trailing group after the last bracket and its multiplier */
  size_t tail = 0;
  if (any_close) {
    tail = last_close + 1;
    number_at(text, &tail);
  }
  if (tail < leading_end) tail = leading_end;
  for (const KnownGroup &group : KNOWN) {
    if ((group.where & TRAILING) == 0) continue;
    size_t size = std::strlen(group.text);
    if (main_end < tail + size) continue;
    size_t start = main_end - size;
    if (start == 0 || !is_upper(text[start])) continue;
    if (std::strncmp(text + start, group.text, size) == 0) {
      add_found(found, &count, &group, fraction_whole(1));
      break;
    }
  }

  /* the water of a hydrate: "*5H2O" */
  if (main_end < length && text[main_end] == '*') {
    size_t at = main_end + 1;
    Fraction times = number_at(text, &at);
    size_t end = at;
    while (end < length && text[end] != '{') ++end;
    if (end - at == 3 && std::strncmp(text + at, "H2O", 3) == 0)
      add_found(found, &count, known_group("H2O", 3, BRACKET), times);
  }
  return count;
}

void group_composition(const char *text, int charge, Composition *c) {
  std::memset(c, 0, sizeof *c);
  c->charge = fraction_whole(charge);
  size_t at = 0;
  while (text[at] != '\0') {
    char symbol[KMOLE_SYMBOL_SIZE] = {text[at], '\0', '\0'};
    ++at;
    if (text[at] >= 'a' && text[at] <= 'z') symbol[1] = text[at++];
    Fraction atoms = number_at(text, &at);
    int e = 0;
    while (e < c->count && std::strcmp(c->symbols[e], symbol) != 0) ++e;
    if (e == c->count) {
      std::memcpy(c->symbols[e], symbol, sizeof symbol);
      c->atoms[e] = fraction_whole(0);
      ++c->count;
    }
    c->atoms[e] = fraction_add(c->atoms[e], atoms);
  }
}

int composition_index(const Composition *c, const char *symbol) {
  for (int e = 0; e < c->count; ++e)
    if (std::strcmp(c->symbols[e], symbol) == 0) return e;
  return -1;
}
