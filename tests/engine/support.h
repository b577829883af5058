// SPDX-License-Identifier: MIT
// Small helpers shared by the engine tests.
#ifndef KMOLE_TESTS_ENGINE_SUPPORT_H
#define KMOLE_TESTS_ENGINE_SUPPORT_H

#include <string>

#include "balance.h"

struct Outcome {
  int status;
  std::string text;
};

// One call with the full room the front ends pass.
inline Outcome balance(const std::string &equation) {
  static char result[BALANCE_RESULT_SIZE];
  int status = balance_equation(equation.c_str(), result, sizeof result);
  return {status, result};
}

// A case of a table: the input and the whole expected result text. Inputs
// that fail expect status 1, the others status 0.
struct Case {
  const char *input;
  const char *expected;
  int status;
  const char *why;
};

#endif
