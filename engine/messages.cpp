// SPDX-License-Identifier: MIT
/*
** messages.cpp - the engine's message catalogue. This file is compiled once
** per code page (866, 1251, UTF-8); the literals below are UTF-8 in the source
** and the compiler stores them in the target code page.
*/
#include "balance.h"

/* [message-catalogue] order kept in step with enum KmoleMessage in kmole.h */
static const char *const MESSAGE_TEXTS[MESSAGE_COUNT] = {
    "Синтаксическая ошибка",
    "Слишком много соединений",
    "Неверное использование '='",
    "Неверное использование '+'",
    "Слишком много скобок",
    "Неправильное использование скобок",
    "Слишком много элементов",
    "Элемент %c%c не может быть уравнен",
    "Нарушен закон сохранения заряда",
    "Эту реакцию нельзя уравнять",
    "Реакцию можно уравнять бесконечным числом способов",
};

const char *kmole_message_text(KmoleMessage id) {
  if (id < 0 || id >= MESSAGE_COUNT) return "";
  return MESSAGE_TEXTS[id];
}
