// SPDX-License-Identifier: MIT
/*
** engine_bench.cpp - what one balance_equation call costs.
**
** Families of cases, each reported in nanoseconds per equation:
**   corpus/all          every equation of equations.txt in turn
**   corpus/NN/sS        one equation of the corpus (line NN, S substances)
**   reactions/all       every reaction of reactions.txt in turn: real
**                       reactions from textbooks and problem sets
**   reactions/NNN/sS    one reaction of reactions.txt
**   substances/S        a made-up equation of S substances, 2 to 20
**   slowest/...         the most expensive inputs the engine takes
**   failure/...         one input for each way a call can end with a message
**   skipped/reactions   the count of the bytes no rule reads (what
**                       kmole_answer and kmole_describe add to a balance)
**                       over every reaction in turn; .../by_substance the
**                       same with every text walked substance by substance
**
** Before any case runs, every input is balanced once and its status checked
** against the expected one, so a case that measures the wrong path stops the
** program (exit code 1) instead of reporting a figure. The checks are about
** what the engine answers, never about how fast.
**
** Options besides those of Google Benchmark:
**   --corpus=FILE   the corpus to read (default: bench/equations.txt)
**   --reactions=FILE  the real reactions to read (default: bench/reactions.txt)
**   --check-only    check the cases, print how many, run no benchmark
**   --show          check the cases, print each with its result, run none
**   --profile=N     balance every corpus equation N times, untimed, and
**                   run no benchmark: a steady load for perf or callgrind;
**                   with --reactions-only, every reaction instead
**   --reactions-only  with --profile: the reactions, not the corpus
*/
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "stages.h"

#ifndef KMOLE_BENCH_CORPUS
#define KMOLE_BENCH_CORPUS "equations.txt"
#endif
#ifndef KMOLE_BENCH_REACTIONS
#define KMOLE_BENCH_REACTIONS "reactions.txt"
#endif

/* No message: the case must balance. */
constexpr int NO_MESSAGE = -1;

struct BenchCase {
  const char *name;
  const char *equation;
  int message; /* the MessageId the call must answer with, or NO_MESSAGE */
  const char *why;
};

/* ---- the slowest inputs ------------------------------------------------ */

/* The worst call: 20 substances, 20 distinct elements and the charge row,
   so 19 unknowns over 21 rows; coefficients 0 to 17 are whole for every
   multiplier and coefficient 18 (Mn2 against Mn1.001, -0.5005) would need
   2000, so every multiplier from 1 to 1000 is tried over 19 coefficients
   before the search gives up. */
static const char SLOWEST_TWENTY[] =
    "NaCl+Fe{2+}+H+O+N+C+S+P+K+Ca+Mg+Cu+Zn+Al+Br+I+F+Li+Mn2="
    "NaClFeHONCSPKCaMgCuZnAlBrIFLiMn1.001{2+}";

/* The same shape with a search that ends at the largest multiplier, 1000
   (Mn2 against Mn2.002 gives -1.001). */
static const char TWENTY_MULTIPLIER_1000[] =
    "NaCl+Fe{2+}+H+O+N+C+S+P+K+Ca+Mg+Cu+Zn+Al+Br+I+F+Li+Mn2="
    "NaClFeHONCSPKCaMgCuZnAlBrIFLiMn2.002{2+}";

/* The worst call again, written out to 254 characters, the most a front
   end passes: every element is repeated with an amount, so the element pass
   reads a number and looks up a symbol 60 times. */
static const char SLOWEST_LONGEST[] =
    "Na1Cl1Na1Cl1Na1Cl1+Fe1Fe1Fe1{2+}+H1H1H1+O1O1O1+N1N1N1+C1C1C1+S1S1S1+P1P1P1"
    "+K1K1K1+Ca1Ca1Ca1Ca1+Mg1Mg1Mg1Mg1+Cu1Cu1Cu1Cu1+Zn1Zn1Zn1Zn1+Al1Al1Al1Al1"
    "+Br1Br1Br1Br1+I1I1I1+F1F1F1+Li1Li1Li1+Mn2Mn2Mn2"
    "=Na3Cl3Fe3H3O3N3C3S3P3K3Ca4Mg4Cu4Zn4Al4Br4I3F3Li3Mn3.0030{2+}";

/* 63-character formulas: C21H44 written out group by group, burnt; and
   cyclic C21H42, (CH2)21 written out, hydrogenated to it. */
static const char LONG_FORMULA[] =
    "CH3CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH3+O2=CO2+H2O";
static const char LONG_FORMULAS_TWO[] =
    "CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2+H2="
    "CH3CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH2CH3";

