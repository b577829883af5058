// SPDX-License-Identifier: MIT
/*
** messages.cpp - the engine's message catalogue, in Russian and in English,
** and the message filled with the element it names. This file is compiled
** once per code page (866, 1251, UTF-8); the literals below are UTF-8 in the
** source and the compiler stores them in the target code page.
*/
#include <cstring>

#include "balance.h"

/* [message-catalogue] a row a message, with its id, a column a language.
   The English texts are ASCII, the same in every code page. */
struct CatalogueRow {
  MessageId id;
  const char *russian;
  const char *english;
};

static constexpr CatalogueRow CATALOGUE[] = {
    {MSG_SYNTAX, "Синтаксическая ошибка", "Syntax error"},
    {MSG_TOO_MANY_SUBSTANCES, "Слишком много соединений", "Too many substances"},
    {MSG_BAD_EQUALS, "Неверное использование '='", "Wrong use of '='"},
    {MSG_BAD_PLUS, "Неверное использование '+'", "Wrong use of '+'"},
    {MSG_TOO_MANY_BRACKETS, "Слишком много скобок", "Too many brackets"},
    {MSG_BAD_BRACKETS, "Неправильное использование скобок", "Wrong use of brackets"},
    {MSG_TOO_MANY_ELEMENTS, "Слишком много элементов", "Too many elements"},
    {MSG_ELEMENT_UNBALANCEABLE, "Элемент %c%c не может быть уравнен",
     "Element %c%c cannot be balanced"},
    {MSG_CHARGE_VIOLATED, "Нарушен закон сохранения заряда",
     "The conservation of charge is violated"},
    {MSG_CANNOT_BALANCE, "Эту реакцию нельзя уравнять", "This reaction cannot be balanced"},
    {MSG_INFINITE_WAYS, "Реакцию можно уравнять бесконечным числом способов",
     "This reaction can be balanced in infinitely many ways"},
};

/* Every message has its row, at the index of its id, so that the id can
   index the table. */
static constexpr bool rows_in_id_order() {
  if (sizeof CATALOGUE / sizeof CATALOGUE[0] != MESSAGE_COUNT) return false;
  for (int i = 0; i < MESSAGE_COUNT; ++i)
    if (CATALOGUE[i].id != i) return false;
  return true;
}
static_assert(rows_in_id_order(), "one catalogue row per message, in the order of the ids");

const char *kmole_message_text(KmoleMessage id) {
  if (id < 0 || id >= MESSAGE_COUNT) return "";
  return CATALOGUE[id].russian;
}

const char *kmole_message_english(KmoleMessage id) {
  if (id < 0 || id >= MESSAGE_COUNT) return "";
  return CATALOGUE[id].english;
}

int kmole_format_message(KmoleMessage id, const char *symbol, int language, char *text,
                         size_t room) {
  if (text != nullptr && room > 0) text[0] = '\0';
  if (id < 0 || id >= MESSAGE_COUNT ||
      (language != KMOLE_LANGUAGE_RUSSIAN && language != KMOLE_LANGUAGE_ENGLISH) ||
      (text == nullptr && room > 0))
    return -KMOLE_MISUSE;
  const char *catalogue =
      language == KMOLE_LANGUAGE_RUSSIAN ? CATALOGUE[id].russian : CATALOGUE[id].english;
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
