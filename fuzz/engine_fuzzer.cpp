// SPDX-License-Identifier: MIT
/*
** engine_fuzzer.cpp - libFuzzer target for balance_equation.
**
** The input up to its first NUL byte is the equation; the bytes after the NUL,
** two at a time, choose further rooms to try, so the fuzzer explores small
** rooms as well as texts. For every input:
**   - the call with the full room BALANCE_RESULT_SIZE returns 0 or 1, leaves
**     the equation and the guard bytes around both buffers untouched and a
**     terminator inside the room, and its answer passes check_engine_result;
**   - a second call on fresh exact-size heap copies gives the same bytes;
**   - kmole_describe, into a record of exact size on the heap, returns the
**     same status and result text, and a message id whose text it is;
**   - the bytes it reports as passed over are counted among those of the
**     text other than blanks, the first of them is one of those, and a
**     text read whole holds no byte from 0x80 up and no control character;
**   - kmole_molar_mass of every substance (and one index either side) is
**     none with 0 written, or a positive finite mass of one of its two kinds;
**   - the redox calls and kmole_work on the same text stay in their ranges, and a completion
**     in either medium is read back whole by the engine and conserves;
**   - rooms 0, 1, the result's length, the length plus one and the chosen
**     rooms either hold the whole result (room > length) or give
**     BALANCE_NO_ROOM with an empty text, never writing past the room.
** Any breach prints the reason and aborts, which libFuzzer reports as a crash.
*/
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "balance.h"
#include "result_checker.h"

static const size_t GUARD = 64;           /* guard bytes on each side of a buffer */
static const unsigned char FILL = 0xA5;   /* guards and unwritten room hold this */
static const int MAX_CHOSEN_ROOMS = 4;    /* rooms chosen by the bytes after the NUL */

static const uint8_t *current_input;
static size_t current_size;

[[noreturn]] static void breach(const char *what) {
  std::fprintf(stderr, "engine_fuzzer: %s\ninput (%zu bytes):", what, current_size);
  for (size_t i = 0; i < current_size; ++i) std::fprintf(stderr, " %02x", current_input[i]);
  std::fprintf(stderr, "\n");
  std::abort();
}

/* The redox calls on what the engine read: states with positive
   denominators, an electron table within its rows, and a completion that
   fits the front ends' limit and conserves every element and the charge
   when the engine reads it back. */