static const BenchCase SLOWEST[] = {
    {"twenty_elements_charge_search_fails", SLOWEST_TWENTY, NO_MESSAGE,
     "20 substances, 20 elements, charge row, 1000 multipliers tried"},
    {"twenty_elements_charge_multiplier_1000", TWENTY_MULTIPLIER_1000, NO_MESSAGE,
     "the same, the search ends at 1000"},
    {"search_fails_small", "Fe+O2=FeO1.001", NO_MESSAGE, "1000 multipliers over 2 coefficients"},
    {"multiplier_1000_small", "Fe+O2=FeO2.002", NO_MESSAGE, "the largest multiplier"},
    {"longest_text_search_fails", SLOWEST_LONGEST, NO_MESSAGE,
     "the worst call in 254 characters"},
    {"long_formula", LONG_FORMULA, NO_MESSAGE, "one 63-character formula"},
    {"long_formulas_two", LONG_FORMULAS_TWO, NO_MESSAGE, "two 63-character formulas"},
};

/* ---- the failure paths -------------------------------------------------- */

static const char TWENTY_ONE_SUBSTANCES[] =
    "H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H=H";
static const char TWENTY_ONE_ELEMENTS[] =
    "NaClAg+Fe+H+O+N+C+S+P+K+Ca+Mg+Cu+Zn+Al+Br+I+F+Li+Mn="
    "NaClAgFeHONCSPKCaMgCuZnAlBrIFLiMn";
/* The last element in table order fails: every row is counted first. */
static const char TWENTY_UNBALANCEABLE_LAST[] =
    "NaCl+Fe+H+O+N+C+S+P+K+Ca+Mg+Cu+Zn+Al+Br+I+F+Li+Mn="
    "NaClFeHONCSPKCaMgCuZnAlBrIFLi";
/* 20 substances that reach the solver and come out contradictory. */
static const char TWENTY_CANNOT_BALANCE[] =
    "NaCl+Fe+H+O+N+C+S+P+K+Ca+Mg+Cu+Zn+Al+Br+I+F+Li+Mn="
    "NaCl2FeHONCSPKCaMgCuZnAlBrIFLiMn";

static const BenchCase FAILURES[] = {
    {"syntax_first_character", "h2+O2=H2O", MSG_SYNTAX, "lowercase first character"},
    {"syntax_open_braces", "Fe{3+=Fe", MSG_SYNTAX, "the text ends inside braces"},
    {"bad_equals", "H2+O2", MSG_BAD_EQUALS, "no ="},
    {"bad_plus", "H2++O2=H2O", MSG_BAD_PLUS, "an empty substance"},
    {"too_many_substances", TWENTY_ONE_SUBSTANCES, MSG_TOO_MANY_SUBSTANCES, "21 substances"},
    {"too_many_brackets", "Fe(OH)(OH)2=FeO+H2O", MSG_TOO_MANY_BRACKETS, "a second ("},
    {"bad_brackets", "Fe(OH3+HCl=FeCl3+H2O", MSG_BAD_BRACKETS, "( never closed"},
    {"too_many_elements", TWENTY_ONE_ELEMENTS, MSG_TOO_MANY_ELEMENTS, "21 elements"},
    {"element_unbalanceable", "Fe+O2=Fe2O3+Cu", MSG_ELEMENT_UNBALANCEABLE, "Cu on one side only"},
    {"element_unbalanceable_twenty", TWENTY_UNBALANCEABLE_LAST, MSG_ELEMENT_UNBALANCEABLE,
     "Mn, the 20th element, in one substance"},
    {"charge_violated", "Na{+}+Cl=NaCl", MSG_CHARGE_VIOLATED, "one charged substance"},
    {"cannot_balance", "H2O=H2O2", MSG_CANNOT_BALANCE, "contradictory surplus row"},
    {"cannot_balance_twenty", TWENTY_CANNOT_BALANCE, MSG_CANNOT_BALANCE,
     "full elimination, then a contradiction"},
    {"infinite_ways", "NO2+O3=N2O5+O2", MSG_INFINITE_WAYS, "fewer rows than unknowns"},
};

/* ---- made-up equations by number of substances ------------------------- */

/* Twenty element symbols, one for each substance on the left. */
static const char *const SERIES_ELEMENTS[] = {"H",  "O",  "N",  "C",  "S", "P", "K",
                                              "Ca", "Mg", "Fe", "Cu", "Zn", "Al", "Cl",
                                              "Br", "I",  "F",  "Li", "Mn", "Na"};

/* An equation of `count` substances (2 to 20): count - 1 diatomic elements
   on the left, one compound of all of them with three atoms each on the
   right, so every coefficient is -3/2 and the search stops at 2, as it does
   for most textbook equations. H2+O2=H3O3, H2+O2+N2=H3O3N3, ... */
