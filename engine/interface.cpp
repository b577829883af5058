// SPDX-License-Identifier: MIT
/*
** interface.cpp - the calls of kmole.h: each checks what it was handed,
** then runs the engine's own function under its own name. A null pointer,
** a record too small for its size and status, or an argument out of its
** range comes back as KMOLE_MISUSE (negated where the call returns a
** length), and the engine past this file never sees one.
**
** Records are sized by their callers. A record the library fills is filled
** in place when it is at least this library's record, and otherwise in a
** whole record of its own, of which the caller's first `size` bytes are
** then copied: a program built against an older, shorter layout gets every
** field it knows and nothing past them. A record the library reads is read
** in place when whole, and otherwise from a copy whose fields the caller's
** layout lacks are 0.
*/
#include <cstddef>
#include <cstring>

#include "algebra/algebra.h"
#include "formats/formats.h"
#include "redox/redox.h"
#include "describe.h"

namespace {

/* The size that holds a record's size and status: what the library needs to
   say anything at all into it. */
template <class Record>
constexpr size_t least_size() {
  return offsetof(Record, status) + sizeof(Record::status);
}

template <class Record>
bool size_ok(const Record *record) {
  static_assert(offsetof(Record, size) == 0, "a record starts with its size");
  return record != nullptr && record->size >= least_size<Record>();
}

/* Runs fill over the caller's record `out` (sized) and returns its status. */
template <class Record, class Fill>
int fill_sized(Record *out, Fill fill) {
  const size_t size = out->size;
  if (size >= sizeof(Record)) {
    int status = fill(out);
    out->size = size;
    return status;
  }
  Record whole;
  int status = fill(&whole);
  whole.size = size;
  std::memcpy(static_cast<void *>(out), &whole, size);
  return status;
}

/* The caller's record `in` (sized) as this library's layout: itself when
   whole, else `copy` with what it lacks set to 0. */
template <class Record>
const Record *read_sized(const Record *in, Record *copy) {
  if (in->size >= sizeof(Record)) return in;
  std::memset(static_cast<void *>(copy), 0, sizeof *copy);
  std::memcpy(static_cast<void *>(copy), in, in->size);
  return copy;
}

/* Says misuse in a record that has room for its status, and returns it. */
template <class Record>
int misuse(Record *out) {
  if (size_ok(out)) out->status = KMOLE_MISUSE;
  return KMOLE_MISUSE;
}

/* A call's text output: none at all, or room to write into. */
bool text_ok(const char *text, size_t room) { return text != nullptr || room == 0; }

const char *const STATUS_TEXTS[KMOLE_STATUS_COUNT] = {
    "done",
    "the equation is answered with a message",
    "the text did not fit the room given",
    "misuse of the library: a null pointer, a record too small or an argument out of range",
    "the text is not one substance the engine reads whole",
    "the text holds characters the engine does not read",
    "the record holds no parse of every substance",
    "the record holds no balanced equation with whole coefficients",
    "the substance has no molar mass",
    "no element changes its oxidation state",
    "an oxidation state is not decided",
    "more than one answer, and the rules do not choose one",
    "the equation balances as typed: nothing was added",
    "no amounts of water and the medium's ion balance it",
    "the answer would pass the engine's limits",
    "the exact arithmetic left 64 bits",
};

}  // namespace

const char *kmole_version(void) { return KMOLE_VERSION_STRING; }
int kmole_version_number(void) { return KMOLE_VERSION_NUMBER; }

const char *kmole_status_text(int status) {
  if (status < 0 || status >= KMOLE_STATUS_COUNT) return "unknown status";
  return STATUS_TEXTS[status];
}

int kmole_balance_equation(const char *equation, char *result, size_t room) {
  if (equation == nullptr || result == nullptr) return KMOLE_MISUSE;
  return balance_equation(equation, result, room);
}

int kmole_describe(const char *equation, KmoleReaction *reaction) {
  if (equation == nullptr || !size_ok(reaction)) return misuse(reaction);
  return fill_sized(reaction, [&](KmoleReaction *r) { return describe_equation(equation, r); });
}

int kmole_answer(const char *equation, char *result, size_t room, KmoleAnswer *answer) {
  if (equation == nullptr || result == nullptr || !size_ok(answer)) return misuse(answer);
  return fill_sized(answer, [&](KmoleAnswer *a) { return answer_equation(equation, result, room, a); });
}

