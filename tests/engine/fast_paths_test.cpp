// SPDX-License-Identifier: MIT
// The engine's shortcuts against the general ways beside them, bit for bit,
// over the same inputs: the equations of the benchmark corpora and the fuzz
// seeds, and generated substances, amounts and coefficients.
//
//   formula pass     substances without marks (one pass straight into the
//                    matrix, one-digit amounts from a table) against the
//                    general parser, which takes any substance as marked;
//   amounts          the formula pass's reading of an amount or a group's
//                    number (short whole numbers read in place) against
//                    read_amount, and read_amount's shortcut for whole
//                    numbers against its general reading of the span;
//   solver           the eliminations laid out for 1 to 8 unknowns against
//                    the one for any number;
//   multiplier       the search's wholeness test (|t| rounded by adding
//                    2^52) against round_half_away and exceeds_tolerance;
//   coefficients     format_coefficient's one- and two-digit and 64-bit
//                    ways against "%.0f" of round_half_away;
//   result text      sides written straight into a large room against the
//                    same pieces appended one by one into a room that
//                    just holds them;
//   skipped bytes    the one walk over a text of symbols, numbers, marks,
//                    charge braces, "+" and "=" against the walk by
//                    substances.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "stages.h"

namespace {

// ---- inputs ----------------------------------------------------------------

// The lines of a text file, "#" lines and empty ones left out.
void read_lines(const std::string &path, std::vector<std::string> *lines) {
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines->push_back(line);
  }
}

// Every equation of the corpora and of the fuzz seeds (a seed file of the
// engine fuzzer is one equation, those of the batch fuzzer are files).
const std::vector<std::string> &corpus_equations() {
  static std::vector<std::string> equations;
  if (!equations.empty()) return equations;
  const std::string root = KMOLE_SOURCE_DIR;
  read_lines(root + "/bench/equations.txt", &equations);
  read_lines(root + "/bench/reactions.txt", &equations);
  read_lines(root + "/fuzz/seeds/equations.txt", &equations);
  for (const char *folder : {"/fuzz/seeds/engine_fuzzer", "/fuzz/seeds/batch_fuzzer"}) {
    DIR *dir = opendir((root + folder).c_str());
    EXPECT_NE(dir, nullptr) << folder;
    if (dir == nullptr) continue;
    while (dirent *entry = readdir(dir))
      if (entry->d_name[0] != '.') read_lines(root + folder + "/" + entry->d_name, &equations);
    closedir(dir);
  }
  return equations;
}

// The substances of an equation as the split leaves them: blanks left out,
// cut at "=" and at "+" outside charge braces; only texts that the parse
// may be given (non-empty, at most MAX_SUBSTANCE_CHARS, a permitted first
// character).
void add_substances(const std::string &equation, std::vector<std::string> *substances) {
  std::string text;
  bool braces = false;
  auto take = [&]() {
    char c = text.empty() ? '\0' : text[0];
    bool permitted = is_upper_letter(c) || c == 'e' || c == '(' || c == ')' || c == '[' || c == ']';
    if (permitted && text.size() <= (size_t)MAX_SUBSTANCE_CHARS) substances->push_back(text);
    text.clear();
  };
  for (char c : equation) {
    if (c == ' ') continue;
    if (c == '{' || c == '}') braces = c == '{';
    if (c == '=' || (c == '+' && !braces)) {
      take();
      continue;
    }
    text += c;
  }
  take();
}

uint64_t random_state = 0x9E3779B97F4A7C15ull;

uint64_t next_random() {  // xorshift64*
  random_state ^= random_state >> 12;
  random_state ^= random_state << 25;
  random_state ^= random_state >> 27;
  return random_state * 0x2545F4914F6CDD1Dull;
}

int below(int n) { return (int)(next_random() % (uint64_t)n); }

// Amounts as they stand after a symbol or a mark: nothing, single digits,
// whole numbers up to 20 digits (with leading zeros), points, exponents,
// signs and white space before them.
const char *const AMOUNTS[] = {
    "", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "99", "100", "007",
    "123456789012345", "999999999999999", "1234567890123456", "9007199254740993",
    "00000000000000000000001", "0.5", "1.5", "2.002", ".5", "5.", "3..4", "1e2", "1E2",
    "1e-3", "2e", "2E", "1e+2", "2.5e-1", "1e400", "1e-400", "+3", "-1", "-0", "+", "-",
    "\t2", "\v12", " 3", "\f-2.5", "1.0000001", "0.0000001", "1e-7", "00"};
