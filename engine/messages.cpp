// SPDX-License-Identifier: MIT
/*
** messages.cpp - the engine's message catalogue. This file is compiled once
** per code page (866, 1251, UTF-8); the literals below are UTF-8 in the source
** and the compiler stores them in the target code page.
*/
#include <cstring>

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

int kmole_format_message(KmoleMessage id, const char *symbol, int language, char *text,
                         size_t room) {
  if (text != nullptr && room > 0) text[0] = '\0';
  if (id < 0 || id >= MESSAGE_COUNT ||
      (language != KMOLE_LANGUAGE_RUSSIAN && language != KMOLE_LANGUAGE_ENGLISH))
    return -1;
  const char *catalogue =
      language == KMOLE_LANGUAGE_RUSSIAN ? MESSAGE_TEXTS[id] : kmole_message_english(id);
  /* the element a message names: in Russian two characters, a blank after
     a one-letter symbol, as the engine's answer writes it; in English the
     symbol as it is */
  char two[3] = {' ', ' ', '\0'};
  size_t given = symbol == nullptr ? 0 : std::strlen(symbol);
  if (given > 2) given = 2;
  if (given > 0) std::memcpy(two, symbol, given);
  const char *name = language == KMOLE_LANGUAGE_RUSSIAN ? two : (symbol == nullptr ? "" : symbol);
  size_t name_length = language == KMOLE_LANGUAGE_RUSSIAN ? 2 : given;
  const char *placeholder = std::strstr(catalogue, "%c%c");
  size_t before = placeholder == nullptr ? std::strlen(catalogue) : (size_t)(placeholder - catalogue);
  const char *after = placeholder == nullptr ? "" : placeholder + 4;
  size_t length = before + (placeholder == nullptr ? 0 : name_length) + std::strlen(after);
  if (text == nullptr || length >= room) return (int)length;
  std::memcpy(text, catalogue, before);
  size_t at = before;
  if (placeholder != nullptr) {
    std::memcpy(text + at, name, name_length);
    at += name_length;
  }
  std::memcpy(text + at, after, std::strlen(after) + 1);
  return (int)length;
}