int kmole_molar_mass(const KmoleReaction *reaction, int substance, double *grams_per_mole,
                     int *kind) {
  double mass = 0.0;
  int made = KMOLE_MASS_NONE;
  int status = KMOLE_MISUSE;
  KmoleReaction copy;
  if (size_ok(reaction)) {
    const KmoleReaction *r = read_sized(reaction, &copy);
    if (substance >= 0 && substance < r->substance_count && substance < KMOLE_MAX_SUBSTANCES)
      status = molar_mass(r, substance, &mass, &made);
  }
  if (grams_per_mole != nullptr) *grams_per_mole = mass;
  if (kind != nullptr) *kind = made;
  return status;
}

int kmole_formula_mass(const char *formula, double *grams_per_mole, int *kind) {
  double mass = 0.0;
  int made = KMOLE_MASS_NONE;
  int status = formula == nullptr ? KMOLE_MISUSE : formula_mass(formula, &mass, &made);
  if (grams_per_mole != nullptr) *grams_per_mole = mass;
  if (kind != nullptr) *kind = made;
  return status;
}

int kmole_oxidation_states(const char *formula, KmoleStates *states) {
  if (formula == nullptr || !size_ok(states)) return misuse(states);
  return fill_sized(states, [&](KmoleStates *s) { return oxidation_states(formula, s); });
}

int kmole_electron_balance(const KmoleReaction *reaction, KmoleElectrons *electrons) {
  if (!size_ok(reaction) || !size_ok(electrons)) return misuse(electrons);
  KmoleReaction copy;
  const KmoleReaction *r = read_sized(reaction, &copy);
  return fill_sized(electrons, [&](KmoleElectrons *e) { return electron_balance(r, e); });
}

int kmole_complete(const char *equation, int medium, KmoleCompletion *completion) {
  if (equation == nullptr || !size_ok(completion) ||
      (medium != KMOLE_MEDIUM_ACID && medium != KMOLE_MEDIUM_BASE))
    return misuse(completion);
  return fill_sized(completion,
                    [&](KmoleCompletion *c) { return complete_equation(equation, medium, c); });
}

int kmole_describe_completion(const KmoleCompletion *completion, KmoleReaction *reaction) {
  if (!size_ok(completion) || !size_ok(reaction)) return misuse(reaction);
  KmoleCompletion copy;
  const KmoleCompletion *c = read_sized(completion, &copy);
  return fill_sized(reaction, [&](KmoleReaction *r) { return describe_completion(c, r); });
}

int kmole_work(const KmoleReaction *reaction, KmoleWork *work) {
  if (!size_ok(reaction) || !size_ok(work)) return misuse(work);
  KmoleReaction copy;
  const KmoleReaction *r = read_sized(reaction, &copy);
  return fill_sized(work, [&](KmoleWork *w) { return algebraic_work(r, w); });
}

int kmole_check(const KmoleReaction *reaction, const int64_t *coefficients, double (*sums)[2]) {
  if (!size_ok(reaction) || coefficients == nullptr || sums == nullptr) return KMOLE_MISUSE;
  KmoleReaction copy;
  return check_coefficients(read_sized(reaction, &copy), coefficients, sums);
}

int kmole_write_equation(const KmoleReaction *reaction, const int64_t *coefficients, char *text,
                         size_t room) {
  if (text != nullptr && room > 0) text[0] = '\0';
  if (!size_ok(reaction) || coefficients == nullptr || !text_ok(text, room)) return -KMOLE_MISUSE;
  KmoleReaction copy;
  return write_equation(read_sized(reaction, &copy), coefficients, text, room);
}

int kmole_latex(const KmoleReaction *reaction, char *text, size_t room) {
  if (text != nullptr && room > 0) text[0] = '\0';
  if (!size_ok(reaction) || !text_ok(text, room)) return -KMOLE_MISUSE;
  KmoleReaction copy;
  return write_latex(read_sized(reaction, &copy), text, room);
}

int kmole_formula_text(const char *formula, char *text, size_t room) {
  if (text != nullptr && room > 0) text[0] = '\0';
  if (formula == nullptr || !text_ok(text, room)) return -KMOLE_MISUSE;
  return write_formula_text(formula, text, room);
}