constexpr int AMOUNT_COUNT = (int)(sizeof AMOUNTS / sizeof AMOUNTS[0]);

const char *const SYMBOLS[] = {"H", "O", "C", "N", "S", "Fe", "Cl", "Na", "K", "Mn",
                               "E", "Ee", "Cr", "Cu", "P", "Ca", "Al", "Zn", "Xq", "B"};
constexpr int SYMBOL_COUNT = (int)(sizeof SYMBOLS / sizeof SYMBOLS[0]);

// A substance without marks: symbols with amounts, now and then a stray
// lower-case letter or other byte, and at most MAX_SUBSTANCE_CHARS long.
std::string generated_substance() {
  if (below(40) == 0) return below(2) ? "e" : "eH2";
  std::string text;
  int parts = 1 + below(8);
  for (int i = 0; i < parts; ++i) {
    text += SYMBOLS[below(SYMBOL_COUNT)];
    text += AMOUNTS[below(3) == 0 ? below(AMOUNT_COUNT) : below(11)];
    if (below(12) == 0) text += "x.,'#\x80\xff"[below(7)];
  }
  if (text.size() > (size_t)MAX_SUBSTANCE_CHARS) text.resize((size_t)MAX_SUBSTANCE_CHARS);
  for (char &c : text)
    if (is_mark(c)) c = 'x';
  return text;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string hex(double d) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", d);
  return text;
}

// ---- the formula pass --------------------------------------------------------

// One parse of `texts`, every substance taken as marked or as the split
// marks it, over a matrix of NaN (an entry read before it is set shows).
struct Parse {
  bool ok;
  ParseFailure failure;
  ElementTable elements;
  CompositionMatrix matrix;
  int rows;
  int32_t charges[MAX_SUBSTANCES];
};

Parse parse(const std::vector<std::string> &texts, bool all_marked) {
  Substance list[MAX_SUBSTANCES];
  bool marked[MAX_SUBSTANCES];
  int count = (int)texts.size();
  for (int s = 0; s < count; ++s) {
    std::memset(&list[s], 0x5A, sizeof list[s]);
    std::memcpy(list[s].text, texts[s].c_str(), texts[s].size() + 1);
    marked[s] = all_marked;
    for (char c : texts[s]) marked[s] = marked[s] || is_mark(c);
  }
  Parse p;
  std::memset(&p, 0, sizeof p);
  GroupMarker markers[GROUP_KINDS];
  std::memcpy(markers, GROUP_MARKER_TEMPLATE, sizeof markers);
  p.elements.symbols[0] = '\0';
  for (auto &row : p.matrix.entry)
    for (double &entry : row) entry = std::nan("1");
  p.rows = -1;
  p.failure = {MSG_SYNTAX, {' ', ' '}};
  p.ok = parse_substances(list, marked, count, markers, &p.elements, &p.matrix, &p.rows,
                          &p.failure);
  for (int s = 0; s < count; ++s) p.charges[s] = list[s].charge;
  return p;
}

// What differs between two parses of the same substances, or "".
std::string parse_difference(const Parse &a, const Parse &b, int count) {
  if (a.ok != b.ok) return "one parsed, the other did not";
  if (!a.ok) {
    if (a.failure.message != b.failure.message) return "failure messages";
    if (a.failure.message == MSG_ELEMENT_UNBALANCEABLE &&
        std::memcmp(a.failure.symbol, b.failure.symbol, 2) != 0)
      return "failure symbols";
  }
  if (a.elements.count != b.elements.count ||
      std::memcmp(a.elements.symbols, b.elements.symbols, (size_t)(2 * a.elements.count + 1)) != 0)
    return "element tables";
  for (int s = 0; s < count; ++s)
    if (a.charges[s] != b.charges[s]) return "charge of substance " + std::to_string(s);
  if (a.rows != b.rows) return "rows";
  int rows = a.ok ? a.rows : a.elements.count;
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s < count; ++s)
      if (!same_bits(a.matrix.entry[r][s], b.matrix.entry[r][s]))
        return "entry " + std::to_string(r) + "," + std::to_string(s) + ": " +
               hex(a.matrix.entry[r][s]) + " against " + hex(b.matrix.entry[r][s]);
  return "";
}

std::string joined(const std::vector<std::string> &texts) {
  std::string all;
  for (const std::string &t : texts) all += (all.empty() ? "" : " | ") + t;
  return all;
}

