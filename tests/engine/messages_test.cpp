// SPDX-License-Identifier: MIT
// The catalogue in one code page: every message the engine writes, and the
// text message_text gives, must be exactly iconv's conversion of the UTF-8
// texts below.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "balance.h"

namespace {

const char *const EXPECTED_UTF8[MESSAGE_COUNT] = {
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

std::string convert(const std::string &utf8, const char *code_page) {
  iconv_t cd = iconv_open(code_page, "UTF-8");
  EXPECT_NE(cd, (iconv_t)-1);
  std::string in = utf8;
  std::string out(in.size() * 4 + 4, '\0');
  char *src = &in[0];
  char *dst = &out[0];
  size_t src_left = in.size();
  size_t dst_left = out.size();
  EXPECT_NE(iconv(cd, &src, &src_left, &dst, &dst_left), (size_t)-1);
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

TEST(Catalogue, StoredInItsCodePage) {
  for (int id = 0; id < MESSAGE_COUNT; ++id) {
    SCOPED_TRACE(EXPECTED_UTF8[id]);
    EXPECT_EQ(message_text((MessageId)id), convert(EXPECTED_UTF8[id], CATALOGUE_CODE_PAGE));
  }
}

// An equation that ends in each message, as balance_equation writes it.
struct MessageCase {
  const char *input;
  MessageId id;
  const char *symbol; /* what replaces "%c%c" */
};

const MessageCase MESSAGE_CASES[] = {
    {"2H2+O2=2H2O", MSG_SYNTAX, nullptr},
    {"H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H=H", MSG_TOO_MANY_SUBSTANCES, nullptr},
    {"H2+O2", MSG_BAD_EQUALS, nullptr},
    {"=H2O", MSG_BAD_PLUS, nullptr},
    {"((H))2=H2", MSG_TOO_MANY_BRACKETS, nullptr},
    {")H2O(=H2O", MSG_BAD_BRACKETS, nullptr},
    {"AaAbAcAdAeAfAgAhAiAjAkAlAmAnAoApAqArAsAtAu=Aa", MSG_TOO_MANY_ELEMENTS, nullptr},
    {"Fe+O2=Fe2O3+Cu", MSG_ELEMENT_UNBALANCEABLE, "Cu"},
    {"H2+O2=H2O+C", MSG_ELEMENT_UNBALANCEABLE, "C "},
    {"Fe{3+}=Fe", MSG_CHARGE_VIOLATED, nullptr},
    {"CO=CO2", MSG_CANNOT_BALANCE, nullptr},
    {"NO2+O3=N2O5+O2", MSG_INFINITE_WAYS, nullptr},
};

TEST(Catalogue, EveryMessageAsTheEngineWritesIt) {
  bool seen[MESSAGE_COUNT] = {};
  for (const MessageCase &c : MESSAGE_CASES) {
    SCOPED_TRACE(c.input);
    std::string expected = EXPECTED_UTF8[c.id];
    if (c.symbol != nullptr) expected.replace(expected.find("%c%c"), 4, c.symbol);
    char result[BALANCE_RESULT_SIZE];
    EXPECT_EQ(balance_equation(c.input, result, sizeof result), BALANCE_MESSAGE);
    EXPECT_EQ(result, convert(expected, CATALOGUE_CODE_PAGE));
    seen[c.id] = true;
  }
  for (int id = 0; id < MESSAGE_COUNT; ++id) EXPECT_TRUE(seen[id]) << "no case for message " << id;
}

// kmole_format_message gives each message exactly as the engine's answer
// writes it, from the record's id and symbol; in English, the symbol as it is.
TEST(Catalogue, FormattedAsTheAnswerWritesIt) {
  for (const MessageCase &c : MESSAGE_CASES) {
    SCOPED_TRACE(c.input);
    KmoleReaction reaction;
    kmole_describe(c.input, sized(&reaction));
    char text[BALANCE_RESULT_SIZE];
    int length = kmole_format_message((KmoleMessage)reaction.message, reaction.message_symbol,
                                      KMOLE_LANGUAGE_RUSSIAN, text, sizeof text);
    EXPECT_EQ(length, (int)std::strlen(reaction.result));
    EXPECT_STREQ(text, reaction.result);
  }
  char text[64];
  EXPECT_EQ(kmole_format_message(KMOLE_MSG_ELEMENT_UNBALANCEABLE, "C", KMOLE_LANGUAGE_ENGLISH, text,
                                 sizeof text), 28);
  EXPECT_STREQ(text, "Element C cannot be balanced");
  EXPECT_EQ(kmole_format_message(KMOLE_MSG_CANNOT_BALANCE, nullptr, KMOLE_LANGUAGE_ENGLISH, text,
                                 sizeof text), 32);
  EXPECT_STREQ(text, "This reaction cannot be balanced");
  // too little room: the length needed, nothing written
  EXPECT_EQ(kmole_format_message(KMOLE_MSG_CANNOT_BALANCE, nullptr, KMOLE_LANGUAGE_ENGLISH, text, 8), 32);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(kmole_format_message(KMOLE_MSG_CANNOT_BALANCE, nullptr, KMOLE_LANGUAGE_ENGLISH, nullptr, 0), 32);
  EXPECT_EQ(kmole_format_message((KmoleMessage)MESSAGE_COUNT, nullptr, KMOLE_LANGUAGE_ENGLISH, text, sizeof text), -KMOLE_MISUSE);
  EXPECT_EQ(kmole_format_message(KMOLE_MSG_SYNTAX, nullptr, 2, text, sizeof text), -KMOLE_MISUSE);
}

// The longest message takes 51 bytes with its terminator in the single-byte
// code pages, as the front ends' 256-byte results were laid out for (96 in
// UTF-8, two bytes a Cyrillic letter); the engine writes it into exactly
// that room and no less.
TEST(Catalogue, LongestMessageFitsItsRoomExactly) {
  const size_t room = std::string(CATALOGUE_CODE_PAGE) == "UTF-8" ? 96 : 51;
  size_t longest = 0;
  for (int id = 0; id < MESSAGE_COUNT; ++id)
    longest = std::max(longest, std::strlen(message_text((MessageId)id)) + 1);
  EXPECT_EQ(longest, room);
  char result[96];
  EXPECT_EQ(balance_equation("NO2+O3=N2O5+O2", result, room), BALANCE_MESSAGE);
  EXPECT_EQ(std::strlen(result) + 1, room);
  EXPECT_EQ(balance_equation("NO2+O3=N2O5+O2", result, room - 1), BALANCE_NO_ROOM);
}

// The English catalogue is ASCII in every code page, one text an id, with
// the element's place where the Russian has it.
TEST(Catalogue, EnglishTextsBesideTheRussian) {
  for (int id = 0; id < MESSAGE_COUNT; ++id) {
    const char *english = kmole_message_english((KmoleMessage)id);
    ASSERT_GT(std::strlen(english), 0u) << id;
    for (const char *c = english; *c != '\0'; ++c) EXPECT_LT((unsigned char)*c, 0x80u) << id;
    bool names_element = std::strstr(message_text((MessageId)id), "%c%c") != nullptr;
    EXPECT_EQ(std::strstr(english, "%c%c") != nullptr, names_element) << id;
  }
  EXPECT_STREQ(kmole_message_english(KMOLE_MSG_ELEMENT_UNBALANCEABLE), "Element %c%c cannot be balanced");
  EXPECT_STREQ(kmole_message_english((KmoleMessage)MESSAGE_COUNT), "");
  EXPECT_STREQ(kmole_message_english((KmoleMessage)-1), "");
}

}  // namespace
