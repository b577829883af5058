// The catalogue as stored in one code page must be exactly iconv's
// conversion of the UTF-8 texts below.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "kmole.h"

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

TEST(Catalogue, LongestMessageTakes51BytesInSingleByteCodePages) {
  size_t longest = 0;
  for (int id = 0; id < MESSAGE_COUNT; ++id)
    longest = std::max(longest, convert(EXPECTED_UTF8[id], "CP1251").size() + 1);
  EXPECT_EQ(longest, 51u);
}

}  // namespace