static void check_redox(const KmoleReaction *described, const char *equation) {
  static KmoleStates states;
  for (int s = 0; s < described->substance_count; ++s) {
    if (kmole_oxidation_states(described->substances[s].text, sized(&states)) == KMOLE_OK) {
      if (states.element_count < 0 || states.element_count > KMOLE_MAX_ELEMENTS)
        breach("kmole_oxidation_states counts out of range");
      for (int e = 0; e < states.element_count; ++e) {
        const KmoleElementState &row = states.elements[e];
        if (row.state.denominator <= 0 || row.count.denominator <= 0)
          breach("kmole_oxidation_states gave a fraction without a denominator");
        if (row.part_count < 0 || row.part_count > KMOLE_MAX_STATE_PARTS)
          breach("kmole_oxidation_states parts out of range");
        for (int p = 0; p < row.part_count; ++p)
          if (row.parts[p].state.denominator <= 0 || row.parts[p].count.denominator <= 0 ||
              std::memchr(row.parts[p].group, '\0', KMOLE_GROUP_SIZE) == nullptr)
            breach("kmole_oxidation_states gave a part without a denominator or an end");
      }
    }
    /* one formula's mass and text, written only within their room */
    double mass = -1;
    int kind = -1;
    if (kmole_formula_mass(described->substances[s].text, &mass, &kind) != KMOLE_OK &&
        (mass != 0 || kind != KMOLE_MASS_NONE))
      breach("kmole_formula_mass wrote a mass for none");
    char shown[KMOLE_FORMULA_TEXT_SIZE];
    int length = kmole_formula_text(described->substances[s].text, shown, sizeof shown);
    if (length >= (int)sizeof shown || (length >= 0 && std::strlen(shown) != (size_t)length))
      breach("kmole_formula_text's length is not its text's");
  }
  if (described->status == KMOLE_MESSAGE) {
    char text[256];
    for (int language = KMOLE_LANGUAGE_RUSSIAN; language <= KMOLE_LANGUAGE_ENGLISH; ++language) {
      int length = kmole_format_message((KmoleMessage)described->message, described->message_symbol,
                                        language, text, sizeof text);
      if (length < 0 || length >= (int)sizeof text || std::strlen(text) != (size_t)length)
        breach("kmole_format_message out of range");
      if (language == KMOLE_LANGUAGE_RUSSIAN && std::strcmp(text, described->result) != 0)
        breach("kmole_format_message is not the engine's answer");
    }
  }
  static KmoleElectrons electrons;
  int status = kmole_electron_balance(described, sized(&electrons));
  bool known = status == KMOLE_OK || status == KMOLE_NO_CHANGE || status == KMOLE_UNDECIDED ||
               status == KMOLE_NOT_BALANCED || status == KMOLE_AMBIGUOUS;
  if (!known || electrons.status != status || electrons.row_count < 0 || electrons.row_count > KMOLE_MAX_ELECTRON_ROWS)
    breach("kmole_electron_balance out of range");
  /* the check of the answer's own coefficients, each on the side written
     (a coefficient on the other side counted there as negative), is the
     record's: both sides equal where the record's are */
  if (described->status == KMOLE_OK && described->scaling == KMOLE_SCALING_WHOLE) {
    int64_t coefficients[KMOLE_MAX_SUBSTANCES];
    bool whole = true;
    for (int s = 0; s < described->substance_count; ++s) {
      double c = described->substances[s].coefficient;
      if (!(c <= 1e15)) whole = false;
      bool moved = described->substances[s].side != KMOLE_SIDE_NONE &&
                   (described->substances[s].side == KMOLE_SIDE_LEFT) != (s < described->typed_left);
      coefficients[s] = whole ? (int64_t)(moved ? -c : c) : 0;
    }
    double sums[KMOLE_MAX_ELEMENTS + 1][2];
    if (whole && kmole_check(described, coefficients, sums) != KMOLE_OK) breach("kmole_check refused a balance");
    for (int row = 0; whole && row <= described->element_count; ++row) {
      double left = described->sums[row][0], right = described->sums[row][1];
      if (left == right && std::fabs(sums[row][0] - sums[row][1]) > 1e-6 * (std::fabs(sums[row][0]) + 1))
        breach("kmole_check's sides differ where the record's agree");
    }
  }
  static KmoleWork work;
  status = kmole_work(described, sized(&work));
  if (status == KMOLE_OK) {
    if (work.dimension != work.substance_count - work.rank || work.row_count > KMOLE_MAX_ROWS ||
        work.basis_count > KMOLE_MAX_SUBSTANCES)
      breach("kmole_work counts out of range");
    static char text[KMOLE_RESULT_SIZE];
    for (int b = 0; b < work.basis_count; ++b) {
      int length = kmole_write_equation(described, work.basis[b], text, sizeof text);
      /* the length it needs: written only when it fits, and then whole */
      if (length >= (int)sizeof text && text[0] != '\0')
        breach("kmole_write_equation wrote a text that does not fit");
      if (length >= 0 && length < (int)sizeof text && std::strlen(text) != (size_t)length)
        breach("kmole_write_equation's length is not its text's");
    }
  }
  static KmoleCompletion completion;
  static KmoleReaction completed;
  for (int medium = KMOLE_MEDIUM_ACID; medium <= KMOLE_MEDIUM_BASE; ++medium) {
    status = kmole_complete(equation, medium, sized(&completion));
    if (status != KMOLE_OK && status != KMOLE_NOTHING_ADDED) continue;
    if (std::strlen(completion.text) > KMOLE_MAX_EQUATION_CHARS)
      breach("kmole_complete wrote a text longer than the front ends pass");
    kmole_describe(completion.text, sized(&completed));
    if (!completed.parsed || completed.substance_count != completion.substance_count)
      breach("kmole_complete wrote a text the engine does not read back");
    for (int row = 0; row <= completed.element_count; ++row) {
      double sum = 0, size = 0;
      for (int s = 0; s < completed.substance_count; ++s) {
        const KmoleSubstance &substance = completed.substances[s];
        double amount = row < completed.element_count ? substance.amount[row] : substance.charge;
        double term = (double)completion.coefficients[s] * amount;
        sum += s < completed.typed_left ? term : -term;
        size += std::fabs(term);
      }
      if (std::fabs(sum) > 1e-9 * (size > 1 ? size : 1))
        breach("kmole_complete gave an answer that does not conserve");
    }
  }
}