TEST(FastPaths, UnmarkedSubstancesAsTheGeneralParserReadsThem) {
  // the corpora's substances without marks, in their equations and in
  // groups of up to MAX_SUBSTANCES drawn from all of them
  std::vector<std::string> pool;
  int equations_compared = 0;
  for (const std::string &equation : corpus_equations()) {
    std::vector<std::string> substances, unmarked;
    add_substances(equation, &substances);
    for (const std::string &s : substances) {
      bool marks = false;
      for (char c : s) marks = marks || is_mark(c);
      if (!marks) unmarked.push_back(s);
    }
    pool.insert(pool.end(), unmarked.begin(), unmarked.end());
    if (unmarked.size() < 2 || unmarked.size() > (size_t)MAX_SUBSTANCES) continue;
    ASSERT_EQ(parse_difference(parse(unmarked, false), parse(unmarked, true), (int)unmarked.size()),
              "")
        << joined(unmarked);
    ++equations_compared;
  }
  EXPECT_GT(equations_compared, 300);
  ASSERT_GT(pool.size(), 1000u);
  for (int round = 0; round < 100000; ++round) {
    std::vector<std::string> texts;
    int count = 2 + below(MAX_SUBSTANCES - 1);
    bool generated = below(2) == 0;
    for (int s = 0; s < count; ++s)
      texts.push_back(generated ? generated_substance() : pool[(size_t)below((int)pool.size())]);
    ASSERT_EQ(parse_difference(parse(texts, false), parse(texts, true), count), "")
        << joined(texts);
  }
}

// ---- amounts -------------------------------------------------------------------

// The factor an amount text gives: read_amount's value, 1 where that is 0.
double factor(const char *text) {
  double value = read_amount(text);
  return value == 0.0 ? 1.0 : value;
}

// The entry of `symbol` in the first column of a parse, or NaN.
double entry_of(const Parse &p, const char *symbol) {
  char wanted[2] = {symbol[0], symbol[1] != '\0' ? symbol[1] : ' '};
  for (int r = 0; r < p.elements.count; ++r)
    if (std::memcmp(p.elements.symbols + 2 * r, wanted, 2) == 0) return p.matrix.entry[r][0];
  return std::nan("");
}

TEST(FastPaths, AmountsAndGroupNumbersAsReadAmountReadsThem) {
  // what may follow an amount in a formula
  static const char *const TAILS[] = {"", "O", "Cl", "E", "e", ".", "x", "5", "e5", "E-2"};
  for (const char *amount : AMOUNTS) {
    for (const char *tail : TAILS) {
      std::string number = std::string(amount) + tail;
      double expected = factor(number.c_str());
      SCOPED_TRACE("amount \"" + number + "\"");
      // after a symbol, in both passes; after ")" and "*" as a group's number
      // (after "H" a lower-case letter would make a symbol "He" of it)
      const struct {
        std::string text;
        bool all_marked;
      } uses[] = {{"H" + number, false}, {"H" + number, true}, {"(H)" + number, false},
                  {"O*" + number + "H", false}};
      for (const auto &use : uses) {
        if (use.text[0] == 'H' && is_lower_letter(number[0])) continue;
        Parse p = parse({use.text, use.text}, use.all_marked);
        EXPECT_TRUE(same_bits(entry_of(p, "H"), expected))
            << use.text << ": " << hex(entry_of(p, "H")) << " against " << hex(expected);
      }
    }
  }
}

TEST(FastPaths, WholeNumberShortcutOfTheAmountReader) {
  std::vector<std::string> texts(AMOUNTS, AMOUNTS + AMOUNT_COUNT);
  // whole numbers of 1 to 22 digits, the shortcut's edge at 15 among them,
  // with signs, white space and what may follow them
  for (int round = 0; round < 200000; ++round) {
    std::string text = below(4) == 0 ? std::string(1, " \t+-"[below(4)]) : "";
    int digits = 1 + below(22);
    for (int d = 0; d < digits; ++d) text += (char)('0' + (d == 0 && below(2) ? 9 : below(10)));
    if (below(3) == 0) text += "HOe.E5x"[below(7)];
    texts.push_back(text);
  }
  for (const std::string &text : texts) {
    double shortcut = read_amount(text.c_str());
    double general = read_amount_without_shortcut(text.c_str());
    ASSERT_TRUE(same_bits(shortcut, general))
        << "\"" << text << "\": " << hex(shortcut) << " against " << hex(general);
  }
}

