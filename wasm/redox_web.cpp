// SPDX-License-Identifier: MIT
/*
** redox_web.cpp - the library's redox calls and its algebraic method for
** the page: oxidation states, the electron balance, completion in solution
** and the work shown step by step, each record written out
** as one JSON object into a static buffer that the page parses. Fractions
** are written as text, "8/3" or "-2", so that no value passes through a
** JavaScript number on its way. Nothing is allocated, and every write is
** bounded by the buffer: a record that would not fit gives {"status":-1}.
*/
#include <emscripten.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "balance.h"
#include "kmole.h"

extern "C" char *kmole_equation_buffer(void);
extern "C" const KmoleReaction *kmole_described_record(void);

namespace {

char json[32768];

struct Writer {
  size_t length;
  bool full;
};

void put(Writer *w, const char *format, ...) {
  if (w->full) return;
  va_list args;
  va_start(args, format);
  int n = vsnprintf(json + w->length, sizeof json - w->length, format, args);
  va_end(args);
  if (n < 0 || (size_t)n >= sizeof json - w->length) {
    w->full = true;
    return;
  }
  w->length += (size_t)n;
}

/* A JSON string: quotes, backslashes and control characters escaped; the
   bytes from 0x80 up, the UTF-8 of the engine's Russian texts, as they
   are (the page decodes the whole text as UTF-8 before parsing it). */
void put_text(Writer *w, const char *text) {
  put(w, "\"");
  for (const unsigned char *c = (const unsigned char *)text; *c != '\0'; ++c) {
    if (*c == '"' || *c == '\\') put(w, "\\%c", *c);
    else if (*c < 0x20 || *c == 0x7F) put(w, "\\u%04x", *c);
    else put(w, "%c", *c);
  }
  put(w, "\"");
}

/* A number, or null for one JSON cannot hold (infinite, NaN). */
void put_number(Writer *w, double x) {
  if (x - x == 0) put(w, "%.17g", x);
  else put(w, "null");
}

void put_fraction(Writer *w, KmoleFraction f) {
  if (f.denominator == 1) put(w, "\"%lld\"", (long long)f.numerator);
  else put(w, "\"%lld/%lld\"", (long long)f.numerator, (long long)f.denominator);
}

/* `count` coefficient vectors of `length` each, as arrays of texts. */
void put_vectors(Writer *w, const int64_t (*vectors)[KMOLE_MAX_SUBSTANCES], int count, int length) {
  put(w, "[");
  for (int v = 0; v < count; ++v) {
    put(w, "%s[", v > 0 ? "," : "");
    for (int s = 0; s < length; ++s) put(w, "%s\"%lld\"", s > 0 ? "," : "", (long long)vectors[v][s]);
    put(w, "]");
  }
  put(w, "]");
}

const char *finish(Writer *w) {
  if (w->full) snprintf(json, sizeof json, "{\"status\":-1}");
  return json;
}

/* The states of `formula`; with `masses`, also its molar mass and for each
   element its atomic weight. */
const char *states_json(const char *formula, bool masses) {
  static KmoleStates states;
  Writer w = {0, false};
  kmole_oxidation_states(formula, sized(&states));
  put(&w, "{\"status\":%d,\"charge\":%d,", states.status, (int)states.charge);
  if (masses && states.status == KMOLE_OK) {
    double mass = 0;
    int kind = KMOLE_MASS_NONE;
    kmole_formula_mass(formula, &mass, &kind);
    put(&w, "\"massKind\":%d,\"molarMass\":%.17g,", kind, mass);
  }
  put(&w, "\"elements\":[");
  for (int e = 0; e < states.element_count; ++e) {
    const KmoleElementState &row = states.elements[e];
    put(&w, "%s{\"symbol\":", e > 0 ? "," : "");
    put_text(&w, row.symbol);
    put(&w, ",\"count\":");
    put_fraction(&w, row.count);
    put(&w, ",\"decided\":%d,\"state\":", row.decided);
    put_fraction(&w, row.state);
    put(&w, ",\"rule\":%d,\"ion\":", row.rule);
    put_text(&w, row.ion);
    if (masses) {
      int from_mass_number = 0;
      double weight = kmole_atomic_weight(row.symbol, &from_mass_number);
      put(&w, ",\"weight\":%.17g,\"fromMassNumber\":%d", weight, from_mass_number);
    }
    put(&w, ",\"mixed\":%d,\"parts\":[", row.mixed);
    for (int p = 0; p < row.part_count; ++p) {
      put(&w, "%s{\"state\":", p > 0 ? "," : "");
      put_fraction(&w, row.parts[p].state);
      put(&w, ",\"count\":");
      put_fraction(&w, row.parts[p].count);
      put(&w, ",\"group\":");
      put_text(&w, row.parts[p].group);
      put(&w, "}");
    }
    put(&w, "]}");
  }
  put(&w, "]}");
  return finish(&w);
}

/* The equation buffer completed in `medium` and described with the
   completion's answer (kmole_describe_completion): a record of its own, the
   same for every call that reads a completion. */
const KmoleReaction *described_completion(int medium) {
  static KmoleCompletion completion;
  static KmoleReaction completed;
  kmole_complete(kmole_equation_buffer(), medium, sized(&completion));
  kmole_describe_completion(&completion, sized(&completed));
  return &completed;
}

/* The electron balance of `reaction`: its rows, sums and substances. */
const char *electrons_json(const KmoleReaction *reaction) {
  static KmoleElectrons electrons;
  Writer w = {0, false};
  kmole_electron_balance(reaction, sized(&electrons));
  put(&w, "{\"status\":%d,\"rows\":[", electrons.status);
  for (int i = 0; i < electrons.row_count; ++i) {
    const KmoleElectronRow &row = electrons.rows[i];
    put(&w, "%s{\"symbol\":", i > 0 ? "," : "");
    put_text(&w, row.symbol);
    put(&w, ",\"from\":");
    put_fraction(&w, row.from);
    put(&w, ",\"to\":");
    put_fraction(&w, row.to);
    put(&w, ",\"atoms\":");
    put_fraction(&w, row.atoms);
    put(&w, ",\"electrons\":");
    put_fraction(&w, row.electrons);
    put(&w, ",\"net\":%d}", row.net);
  }
  put(&w, "],\"gained\":");
  put_fraction(&w, electrons.gained);
  put(&w, ",\"lost\":");
  put_fraction(&w, electrons.lost);
  put(&w, ",\"free\":");
  put_fraction(&w, electrons.free_electrons);
  put(&w, ",\"balanced\":%d,\"oxidant\":[", electrons.balanced);
  for (int s = 0; s < reaction->substance_count; ++s)
    put(&w, "%s%d", s > 0 ? "," : "", electrons.oxidant[s]);
  put(&w, "],\"reductant\":[");
  for (int s = 0; s < reaction->substance_count; ++s)
    put(&w, "%s%d", s > 0 ? "," : "", electrons.reductant[s]);
  put(&w, "],\"undecidedSymbol\":");
  put_text(&w, electrons.undecided_symbol);
  put(&w, ",\"undecidedSubstance\":%d}", electrons.undecided_substance);
  return finish(&w);
}

/* A reaction record whole: what the npm package's calls read. */
const char *reaction_json(const KmoleReaction *r) {
  Writer w = {0, false};
  put(&w, "{\"status\":%d,\"message\":%d,\"symbol\":", r->status, r->message);
  put_text(&w, r->message_symbol);
  put(&w, ",\"result\":");
  put_text(&w, r->result);
  put(&w, ",\"parsed\":%d,\"scaling\":%d,\"multiplier\":%d,\"typedLeft\":%d,\"skipped\":%d,"
      "\"firstSkipped\":%d,\"negative\":%d,\"elements\":[", r->parsed, r->scaling, r->multiplier,
      r->typed_left, r->skipped, r->first_skipped, r->negative);
  for (int e = 0; e < r->element_count; ++e) {
    put(&w, "%s", e > 0 ? "," : "");
    put_text(&w, r->elements[e]);
  }
  /* the check, each element's row then the charge's: [left, right] */
  put(&w, "],\"sums\":[");
  for (int row = 0; r->parsed && row <= r->element_count; ++row) {
    put(&w, "%s[", row > 0 ? "," : "");
    put_number(&w, r->sums[row][0]);
    put(&w, ",");
    put_number(&w, r->sums[row][1]);
    put(&w, "]");
  }
  put(&w, "],\"substances\":[");
  for (int s = 0; s < r->substance_count; ++s) {
    const KmoleSubstance *x = &r->substances[s];
    double mass = 0;
    int kind = KMOLE_MASS_NONE;
    kmole_molar_mass(r, s, &mass, &kind);
    put(&w, "%s{\"text\":", s > 0 ? "," : "");
    put_text(&w, x->text);
    put(&w, ",\"side\":%d,\"written\":%d,\"coefficient\":", x->side, x->coefficient_written);
    put_number(&w, x->coefficient);
    put(&w, ",\"charge\":%d,\"molarMass\":", (int)x->charge);
    put_number(&w, mass);
    put(&w, ",\"massKind\":%d,\"amounts\":[", kind);
    for (int e = 0; r->parsed && e < r->element_count; ++e) {
      put(&w, "%s", e > 0 ? "," : "");
      put_number(&w, x->amount[e]);
    }
    put(&w, "]}");
  }
  put(&w, "]}");
  return finish(&w);
}

}  // namespace

