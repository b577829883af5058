// SPDX-License-Identifier: MIT
/*
** help_text_test.cpp - GUI_HELP_TEXT row by row: its length, and each row's
** leading blanks, text and trailing blanks. Compiled with
** -fexec-charset=CP1251 like the help text itself, so the expected rows
** below are code page 1251 bytes as well.
*/
#include <cstdio>
#include <cstring>
#include <string>

#include "driver_support.h"
#include "help_text.h"
#include "kmole_version.h"
#include "resource.h"

namespace {

struct Row {
  int leading; /* blanks before the text */
  const char *text;
};

const Row ROWS[HELP_ROWS] = {
    {1, KMOLE_PRODUCT "    Версия для WIN32 GUI"}, /* four blanks after the name */
    {1, "(C) 2026 Команда K_MOLE"},
    {0, ""},
    {3, "Программа предназначена для автоматического"},
    {3, "уравнивания уравнений химических реакций"},
    {3, "математическими методами."},
    {0, ""},
    {3, "Уравнения вводятся в естественном виде"},
    {3, "[Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O"},
    {3, "CaSO4*0.5H2O+H2O=CaSO4*2H2O"},
    {3, "Cr2O7{2-}+H{+}+e=Cr{3+}+H2O"},
    {3, "Fe{3+}+e=Fe"},
    {3, "FeO1.5+HCl=FeCl3+H2O и т.п."},
    {3, "В случае путаницы между продуктами реакции и"},
    {3, "исходными веществами (например, H2O в ОВР),"},
    {3, "программа устраняет ошибку."},
    {0, ""},
    {3, "ОГРАНИЧЕНИЯ:"},
    {3, "1. формула одного вещества может содержать лишь"},
    {6, "по одной паре () и [] и не более одной *"}, /* items go on six blanks in */
    {3, "2. не все реакции можно уравнять с помощью"},
    {6, "этой программы, например"},
    {6, "2NO2 + O3 = N2O5 + O2"},
    {3, "3. уравнение не может содержать более 20 элементов"},
    {6, "и/или веществ"},
    {3, "4. Недопустимо использование нескольких + и -"},
    {6, "в заряде: Sn{++} SO4{--} и т. п."},
};

} // namespace

int main() {
  const std::string help = GUI_HELP_TEXT;
  check(help.size() == HELP_ROWS * HELP_ROW_CHARS,
        "length " + std::to_string(help.size()) + ", expected 27 x 56");
  check(help.find_first_of("\r\n\t") == std::string::npos, "holds CR, LF or tab");
  for (int i = 0; i < HELP_ROWS; ++i) {
    const Row &row = ROWS[i];
    std::string expected = std::string(row.leading, ' ') + row.text;
    expected.resize(HELP_ROW_CHARS, ' '); /* trailing blanks fill the row */
    check_bytes(help.substr(i * HELP_ROW_CHARS, HELP_ROW_CHARS), expected,
                "row " + std::to_string(i + 1));
  }
  /* The notice fits in the 55 characters after row 2's leading blank. */
  check(std::strlen(KMOLE_PUBLISHER_NOTICE) <= HELP_ROW_CHARS - 1, "publisher notice too long");
  std::printf("%s: %d failure(s)\n", failures ? "FAIL" : "PASS", failures);
  return failures ? 1 : 0;
}