// ---- the solver ------------------------------------------------------------------

TEST(FastPaths, SolverForOneToEightUnknownsAsForAnyNumber) {
  auto compare = [](const CompositionMatrix &matrix, int n, int rows, const std::string &what) {
    CompositionMatrix fixed = matrix, general = matrix;
    double x_fixed[MAX_SUBSTANCES], x_general[MAX_SUBSTANCES];
    SolveStatus a = solve_linear_system(&fixed, n, rows, x_fixed);
    SolveStatus b = solve_linear_system_any_size(&general, n, rows, x_general);
    if (a != b) return what + ": status " + std::to_string(a) + " against " + std::to_string(b);
    for (int i = 0; a == SOLVE_OK && i < n; ++i)
      if (!same_bits(x_fixed[i], x_general[i])) return what + ": x" + std::to_string(i);
    return std::string();
  };
  // the matrices of the corpora's equations, as the parse fills them
  int solved = 0;
  for (const std::string &equation : corpus_equations()) {
    std::vector<std::string> substances;
    add_substances(equation, &substances);
    if (substances.size() < 2 || substances.size() > 9) continue;
    Parse p = parse(substances, false);
    if (!p.ok) continue;
    ASSERT_EQ(compare(p.matrix, (int)substances.size() - 1, p.rows, equation), "");
    ++solved;
  }
  EXPECT_GT(solved, 300);
  // random ones: small whole amounts, or edge values among zeros of both signs
  const double INF = std::numeric_limits<double>::infinity();
  const double EDGES[] = {0.0, -0.0, 1e-7, -1e-7, 0.5, 1e-300, 1e300, INF, -INF, std::nan(""),
                          1.0 / 3, 2.002, -1.5};
  for (int round = 0; round < 200000; ++round) {
    int n = 1 + below(8);
    int rows = 1 + below(MATRIX_ROWS);
    CompositionMatrix matrix = {};
    bool realistic = below(2) == 0;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k <= n; ++k)
        matrix.entry[r][k] = below(3) != 0 ? 0.0
                             : realistic   ? (double)(1 + below(12))
                                           : EDGES[below((int)(sizeof EDGES / sizeof EDGES[0]))];
    ASSERT_EQ(compare(matrix, n, rows, "round " + std::to_string(round)), "");
  }
}

// ---- the multiplier search and the coefficients --------------------------------

// The search as the rule states it: the first k from 1 to MAX_MULTIPLIER
// with every k*c within the tolerance of round_half_away(k*c), all scaled
// by it; then every sign turned when the first is negative.
int scale_by_the_rule(double *c, int count) {
  int multiplier = 0;
  for (int k = 1; k <= MAX_MULTIPLIER && multiplier == 0; ++k) {
    bool fits = true;
    for (int j = 0; j < count && fits; ++j) {
      double t = (double)k * c[j];
      fits = !exceeds_tolerance(round_half_away(t) - t);
    }
    if (fits) multiplier = k;
  }
  if (multiplier != 0)
    for (int j = 0; j < count; ++j) c[j] = (double)multiplier * c[j];
  if (c[0] < 0)
    for (int j = 0; j < count; ++j) c[j] = c[j] * -1.0;
  return multiplier;
}

TEST(FastPaths, MultiplierSearchAsTheRuleStatesIt) {
  const double INF = std::numeric_limits<double>::infinity();
  for (int round = 0; round < 100000; ++round) {
    int count = 2 + below(MAX_SUBSTANCES - 1);
    double c[MAX_SUBSTANCES];
    int denominator = 1 + below(below(2) ? 1100 : 12);
    for (int j = 0; j < count - 1; ++j) {
      switch (below(16)) {
        case 0: c[j] = below(2) ? 0.0 : -0.0; break;
        case 1: c[j] = below(2) ? INF : std::nan(""); break;
        case 2: c[j] = (double)below(3000) + (below(2) ? 1 : -1) * BALANCE_TOLERANCE; break;
        case 3: c[j] = std::nextafter((double)below(200) + 0.5, below(2) ? INF : -INF); break;
        case 4: c[j] = std::ldexp((double)(next_random() >> 11), below(80) - 40); break;
        default: c[j] = (double)(below(6000) - 3000) / (double)denominator; break;
      }
    }
    c[count - 1] = 1.0;
    double expected[MAX_SUBSTANCES];
    std::memcpy(expected, c, sizeof c);
    int k = scale_coefficients(c, count);
    ASSERT_EQ(k, scale_by_the_rule(expected, count)) << "round " << round;
    for (int j = 0; j < count; ++j)
      ASSERT_TRUE(same_bits(c[j], expected[j])) << "round " << round << ", coefficient " << j;
  }
}