extern "C" {

/* The states of the formula in the equation buffer (the page's field when
   it holds no "="). */
EMSCRIPTEN_KEEPALIVE const char *kmole_states_json(void) {
  return states_json(kmole_equation_buffer(), false);
}

/* The states of the formula in the equation buffer with its molar mass
   ("massKind", KmoleMass, and "molarMass" in g/mol) and each element's
   atomic weight ("weight", "fromMassNumber"): the page's card of a
   compound typed alone. */
EMSCRIPTEN_KEEPALIVE const char *kmole_compound_json(void) {
  return states_json(kmole_equation_buffer(), true);
}

/* The states of substance s of the reaction last described. */
EMSCRIPTEN_KEEPALIVE const char *kmole_described_states_json(int s) {
  const KmoleReaction *reaction = kmole_described_record();
  if (s < 0 || s >= reaction->substance_count) return states_json("", false);
  return states_json(reaction->substances[s].text, false);
}

/* The electron balance of the reaction last described. */
EMSCRIPTEN_KEEPALIVE const char *kmole_electrons_json(void) {
  return electrons_json(kmole_described_record());
}

/* The electron balance of the equation buffer completed in `medium`, with
   the answer the completion gives (the couples' where they chose it). */
EMSCRIPTEN_KEEPALIVE const char *kmole_completion_electrons_json(int medium) {
  const KmoleReaction &completed = *described_completion(medium);
  return electrons_json(&completed);
}


/* The algebraic method over the reaction last described: the equations,
   the values or the family, and each basis balance and the simplest one
   written as the engine writes a balance. */
EMSCRIPTEN_KEEPALIVE const char *kmole_work_json(void) {
  static KmoleWork work;
  static char text[KMOLE_RESULT_SIZE];
  const KmoleReaction *reaction = kmole_described_record();
  Writer w = {0, false};
  kmole_work(reaction, sized(&work));
  put(&w, "{\"status\":%d,\"substances\":%d,\"typedLeft\":%d,\"rows\":[", work.status,
      work.substance_count, work.typed_left);
  for (int row = 0; row < work.row_count; ++row) {
    put(&w, "%s{\"symbol\":", row > 0 ? "," : "");
    put_text(&w, work.row_symbol[row]);
    put(&w, ",\"amounts\":[");
    for (int s = 0; s < work.substance_count; ++s) {
      if (s > 0) put(&w, ",");
      put_fraction(&w, work.amount[row][s]);
    }
    put(&w, "]}");
  }
  put(&w, "],\"rank\":%d,\"dimension\":%d,\"forcingRow\":%d,\"fixed\":%d,\"freeLetter\":%d,",
      work.rank, work.dimension, work.forcing_row, work.fixed, work.free_letter);
  put(&w, "\"inFree\":[");
  for (int s = 0; s < work.substance_count; ++s) {
    if (s > 0) put(&w, ",");
    put_fraction(&w, work.in_free[s]);
  }
  put(&w, "],\"values\":[");
  for (int s = 0; s < work.substance_count; ++s) {
    if (s > 0) put(&w, ",");
    put_fraction(&w, work.value[s]);
  }
  put(&w, "],\"multiplier\":\"%lld\",\"whole\":[", (long long)work.multiplier);
  for (int s = 0; s < work.substance_count; ++s)
    put(&w, "%s\"%lld\"", s > 0 ? "," : "", (long long)work.whole[s]);
  put(&w, "],\"basis\":[");
  for (int b = 0; b < work.basis_count; ++b) {
    kmole_write_equation(reaction, work.basis[b], text, sizeof text);
    put(&w, "%s", b > 0 ? "," : "");
    put_text(&w, text);
  }
  put(&w, "],\"elementary\":[");
  for (int k = 0; k < work.elementary_count; ++k) {
    kmole_write_equation(reaction, work.elementary[k], text, sizeof text);
    put(&w, "%s", k > 0 ? "," : "");
    put_text(&w, text);
  }
  put(&w, "],\"elementaryComplete\":%d,\"basisCoefficients\":", work.elementary_complete);
  put_vectors(&w, work.basis, work.basis_count, work.substance_count);
  put(&w, ",\"elementaryCoefficients\":");
  put_vectors(&w, work.elementary, work.elementary_count, work.substance_count);
  put(&w, ",\"simplestKind\":%d,\"simplestBound\":%d,\"simplest\":", work.simplest_kind,
      work.simplest_bound);
  text[0] = '\0';
  if (work.simplest_kind == KMOLE_SIMPLEST_BY_COUPLES ||
      work.simplest_kind == KMOLE_SIMPLEST_LEAST_SUM)
    kmole_write_equation(reaction, work.simplest, text, sizeof text);
  put_text(&w, text);
  put(&w, ",\"simplestCoefficients\":[");
  for (int s = 0; s < work.substance_count; ++s)
    put(&w, "%s\"%lld\"", s > 0 ? "," : "", (long long)work.simplest[s]);
  put(&w, "]}");
  return finish(&w);
}

/* The reaction last described, whole. */
EMSCRIPTEN_KEEPALIVE const char *kmole_described_json(void) {
  return reaction_json(kmole_described_record());
}

/* The equation buffer completed in `medium`, described with the
   completion's answer (kmole_describe_completion). */
EMSCRIPTEN_KEEPALIVE const char *kmole_completion_described_json(int medium) {
  const KmoleReaction &completed = *described_completion(medium);
  return reaction_json(&completed);
}

/* The balanced equation last described for LaTeX's mhchem, "" without one. */
EMSCRIPTEN_KEEPALIVE const char *kmole_latex_text(void) {
  static char text[2 * KMOLE_RESULT_SIZE];
  if (kmole_latex(kmole_described_record(), text, sizeof text) < 0) text[0] = '\0';
  return text;
}

/* The equation buffer completed in `medium`, its answer (the couples' where
   they chose it) for LaTeX's mhchem; "" without one. */
EMSCRIPTEN_KEEPALIVE const char *kmole_completion_latex_text(int medium) {
  static char text[2 * KMOLE_RESULT_SIZE];
  const KmoleReaction &completed = *described_completion(medium);
  if (kmole_latex(&completed, text, sizeof text) < 0) text[0] = '\0';
  return text;
}

/* The equation buffer completed in `medium` (KmoleMedium). */
EMSCRIPTEN_KEEPALIVE const char *kmole_complete_json(int medium) {
  static KmoleCompletion completion;
  Writer w = {0, false};
  kmole_complete(kmole_equation_buffer(), medium, sized(&completion));
  put(&w, "{\"status\":%d,\"message\":%d,\"text\":", completion.status, completion.message);
  put_text(&w, completion.text);
  put(&w, ",\"balanced\":");
  put_text(&w, completion.balanced);
  put(&w, ",\"waterSide\":%d,\"ionSide\":%d,\"waterTyped\":%d,\"ionTyped\":%d,\"byCouples\":%d",
      completion.water_side, completion.ion_side, completion.water_typed, completion.ion_typed,
      completion.by_couples);
  put(&w, ",\"coefficients\":[");
  for (int s = 0; completion.status == KMOLE_OK && s < completion.substance_count; ++s)
    put(&w, "%s\"%lld\"", s > 0 ? "," : "", (long long)completion.coefficients[s]);
  put(&w, "]}");
  return finish(&w);
}

}
