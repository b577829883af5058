// SPDX-License-Identifier: MIT
/*
** kmole_web.cpp - the page's way into the engine and into the batch loop
** that kmolecon runs, compiled to WebAssembly.
**
** One equation: the page writes the field's UTF-8 bytes (at most
** MAX_PIECE_CHARS) into the equation buffer, calls kmole_balance, and reads
** the terminated result back. Nothing is allocated; the buffers are static.
**
** The reaction described: kmole_describe_equation balances the equation
** buffer as kmole_balance does and keeps kmole_describe's record, which the
** page reads through the small getters below (an index out of range gives
** 0 or the empty text). The catalogue's texts are the library's own
** kmole_message_text, exported as it is. The redox calls are in
** redox_web.cpp.
**
** Many equations: kmole_batch runs process_batch (batch/), the
** loop and reader that kmolecon uses, over two streams whose bytes come from
** and go to the page: reads call Module.kmoleRead(buffer, size), which
** resolves to the number of bytes it put there (0 at the end, -1 when the
** input could not be read), and the program waits for it without holding the
** page; writes call Module.kmoleWrite(data, size). The pieces are counted
** here, by kind (kmole_batch_count after the run: comments, balanced
** equations, messages), and no piece crosses into the page on its own. On an
** English page the numbered lines of messages are written with the
** library's English text of the message.
*/
#include <emscripten.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>

#include "batch.h"
#include "balance.h"
#include "many_answers.h"

EM_ASYNC_JS(int, page_read, (char *buffer, int size), {
  return await Module.kmoleRead(buffer, size);
});

EM_JS(void, page_write, (const char *data, int size), {
  Module.kmoleWrite(data, size);
});

static char equation[KMOLE_MAX_TEXT_BYTES + 1];
static_assert(sizeof equation >= LINE_BUFFER_SIZE, "the page's equations fit the buffer");
static char result[BALANCE_RESULT_SIZE];
static KmoleReaction reaction;
static char symbol[KMOLE_SYMBOL_SIZE]; /* a symbol the page asks about */

static ssize_t read_input(void *, char *buffer, size_t size) {
  if (size > (size_t)0x40000000) size = 0x40000000; /* what one int can say */
  int got = page_read(buffer, (int)size);
  return got < 0 ? -1 : got;
}

/* The pieces of the last batch run by BatchPieceKind, and the language its
   numbered lines give the messages in (KmoleLanguage). */
static uint64_t piece_counts[BATCH_PIECE_MESSAGE + 1];
static int batch_language;

/* Every piece of a batch run counted. */
static void count_piece(const BatchPiece *piece, void *) { ++piece_counts[piece->kind]; }

/* A message of a numbered line in the run's language, as the library writes
   it (in Russian the engine's own text, which the loop has written there). */
static void message_in_language(const BatchPiece *piece, char *text, size_t room, void *) {
  char shown[BALANCE_RESULT_SIZE];
  int length = kmole_format_message((KmoleMessage)piece->message, piece->symbol, batch_language,
                                    shown, sizeof shown);
  if (length >= 0 && (size_t)length < room && (size_t)length < sizeof shown)
    memcpy(text, shown, (size_t)length + 1);
}

static ssize_t write_output(void *, const char *data, size_t size) {
  page_write(data, (int)size);
  return (ssize_t)size;
}