TEST(FastPaths, CoefficientDigitsAsPrintfPrintsTheRoundedValue) {
  std::vector<double> values = {std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::max(), 18446744073709551615.0,
                                18446744073709551616.0, 9007199254740993.0};
  // every step of 1/64 below 200, with its neighbours: the halves and the
  // edge of the one- and two-digit way at 99.5 among them
  for (int i = 0; i < 200 * 64; ++i) {
    double v = i / 64.0;
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, 1000.0));
  }
  for (int round = 0; round < 100000; ++round)
    values.push_back(std::ldexp((double)(next_random() >> 11), below(130) - 60));
  for (double v : values) {
    char digits[MAX_COEFFICIENT_CHARS + 1];
    char expected[MAX_COEFFICIENT_CHARS + 8];
    int length = format_coefficient(v, digits);
    std::snprintf(expected, sizeof expected, "%.0f", round_half_away(v));
    ASSERT_STREQ(digits, expected) << hex(v);
    ASSERT_EQ(length, (int)std::strlen(expected)) << hex(v);
  }
}

// ---- the result text ------------------------------------------------------------

TEST(FastPaths, SidesWrittenStraightAsAppendedPieceByPiece) {
  static char whole[BALANCE_RESULT_SIZE], tight[BALANCE_RESULT_SIZE];
  int balanced = 0;
  for (const std::string &equation : corpus_equations()) {
    int status = balance_equation(equation.c_str(), whole, sizeof whole);
    if (status != BALANCE_OK) continue;
    // a room that just holds the text: when it is shorter than the longest
    // piece of a side, every piece goes the careful way
    size_t room = std::strlen(whole) + 1;
    if (room - 1 >= (size_t)(3 + MAX_COEFFICIENT_CHARS + 1 + MAX_SUBSTANCE_CHARS)) continue;
    std::memset(tight, 0x5A, sizeof tight);
    ASSERT_EQ(balance_equation(equation.c_str(), tight, room), BALANCE_OK) << equation;
    ASSERT_STREQ(tight, whole) << equation;
    ++balanced;
  }
  EXPECT_GT(balanced, 300);
}

// ---- the skipped bytes ------------------------------------------------------------

// An equation mostly of what the one walk takes (symbols, numbers, marks,
// charge braces, "+" and "="), now and then with a byte it leaves to the walk by
// substances: a blank, braces, a point, a sign, a stray letter, a carriage
// return or a byte from 0x80 up; from a few bytes to past the longest text
// the split takes.
std::string generated_equation() {
  static const char *const PIECES[] = {"H", "O", "Fe", "Cl", "2", "3", "10", "(", ")", "[", "]",
                                       "*", "+", "=", "e", "Ee", "x", "{2-}", "{3+}", "{-}",
                                       "{+}", "{+2}", "{}", "{2}", "{+-}", "{2+-}", "{-2+}", "{"};
  static const char OTHERS[] = " {}.-+e\r\t\x80\xff,";
  std::string text;
  int length = below(4) == 0 ? 240 + below(40) : 1 + below(40);
  while ((int)text.size() < length) {
    if (below(10) == 0)
      text += OTHERS[below((int)sizeof OTHERS - 1)];
    else
      text += PIECES[below((int)(sizeof PIECES / sizeof PIECES[0]))];
  }
  return text;
}

TEST(FastPaths, SkippedBytesAsTheWalkBySubstancesCountsThem) {
  int plain = 0;
  auto compare = [&plain](const std::string &equation) {
    int32_t count = 7, first = 7, general_count = 7, general_first = 7;
    count_skipped(equation.c_str(), &count, &first);
    count_skipped_by_substance(equation.c_str(), &general_count, &general_first);
    ASSERT_EQ(count, general_count) << equation;
    ASSERT_EQ(first, general_first) << equation;
    plain += count == 0;
  };
  for (const std::string &equation : corpus_equations()) compare(equation);
  for (int round = 0; round < 200000; ++round) compare(generated_equation());
  // both ways were taken: texts read whole and texts with bytes passed over
  EXPECT_GT(plain, 20000);
  EXPECT_LT(plain, 190000);
}

}  // namespace
