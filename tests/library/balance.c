// SPDX-License-Identifier: MIT
/*
** balance.c - a C11 program that uses the installed libkmole as any other
** program would: through <kmole.h> and the library found by pkg-config or
** by CMake's find_package. It balances a few equations and prints each
** status and result, then shows what a short room and the catalogue give.
*/
#include <kmole.h>
#include <stdio.h>

int main(void) {
  static const char *const equations[] = {
      "FeO1.5+HCl=FeCl3+H2O",
      "Cr2O7{2-}+H{+}+e=Cr{3+}+H2O",
      "H2O+O2=H2",
      "NO2+O3=N2O5+O2",
      "Fe+O2=Fe2O3+Cu",
  };
  char result[KMOLE_RESULT_SIZE];
  char line[KMOLE_MAX_EQUATION_CHARS + 1];
  size_t i;

  for (i = 0; i < sizeof equations / sizeof equations[0]; ++i) {
    int status = kmole_balance_equation(equations[i], result, sizeof result);
    printf("%d %s\n", status, result);
  }

  /* A room too short for the answer: status 2 and an empty text. */
  printf("%d [%s]\n", kmole_balance_equation("H2+O2=H2O", line, 8), line);
  printf("%s\n", kmole_message_text(KMOLE_MSG_CHARGE_VIOLATED));
  return 0;
}