extern "C" {

/* The buffer the page and the package write the equation into: at most
   KMOLE_MAX_TEXT_BYTES of text and a terminator (the page writes at most
   MAX_PIECE_CHARS). */
EMSCRIPTEN_KEEPALIVE char *kmole_equation_buffer(void) { return equation; }

/* Its room for text, so that the page cuts where the engine's callers do. */
EMSCRIPTEN_KEEPALIVE int kmole_equation_limit(void) { return MAX_PIECE_CHARS; }

/* The room for text a package call has: the same bound as every package's. */
EMSCRIPTEN_KEEPALIVE int kmole_text_limit(void) { return KMOLE_MAX_TEXT_BYTES; }

/* Balances the equation buffer; returns the status (0 balanced, 1 message).
   The buffer is terminated here again, whatever the page wrote. */
EMSCRIPTEN_KEEPALIVE int kmole_balance(void) {
  equation[KMOLE_MAX_TEXT_BYTES] = '\0';
  return balance_equation(equation, result, sizeof result);
}

/* The terminated result of the last kmole_balance. */
EMSCRIPTEN_KEEPALIVE const char *kmole_result(void) { return result; }

/* Many answers in one call, for the package's balanceMany. The package lays
   up to MANY_LINES texts end to end in many_lines, each terminated, and
   kmole_answer_many(count) answers them in order: line i's facts in
   many_facts[i] (in the order of ManyFact, many_answers.h), its result in many_results from the
   end of line i - 1's to many_facts[i][MANY_RESULT_END], terminated. It
   stops, and returns how many it answered, when the results' room left
   could not hold one more result; the package hands the rest over again. */
enum { MANY_LINES = 1024 };
static char many_lines[MANY_LINES * 64 + KMOLE_MAX_TEXT_BYTES + 1];
static int32_t many_facts[MANY_LINES][MANY_FACTS];
static char many_results[MANY_LINES * 64 + KMOLE_RESULT_SIZE];
static KmoleAnswer answer; /* each line's, in turn */
EMSCRIPTEN_KEEPALIVE char *kmole_many_lines(void) { return many_lines; }
EMSCRIPTEN_KEEPALIVE int kmole_many_lines_room(void) { return (int)sizeof many_lines; }
EMSCRIPTEN_KEEPALIVE int kmole_many_most(void) { return MANY_LINES; }
EMSCRIPTEN_KEEPALIVE int32_t *kmole_many_facts(void) { return &many_facts[0][0]; }
EMSCRIPTEN_KEEPALIVE char *kmole_many_results(void) { return many_results; }

EMSCRIPTEN_KEEPALIVE int kmole_answer_many(int count) {
  if (count > MANY_LINES) count = MANY_LINES;
  many_lines[sizeof many_lines - 1] = '\0'; /* whatever the package wrote */
  const char *line = many_lines;
  const char *lines_end = many_lines + sizeof many_lines - 1;
  size_t at = 0; /* where the next result goes */
  int answered = 0;
  for (; answered < count && line < lines_end; ++answered) {
    size_t room = sizeof many_results - at;
    if (room < KMOLE_RESULT_SIZE) break;
    int32_t *fact = many_facts[answered];
    fact[MANY_STATUS] = kmole_answer(line, many_results + at, room, sized(&answer));
    fact[MANY_MESSAGE] = answer.message;
    fact[MANY_SCALING] = answer.scaling;
    fact[MANY_MULTIPLIER] = answer.multiplier;
    fact[MANY_SKIPPED] = answer.skipped;
    fact[MANY_FIRST_SKIPPED] = answer.first_skipped;
    fact[MANY_NEGATIVE] = answer.negative;
    fact[MANY_SYMBOL] = (unsigned char)answer.message_symbol[0] |
                        (unsigned char)answer.message_symbol[1] << 8;
    at += strlen(many_results + at);
    fact[MANY_RESULT_END] = (int32_t)at;
    ++at; /* past the terminator */
    line += strlen(line) + 1;
  }
  return answered;
}

/* Balances the equation buffer and describes it; returns the status. */
EMSCRIPTEN_KEEPALIVE int kmole_describe_equation(void) {
  equation[KMOLE_MAX_TEXT_BYTES] = '\0';
  return kmole_describe(equation, sized(&reaction));
}

static bool is_substance(int s) { return s >= 0 && s < reaction.substance_count; }
static bool is_element(int e) { return e >= 0 && e < reaction.element_count; }
static const KmoleSubstance *substance(int s) { return &reaction.substances[s]; }

/* The record of the last kmole_describe_equation, field by field. */
EMSCRIPTEN_KEEPALIVE const char *kmole_described_result(void) { return reaction.result; }
/* The record itself, for the redox calls of redox_web.cpp. */
const KmoleReaction *kmole_described_record(void) { return &reaction; }
EMSCRIPTEN_KEEPALIVE int kmole_described_result_length(void) { return (int)strlen(reaction.result); }
EMSCRIPTEN_KEEPALIVE int kmole_described_message(void) { return reaction.message; }
EMSCRIPTEN_KEEPALIVE const char *kmole_described_message_symbol(void) { return reaction.message_symbol; }
EMSCRIPTEN_KEEPALIVE int kmole_described_substances(void) { return reaction.substance_count; }
EMSCRIPTEN_KEEPALIVE int kmole_described_parsed(void) { return reaction.parsed; }
EMSCRIPTEN_KEEPALIVE int kmole_described_charged(void) { return reaction.charged; }
EMSCRIPTEN_KEEPALIVE int kmole_described_scaling(void) { return reaction.scaling; }
EMSCRIPTEN_KEEPALIVE int kmole_described_multiplier(void) { return reaction.multiplier; }
EMSCRIPTEN_KEEPALIVE int kmole_described_elements(void) { return reaction.element_count; }
EMSCRIPTEN_KEEPALIVE int kmole_described_skipped(void) { return reaction.skipped; }
EMSCRIPTEN_KEEPALIVE int kmole_described_first_skipped(void) { return reaction.first_skipped; }
EMSCRIPTEN_KEEPALIVE int kmole_described_negative(void) { return reaction.negative; }
EMSCRIPTEN_KEEPALIVE int kmole_described_typed_left(void) { return reaction.typed_left; }
EMSCRIPTEN_KEEPALIVE const char *kmole_described_element(int e) {
  return is_element(e) ? reaction.elements[e] : "";
}
EMSCRIPTEN_KEEPALIVE const char *kmole_described_text(int s) {
  return is_substance(s) ? substance(s)->text : "";
}
EMSCRIPTEN_KEEPALIVE int kmole_described_text_length(int s) {
  return is_substance(s) ? (int)strlen(substance(s)->text) : 0;
}
/* Substance s with its numbers as the engine reads them (kmole_formula_text):
   what the page shows with sub- and superscripts. */
EMSCRIPTEN_KEEPALIVE const char *kmole_described_shown(int s) {
  static char shown[KMOLE_FORMULA_TEXT_SIZE];
  if (!is_substance(s) || kmole_formula_text(substance(s)->text, shown, sizeof shown) < 0) shown[0] = '\0';
  return shown;
}
/* The check of the answer: row `row` (an element, then the charge at
   element_count) on side `side` (0 left, 1 right); 0 outside them. */
EMSCRIPTEN_KEEPALIVE double kmole_described_sum(int row, int side) {
  if (!reaction.parsed || row < 0 || row > reaction.element_count || side < 0 || side > 1) return 0;
  return reaction.sums[row][side];
}
EMSCRIPTEN_KEEPALIVE int kmole_described_side(int s) { return is_substance(s) ? substance(s)->side : 0; }
EMSCRIPTEN_KEEPALIVE int kmole_described_written(int s) {
  return is_substance(s) ? substance(s)->coefficient_written : 0;
}
EMSCRIPTEN_KEEPALIVE double kmole_described_coefficient(int s) {
  return is_substance(s) ? substance(s)->coefficient : 0;
}
EMSCRIPTEN_KEEPALIVE int kmole_described_charge(int s) {
  return is_substance(s) ? substance(s)->charge : 0;
}
EMSCRIPTEN_KEEPALIVE double kmole_described_amount(int s, int e) {
  return is_substance(s) && is_element(e) ? substance(s)->amount[e] : 0;
}
/* The molar mass of substance s in g/mol, 0 when it has none; and what
   kmole_molar_mass said of it (KmoleMass). */
EMSCRIPTEN_KEEPALIVE double kmole_described_molar_mass(int s) {
  double mass = 0;
  kmole_molar_mass(&reaction, s, &mass, nullptr);
  return mass;
}
EMSCRIPTEN_KEEPALIVE int kmole_described_mass_kind(int s) {
  int kind = KMOLE_MASS_NONE;
  kmole_molar_mass(&reaction, s, nullptr, &kind);
  return kind;
}

/* The buffer for a symbol to ask kmole_symbol_is_element about:
   KMOLE_SYMBOL_SIZE bytes. */
EMSCRIPTEN_KEEPALIVE char *kmole_symbol_buffer(void) { return symbol; }
EMSCRIPTEN_KEEPALIVE int kmole_symbol_is_element(void) {
  symbol[KMOLE_SYMBOL_SIZE - 1] = '\0';
  return kmole_is_element(symbol);
}

/* Message `id` in `language` (KmoleLanguage) naming the symbol in the
   symbol buffer, as kmole_format_message writes it; "" outside the
   catalogue. */
EMSCRIPTEN_KEEPALIVE const char *kmole_message_formatted(int id, int language) {
  static char text[128];
  symbol[KMOLE_SYMBOL_SIZE - 1] = '\0';
  if (kmole_format_message((KmoleMessage)id, symbol, language, text, sizeof text) < 0) text[0] = '\0';
  return text;
}

/* The coefficients a student typed, one for each substance of the record
   described last, and the check of them (kmole_check). */
static int64_t typed[KMOLE_MAX_SUBSTANCES];
static double checked[KMOLE_MAX_ELEMENTS + 1][2];

/* Sets the typed coefficient of substance s (a whole number the page has
   read; anything out of range is 0). */
EMSCRIPTEN_KEEPALIVE void kmole_set_coefficient(int s, double value) {
  if (s >= 0 && s < KMOLE_MAX_SUBSTANCES)
    typed[s] = value >= 0 && value <= 1e15 && value == (double)(int64_t)value ? (int64_t)value : 0;
}

/* Checks the typed coefficients against the record described last; returns
   kmole_check's status. */
EMSCRIPTEN_KEEPALIVE int kmole_check_typed(void) { return kmole_check(&reaction, typed, checked); }

/* Row `row` (an element of the record, then the charge) of that check, on
   side 0 (left) or 1 (right). */
EMSCRIPTEN_KEEPALIVE double kmole_checked_sum(int row, int side) {
  return row >= 0 && row <= KMOLE_MAX_ELEMENTS && (side == 0 || side == 1) ? checked[row][side] : 0;
}

/* kmole_status_text of `status`, for the errors the package raises. */
EMSCRIPTEN_KEEPALIVE const char *kmole_status_name(int status) { return kmole_status_text(status); }

/* The batch loop over the page's input, `numbered` non-zero for numbered
   mode and zero for brief, the messages of numbered lines in `language`
   (KmoleLanguage: in Russian the console's bytes). Returns 0 when the input
   was read to its end, 1 when a read failed (the output then stops early;
   so it would for a failed write, which the page's sink never gives) and 2
   when the streams could not be set up or the language is none of them. */
EMSCRIPTEN_KEEPALIVE int kmole_batch(int numbered, int language) {
  if (language != KMOLE_LANGUAGE_RUSSIAN && language != KMOLE_LANGUAGE_ENGLISH) return 2;
  memset(piece_counts, 0, sizeof piece_counts);
  batch_language = language;
  static const cookie_io_functions_t INPUT = {read_input, nullptr, nullptr, nullptr};
  static const cookie_io_functions_t OUTPUT = {nullptr, write_output, nullptr, nullptr};
  FILE *in = fopencookie(nullptr, "rb", INPUT);
  FILE *out = fopencookie(nullptr, "wb", OUTPUT);
  if (in == nullptr || out == nullptr) {
    if (in != nullptr) fclose(in);
    if (out != nullptr) fclose(out);
    return 2;
  }
  BatchEnd end = process_batch_reporting(
      in, out, numbered ? BATCH_NUMBERED : BATCH_BRIEF, count_piece,
      language == KMOLE_LANGUAGE_RUSSIAN ? nullptr : message_in_language, nullptr);
  fclose(in);
  fclose(out);
  return end == BATCH_WHOLE ? 0 : 1;
}

/* How many pieces of BatchPieceKind `kind` the last batch run had. */
EMSCRIPTEN_KEEPALIVE double kmole_batch_count(int kind) {
  return kind >= 0 && kind <= BATCH_PIECE_MESSAGE ? (double)piece_counts[kind] : 0;
}

}