static std::string series_equation(int count) {
  std::string left, right;
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) left += "+";
    left += SERIES_ELEMENTS[i];
    left += "2";
    right += SERIES_ELEMENTS[i];
    right += "3";
  }
  return left + "=" + right;
}

/* ---- the corpus --------------------------------------------------------- */

struct CorpusLine {
  int line; /* in the file, from 1 */
  std::string equation;
};

/* Reads the corpus: one equation a line, "#" lines and empty lines skipped,
   line ends (LF or CR LF) taken off. Returns false when the file cannot be
   opened. */
static bool read_corpus(const char *path, std::vector<CorpusLine> *corpus) {
  FILE *file = std::fopen(path, "r");
  if (file == nullptr) return false;
  char line[1024];
  int number = 0;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    ++number;
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = '\0';
    if (length == 0 || line[0] == '#') continue;
    corpus->push_back({number, line});
  }
  std::fclose(file);
  return true;
}

/* Substances in an equation, counted the way the engine splits: at "=" and
   at "+" outside charge braces. */
static int count_substances(const std::string &equation) {
  int count = 1;
  bool braces = false;
  for (char c : equation) {
    if (c == '{') braces = true;
    if (c == '}') braces = false;
    if (c == '=' || (c == '+' && !braces)) ++count;
  }
  return count;
}

/* ---- the benchmarks ----------------------------------------------------- */