/* A heap block of `size` usable bytes with FILL guards before and after. */
struct Guarded {
  unsigned char *block;
  size_t size;
  char *data() { return (char *)block + GUARD; }
};

static Guarded guarded(size_t size) {
  Guarded g = {(unsigned char *)std::malloc(size + 2 * GUARD), size};
  if (!g.block) std::abort();
  std::memset(g.block, FILL, size + 2 * GUARD);
  return g;
}

static void check_guards(const Guarded &g, const char *what) {
  for (size_t i = 0; i < GUARD; ++i)
    if (g.block[i] != FILL || g.block[GUARD + g.size + i] != FILL) breach(what);
}

/* Calls the engine with `room` bytes and checks what any room must give. */
static int call_with_room(const char *equation, size_t room, Guarded *result) {
  *result = guarded(room);
  int status = balance_equation(equation, result->data(), room);
  check_guards(*result, "a write outside the result room");
  if (room > 0 && std::memchr(result->data(), '\0', room) == nullptr)
    breach("the result is not terminated inside its room");
  if (room == 0 && status != BALANCE_NO_ROOM) breach("room 0 did not give BALANCE_NO_ROOM");
  return status;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  current_input = data;
  current_size = size;
  size_t length = strnlen((const char *)data, size);

  /* the equation, guarded, and a copy to see that it is never written */
  Guarded equation = guarded(length + 1);
  std::memcpy(equation.data(), data, length);
  equation.data()[length] = '\0';

  Guarded full;
  int status = call_with_room(equation.data(), BALANCE_RESULT_SIZE, &full);
  check_guards(equation, "a write around the equation");
  if (std::memcmp(equation.data(), data, length) != 0 || equation.data()[length] != '\0')
    breach("the equation was written into");
  if (status != BALANCE_OK && status != BALANCE_MESSAGE)
    breach("the full room did not give status 0 or 1");
  const char *text = full.data();
  size_t text_length = std::strlen(text);

  char why[1024];
  if (!check_engine_result(equation.data(), status, text, why, sizeof why)) breach(why);

  /* the same input again, on exact-size copies for AddressSanitizer */
  char *exact_equation = (char *)std::malloc(length + 1);
  char *exact_result = (char *)std::malloc(BALANCE_RESULT_SIZE);
  std::memcpy(exact_equation, data, length);
  exact_equation[length] = '\0';
  std::memset(exact_result, FILL, BALANCE_RESULT_SIZE);
  int again = balance_equation(exact_equation, exact_result, BALANCE_RESULT_SIZE);
  if (again != status || std::memcmp(exact_result, text, BALANCE_RESULT_SIZE) != 0)
    breach("the same input gave different bytes");
  KmoleReaction *described = (KmoleReaction *)std::malloc(sizeof(KmoleReaction));
  if (!described) std::abort();
  if (kmole_describe(exact_equation, sized(described)) != status || described->status != status ||
      std::strcmp(described->result, text) != 0)
    breach("kmole_describe gave another answer");
  static KmoleAnswer answer;
  static char answered[KMOLE_RESULT_SIZE];
  if (kmole_answer(exact_equation, answered, sizeof answered, sized(&answer)) != status ||
      std::strcmp(answered, text) != 0 || answer.message != described->message ||
      answer.scaling != described->scaling || answer.multiplier != described->multiplier ||
      answer.skipped != described->skipped || answer.first_skipped != described->first_skipped ||
      std::strcmp(answer.message_symbol, described->message_symbol) != 0)
    breach("kmole_answer says other than kmole_describe");
  if ((status == BALANCE_OK) != (described->message == -1))
    breach("kmole_describe gave a message id with a balance, or none with a message");
  if (status == BALANCE_MESSAGE) {
    if (described->message < 0 || described->message >= MESSAGE_COUNT)
      breach("kmole_describe gave no message of the catalogue");
    /* the text up to the element's placeholder, or all of it */
    const char *catalogue = message_text((MessageId)described->message);
    const char *placeholder = std::strstr(catalogue, "%c%c");
    size_t same = placeholder ? (size_t)(placeholder - catalogue) : std::strlen(catalogue) + 1;
    if (std::strncmp(catalogue, text, same) != 0) breach("kmole_describe gave another message");
  }
  if (described->substance_count < 0 || described->substance_count > KMOLE_MAX_SUBSTANCES ||
      described->element_count < 0 || described->element_count > KMOLE_MAX_ELEMENTS)
    breach("kmole_describe counts out of range");
  {
    size_t others = 0; /* bytes other than blanks */
    bool strange = false;
    for (size_t i = 0; i < length; ++i) {
      unsigned char c = (unsigned char)exact_equation[i];
      if (c != ' ') ++others;
      if (c >= 0x80 || c < 0x20 || c == 0x7F) strange = true;
    }
    int skipped = described->skipped;
    int first = described->first_skipped;
    if (skipped < 0 || (size_t)skipped > others || (skipped == 0) != (first == -1) ||
        (skipped > 0 && (first < 0 || (size_t)first >= length || exact_equation[first] == ' ')))
      breach("kmole_describe reports bytes passed over out of range");
    if (skipped == 0 && strange && others <= 255)
      breach("kmole_describe read a byte from 0x80 up or a control character");
  }
  for (int s = -1; s <= described->substance_count; ++s) {
    double mass = -1;
    int kind = -1;
    int status = kmole_molar_mass(described, s, &mass, &kind);
    bool in_range = s >= 0 && s < described->substance_count;
    bool fits = status == KMOLE_OK
                    ? (kind == KMOLE_MASS_STANDARD || kind == KMOLE_MASS_FROM_MASS_NUMBER) &&
                          mass > 0 && std::isfinite(mass)
                    : kind == KMOLE_MASS_NONE && mass == 0 &&
                          (status == KMOLE_MISUSE) == !in_range &&
                          (status == KMOLE_MISUSE || status == KMOLE_NOT_PARSED ||
                           status == KMOLE_NO_MASS);
    if (!fits) breach("kmole_molar_mass out of its range");
  }
  check_redox(described, exact_equation);
  std::free(described);
  std::free(exact_equation);
  std::free(exact_result);

  /* small rooms */
  size_t rooms[4 + MAX_CHOSEN_ROOMS] = {0, 1, text_length, text_length + 1};
  int room_count = 4;
  for (size_t i = length + 1; i + 1 < size && room_count < 4 + MAX_CHOSEN_ROOMS; i += 2)
    rooms[room_count++] = ((size_t)data[i] << 8 | data[i + 1]) % (BALANCE_RESULT_SIZE + 1);
  for (int r = 0; r < room_count; ++r) {
    Guarded small;
    int got = call_with_room(equation.data(), rooms[r], &small);
    if (rooms[r] > text_length) {
      if (got != status || std::strcmp(small.data(), text) != 0)
        breach("a room larger than the result changed the answer");
    } else {
      if (got != BALANCE_NO_ROOM) breach("a room too small did not give BALANCE_NO_ROOM");
      if (rooms[r] > 0 && small.data()[0] != '\0') breach("BALANCE_NO_ROOM left text behind");
    }
    std::free(small.block);
  }
  std::free(full.block);
  std::free(equation.block);
  return 0;
}
