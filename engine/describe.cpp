// SPDX-License-Identifier: MIT
/*
** describe.cpp - the record of kmole_describe, filled from what the stages
** of one call found: the substances, their charges and element amounts, the
** coefficients as printed and the multiplier.
*/
#include <cstring>

#include "describe.h"
#include "numbers.h"

void describe_message(KmoleReaction *described, MessageId id, const char *symbol) {
  described->message = id;
  if (id == MSG_ELEMENT_UNBALANCEABLE && symbol != nullptr) {
    described->message_symbol[0] = symbol[0];
    described->message_symbol[1] = symbol[1] == ' ' ? '\0' : symbol[1];
    described->message_symbol[2] = '\0';
  }
}

void describe_substances(KmoleReaction *described, const Substance *list, int count,
                         int left_count) {
  described->substance_count = count;
  described->typed_left = left_count;
  for (int s = 0; s < count; ++s) {
    /* a stored text always fits: at most MAX_SUBSTANCE_CHARS and a terminator */
    std::memcpy(described->substances[s].text, list[s].text, sizeof list[s].text);
  }
}

void describe_amounts(KmoleReaction *described, const Substance *list, int count,
                      const ElementTable *elements, const CompositionMatrix *matrix) {
  described->parsed = 1;
  described->element_count = elements->count;
  for (int e = 0; e < elements->count; ++e) {
    char *symbol = described->elements[e];
    symbol[0] = elements->symbols[2 * e];
    symbol[1] = elements->symbols[2 * e + 1] == ' ' ? '\0' : elements->symbols[2 * e + 1];
    symbol[2] = '\0';
  }
  for (int s = 0; s < count; ++s) {
    KmoleSubstance *substance = &described->substances[s];
    substance->charge = list[s].charge;
    if (list[s].charge != 0) ++described->charged;
    for (int e = 0; e < elements->count; ++e) substance->amount[e] = matrix->entry[e][s];
  }
}

void describe_coefficients(KmoleReaction *described, const double *coefficients, int count,
                           int multiplier) {
  described->scaling = multiplier > 0 ? KMOLE_SCALING_WHOLE : KMOLE_SCALING_ROUNDED;
  described->multiplier = multiplier;
  for (int s = 0; s < count; ++s) {
    KmoleSubstance *substance = &described->substances[s];
    double value = coefficients[s];
    substance->value = value;
    /* as write_balanced_equation decides: the side by the sign, the number
       written unless within the tolerance of 1, and printed rounded */
    double magnitude = value > 0 ? value : -value;
    if (value > 0 || value < 0) {
      substance->side = value > 0 ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT;
      substance->coefficient_written = coefficient_is_written(magnitude) ? 1 : 0;
      substance->coefficient = substance->coefficient_written ? round_half_away(magnitude) : 1.0;
    }
  }
}

/* Adds `coefficient` times substance s's amounts and charge to side
   `side` (0 left, 1 right) of sums. */
static void add_substance(const KmoleReaction *r, int s, double coefficient, int side,
                          double (*sums)[2]) {
  const KmoleSubstance &substance = r->substances[s];
  for (int e = 0; e < r->element_count; ++e) sums[e][side] += coefficient * substance.amount[e];
  sums[r->element_count][side] += coefficient * (double)substance.charge;
}

void describe_sums(KmoleReaction *described) {
  std::memset(described->sums, 0, sizeof described->sums);
  if (described->status != KMOLE_OK || !described->parsed) return;
  for (int s = 0; s < described->substance_count; ++s) {
    const KmoleSubstance &substance = described->substances[s];
    if (substance.side != KMOLE_SIDE_LEFT && substance.side != KMOLE_SIDE_RIGHT) continue;
    add_substance(described, s, substance.coefficient, substance.side == KMOLE_SIDE_LEFT ? 0 : 1,
                  described->sums);
  }
}

int check_coefficients(const KmoleReaction *reaction, const int64_t *coefficients,
                       double (*sums)[2]) {
  std::memset(sums, 0, sizeof(double[2]) * (KMOLE_MAX_ELEMENTS + 1));
  if (!reaction->parsed || reaction->substance_count < 2 ||
      reaction->message == KMOLE_MSG_TOO_MANY_ELEMENTS)
    return KMOLE_NOT_PARSED;
  for (int s = 0; s < reaction->substance_count; ++s)
    add_substance(reaction, s, (double)coefficients[s], s < reaction->typed_left ? 0 : 1, sums);
  return KMOLE_OK;
}