/* One equation over and over; the label gives its number of substances. */
static void balance_one(benchmark::State &state, const std::string &equation) {
  static char result[BALANCE_RESULT_SIZE];
  const char *text = equation.c_str();
  for (auto _ : state) {
    int status = balance_equation(text, result, sizeof result);
    benchmark::DoNotOptimize(status);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("substances=" + std::to_string(count_substances(equation)));
}



/* Every equation of a corpus in turn. */
static void balance_all(benchmark::State &state, const std::vector<CorpusLine> &corpus) {
  static char result[BALANCE_RESULT_SIZE];
  for (auto _ : state) {
    for (const CorpusLine &line : corpus) {
      int status = balance_equation(line.equation.c_str(), result, sizeof result);
      benchmark::DoNotOptimize(status);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)corpus.size());
  /* the mean time of one equation, in seconds */
  state.counters["per_equation"] =
      benchmark::Counter((double)corpus.size(), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

/* The count of skipped bytes over every line of `lines` in turn, the way
   count_skipped takes or (by_substance) the walk by substances alone. */
static void skipped_all(benchmark::State &state, const std::vector<CorpusLine> &lines,
                        bool by_substance) {
  for (auto _ : state) {
    for (const CorpusLine &line : lines) {
      int32_t count, first;
      if (by_substance)
        count_skipped_by_substance(line.equation.c_str(), &count, &first);
      else
        count_skipped(line.equation.c_str(), &count, &first);
      benchmark::DoNotOptimize(count);
      benchmark::DoNotOptimize(first);
    }
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)lines.size());
  state.counters["per_equation"] =
      benchmark::Counter((double)lines.size(), benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

/* Do the two ways of counting skipped bytes agree on every line? False,
   with a line on standard error, at the first that they do not. */
static bool check_skipped(const std::vector<CorpusLine> &lines) {
  for (const CorpusLine &line : lines) {
    int32_t count, first, general_count, general_first;
    count_skipped(line.equation.c_str(), &count, &first);
    count_skipped_by_substance(line.equation.c_str(), &general_count, &general_first);
    if (count != general_count || first != general_first) {
      std::fprintf(stderr, "skipped: %s counts %d from %d, by substance %d from %d\n",
                   line.equation.c_str(), count, first, general_count, general_first);
      return false;
    }
  }
  return true;
}

/* Set by --show: print every case with its result while checking. */
static bool show_results = false;

/* Does `result` hold the message `id`? The element message is compared up to
   its placeholders, which the call replaces by the element's symbol. */
static bool is_message(const char *result, int id) {
  const char *text = message_text((MessageId)id);
  const char *placeholder = std::strstr(text, "%c%c");
  size_t length = placeholder != nullptr ? (size_t)(placeholder - text) : std::strlen(text) + 1;
  return std::strncmp(result, text, length) == 0;
}

/* Balances `equation` once. Returns false, with a line on standard error,
   unless it balances (message NO_MESSAGE) or answers with `message`. */
static bool check_case(const std::string &name, const std::string &equation, int message) {
  static char result[BALANCE_RESULT_SIZE];
  int status = balance_equation(equation.c_str(), result, sizeof result);
  if (show_results) std::printf("%s\t%s\t%d\t%s\n", name.c_str(), equation.c_str(), status, result);
  bool ok = message == NO_MESSAGE ? status == BALANCE_OK
                                  : status == BALANCE_MESSAGE && is_message(result, message);
  if (!ok)
    std::fprintf(stderr, "%s: %s gives status %d, %s\n", name.c_str(), equation.c_str(), status,
                 result);
  return ok;
}

/* Registers the whole of `lines` as PREFIX/all and each line as
   PREFIX/LINE/sNN, after checking that each balances; counts them into
   *cases. Returns false when one does not balance. */
static bool register_corpus(const char *prefix, const std::vector<CorpusLine> &lines,
                            int *cases) {
  bool ok = true;
  char name[128];
  std::snprintf(name, sizeof name, "%s/all", prefix);
  benchmark::RegisterBenchmark(name, balance_all, lines);
  for (const CorpusLine &line : lines) {
    std::snprintf(name, sizeof name, "%s/%03d/s%02d", prefix, line.line,
                  count_substances(line.equation));
    ok = check_case(name, line.equation, NO_MESSAGE) && ok;
    benchmark::RegisterBenchmark(name, balance_one, line.equation);
    ++*cases;
  }
  return ok;
}

int main(int argc, char **argv) {
  const char *corpus_path = KMOLE_BENCH_CORPUS;
  const char *reactions_path = KMOLE_BENCH_REACTIONS;
  bool reactions_only = false;
  bool check_only = false;
  long profile_rounds = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus=", 9) == 0)
      corpus_path = argv[i] + 9;
    else if (std::strncmp(argv[i], "--reactions=", 12) == 0)
      reactions_path = argv[i] + 12;
    else if (std::strcmp(argv[i], "--reactions-only") == 0)
      reactions_only = true;
    else if (std::strcmp(argv[i], "--check-only") == 0)
      check_only = true;
    else if (std::strcmp(argv[i], "--show") == 0)
      check_only = show_results = true;
    else if (std::strncmp(argv[i], "--profile=", 10) == 0)
      profile_rounds = std::strtol(argv[i] + 10, nullptr, 10);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<CorpusLine> corpus, reactions;
  for (const char *path : {corpus_path, reactions_path}) {
    std::vector<CorpusLine> *lines = path == corpus_path ? &corpus : &reactions;
    if (!read_corpus(path, lines)) {
      std::fprintf(stderr, "cannot read the corpus %s\n", path);
      return 1;
    }
    if (lines->empty()) {
      std::fprintf(stderr, "the corpus %s holds no equation\n", path);
      return 1;
    }
  }

  if (profile_rounds > 0) {
    static char result[BALANCE_RESULT_SIZE];
    const std::vector<CorpusLine> &load = reactions_only ? reactions : corpus;
    long balanced = 0;
    for (long round = 0; round < profile_rounds; ++round)
      for (const CorpusLine &line : load)
        if (balance_equation(line.equation.c_str(), result, sizeof result) == BALANCE_OK) ++balanced;
    std::printf("%ld calls, %ld balanced\n", profile_rounds * (long)load.size(), balanced);
    return 0;
  }

  bool ok = true;
  int cases = 0;
  char name[128];
  ok = register_corpus("corpus", corpus, &cases) && ok;
  ok = register_corpus("reactions", reactions, &cases) && ok;
  for (int count = 2; count <= MAX_SUBSTANCES; ++count) {
    std::snprintf(name, sizeof name, "substances/%02d", count);
    std::string equation = series_equation(count);
    ok = check_case(name, equation, NO_MESSAGE) && ok;
    benchmark::RegisterBenchmark(name, balance_one, equation);
    ++cases;
  }
  for (const BenchCase &c : SLOWEST) {
    std::snprintf(name, sizeof name, "slowest/%s", c.name);
    ok = check_case(name, c.equation, c.message) && ok;
    benchmark::RegisterBenchmark(name, balance_one, std::string(c.equation));
    ++cases;
  }
  for (const BenchCase &c : FAILURES) {
    std::snprintf(name, sizeof name, "failure/%s", c.name);
    ok = check_case(name, c.equation, c.message) && ok;
    benchmark::RegisterBenchmark(name, balance_one, std::string(c.equation));
    ++cases;
  }
  ok = check_skipped(reactions) && ok;
  benchmark::RegisterBenchmark("skipped/reactions", skipped_all, reactions, false);
  benchmark::RegisterBenchmark("skipped/reactions/by_substance", skipped_all, reactions, true);
  cases += 2;
  if (!ok) return 1;
  if (check_only) {
    if (!show_results)
      std::printf("%d cases checked, %zu corpus equations, %zu reactions\n", cases, corpus.size(),
                  reactions.size());
    return 0;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
