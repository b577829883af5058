// SPDX-License-Identifier: MIT
/*
** resources_test.cpp - checks the resources of kmolewin.exe as they are
** stored in the file: resources_test KMOLEWIN.exe
**
** The module is loaded as a data file; every template is read from its raw
** bytes (the classic DLGTEMPLATE format) and compared field by field with the
** tables below: style, extended style, position, size, menu, class, caption,
** font, and each control in order with its style, position, size, id, class
** and text. The icon group and its image, and the full list of resources
** with their languages, are checked too.
*/
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "driver_support.h"
#include "kmole_version.h"
#include "resource.h"

namespace {

// One control as the template should store it. There is no column for the extended style or
// creation data, because check_dialog requires both to be zero for each control.
struct ExpectedItem {
  WORD id;
  const wchar_t *class_name; /* BUTTON, EDIT or STATIC */
  const wchar_t *text;
  short x, y, cx, cy;
  DWORD style;
};

// The order of items is part of what is tested: entry 0 is compared with the first stored control,
// entry 1 with the second, and so on.
struct ExpectedDialog {
  const char *name;
  DWORD style;
  short x, y, cx, cy;
  const wchar_t *class_name; /* null: the system dialog class */
  const wchar_t *caption;
  WORD point_size;
  const wchar_t *face;
  std::vector<ExpectedItem> items;
};

constexpr DWORD STATIC_TEXT = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD PUSH_BUTTON = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD LINE_EDIT = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;

/* The product's name is the generated KMOLE_PRODUCT; L"" before it makes the
   joined literal wide. */
const ExpectedDialog DIALOGS[] = {
    {KMOLE_NAME, 0x10CA08C0, 20, 39, 354, 89, L"K_MOLE", L"" KMOLE_PRODUCT, 8, L"Helv",
     {
         {IDC_EQUATION_LABEL, L"STATIC", L"Уравнение без коэффициентов", 3, 23, 56, 20, STATIC_TEXT},
         {IDC_TITLE, L"STATIC", L"Уравнивание уравнений химических реакций", 95, 4, 177, 12, STATIC_TEXT},
         {IDC_EQUATION, L"EDIT", L"", 65, 24, 279, 15, LINE_EDIT},
         {IDC_RESULT_LABEL, L"STATIC", L"Результат", 3, 47, 55, 11, STATIC_TEXT},
         {IDC_RESULT, L"EDIT", L"", 65, 45, 279, 14, LINE_EDIT | ES_READONLY},
         {IDC_BALANCE, L"BUTTON", L"Уравнять", 65, 70, 55, 14, PUSH_BUTTON},
         {IDC_CLEAR, L"BUTTON", L"Очистить", 125, 70, 55, 14, PUSH_BUTTON},
         {IDC_SHOW_HELP, L"BUTTON", L"Справка", 229, 70, 55, 14, PUSH_BUTTON},
         {IDC_SHOW_ABOUT, L"BUTTON", L"О программе", 289, 70, 55, 14, PUSH_BUTTON},
     }},
    {HELP_TEMPLATE, 0x10C800C0, 20, 40, 238, 183, nullptr, L"" KMOLE_PRODUCT " - справка", 10, L"Courier",
     {
         {IDC_HELP_TEXT, L"EDIT", L"", 3, 4, 234, 158,
          WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_LEFT | ES_MULTILINE |
              ES_AUTOVSCROLL | ES_READONLY},
         {IDOK, L"BUTTON", L"OK", 93, 166, 46, 13, PUSH_BUTTON},
     }},
    {ABOUT_TEMPLATE, 0x10C800C0, 20, 40, 145, 53, nullptr, L"О программе", 10, L"System",
     {
         {IDC_ABOUT_ICON, L"STATIC", L"K_MOLE", 10, 10, 17, 16,
          WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZEIMAGE},
         {IDC_ABOUT_PRODUCT, L"STATIC", L"" KMOLE_PRODUCT, 37, 9, 43, 10, STATIC_TEXT},
         {IDC_ABOUT_NOTICE, L"STATIC", L"(C) 2026 Команда K_MOLE", 36, 19, 107, 9, STATIC_TEXT},
         {IDOK, L"BUTTON", L"OK", 50, 33, 55, 15, PUSH_BUTTON},
     }},
};

/* Reads the fields of a resource in order, each checked against the end. */
class Reader {
public:
  // The reader only borrows the bytes, so they must stay mapped while it is in use.
  Reader(const BYTE *data, DWORD size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }

  // Running past the end gives 0 and clears ok_ for good. Callers can therefore read a whole
  // structure without testing each field and ask ok() once at the end.
  WORD word() {
    if (at_ + 2 > size_) {
      ok_ = false;
      return 0;
    }
    // Low byte first: the bytes C0 08 give 0x08C0.
    WORD w = static_cast<WORD>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return w;
  }
  DWORD dword() {
    // The low word is read in a statement of its own, because the operands of | have no fixed
    // order of evaluation. The words 0x08C0 and 0x10CA give 0x10CA08C0.
    DWORD low = word();
    return low | static_cast<DWORD>(word()) << 16;
  }
  short number() { return static_cast<short>(word()); }
  // Offsets count from the start of the resource: 30 moves to 32, while 32 stays. It stops at the
  // end of the data, so a short template cannot make it run on.
  void align_dword() {
    while (at_ % 4 != 0 && at_ < size_)
      ++at_;
  }
  std::wstring text() { /* zero-terminated UTF-16 */
    std::wstring s;
    // A failed read also returns 0, so the loop ends on truncated data as well as on the
    // terminator.
    for (WORD c = word(); ok_ && c != 0; c = word())
      s += static_cast<wchar_t>(c);
    return s;
  }
  /* A name or an ordinal field: 0 (none), 0xFFFF and a number (written as
     "#number"), or a UTF-16 text. */
  std::wstring name_or_ordinal() {
    WORD first = word();
    if (first == 0)
      return L"";
    if (first == 0xFFFF)
      return L"#" + std::to_wstring(word());
    // The word read to tell the cases apart is already the first character, so it goes in front of
    // the rest.
    std::wstring s(1, static_cast<wchar_t>(first));
    return s + text();
  }

private:
  const BYTE *data_;
  DWORD size_;
  DWORD at_ = 0;
  bool ok_ = true;
};

/* The predefined control classes stored as ordinals, named. */
std::wstring class_of(const std::wstring &stored) {
  // The words 0xFFFF 0x0080 arrive here as "#128". A class that is not listed passes through
  // unchanged and so appears as stored when the comparison fails.
  if (stored == L"#128")
    return L"BUTTON";
  if (stored == L"#129")
    return L"EDIT";
  if (stored == L"#130")
    return L"STATIC";
  return stored;
}

std::string hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
  return text;
}

/* The raw bytes of resource (type, name) in the neutral language. */
bool load(HMODULE module, LPCSTR type, LPCSTR name, const BYTE **data, DWORD *size,
          const std::string &what) {
  HRSRC found = FindResourceExA(module, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  // check hands back its condition. When the lookup fails, data and size stay unset, so callers
  // must not use them after a false result.
  if (!check(found != nullptr, what + ": no resource in the neutral language"))
    return false;
  *data = static_cast<const BYTE *>(LockResource(LoadResource(module, found)));
  *size = SizeofResource(module, found);
  return check(*data != nullptr, what + ": cannot load");
}

// The format has no field tags: each read must happen once and in the stored order, or all later
// fields shift. A mismatch is recorded and reading goes on; only a missing resource or a wrong
// control count ends the check early.
void check_dialog(HMODULE module, const ExpectedDialog &expected) {
  const std::string where = std::string("template ") + expected.name;
  const BYTE *data;
  DWORD size;
  if (!load(module, RT_DIALOG, expected.name, &data, &size, where))
    return;
  Reader r(data, size);
  DWORD style = r.dword();
  // An extended template starts with the words 1 and 0xFFFF, which read as a classic style give
  // 0xFFFF0001.
  check(style != 0xFFFF0001, where + ": DIALOGEX, not the classic format");
  check(style == expected.style, where + ": style " + hex(style) + ", expected " + hex(expected.style));
  // This tests the stored style independently of the table, so a table entry changed to include
  // one of these bits would still fail.
  check(!(style & (WS_POPUP | WS_CHILD | WS_MAXIMIZEBOX | WS_THICKFRAME)),
        where + ": WS_POPUP, WS_CHILD, WS_MAXIMIZEBOX or WS_THICKFRAME set");
  check(r.dword() == 0, where + ": extended style");
  WORD count = r.word();
  // Each initialiser is complete before the next begins, which keeps the four reads in order.
  short x = r.number(), y = r.number(), cx = r.number(), cy = r.number();
  check(x == expected.x && y == expected.y && cx == expected.cx && cy == expected.cy,
        where + ": position or size " + std::to_string(x) + "," + std::to_string(y) + " " +
            std::to_string(cx) + "x" + std::to_string(cy));
  check(r.name_or_ordinal().empty(), where + ": has a menu");
  check_wide(r.name_or_ordinal(), expected.class_name ? expected.class_name : L"", where + ": class");
  check_wide(r.text(), expected.caption, where + ": caption");
  // Point size and face are stored only when the style has DS_SETFONT (0x40). Each expected style
  // includes it; without it these two reads would consume the first control.
  check(r.word() == expected.point_size, where + ": font size");
  check_wide(r.text(), expected.face, where + ": font face");
  // Past this point the loop can pair stored and expected controls one to one.
  if (!check(count == expected.items.size(), where + ": " + std::to_string(count) + " controls"))
    return;
  for (size_t i = 0; i < expected.items.size(); ++i) {
    const ExpectedItem &item = expected.items[i];
    const std::string at = where + " control " + std::to_string(i + 1) + " (id " + std::to_string(item.id) + ")";
    // Each control starts on a four-byte boundary, but the texts before it can end on any even
    // offset.
    r.align_dword();
    DWORD item_style = r.dword();
    check(item_style == item.style, at + ": style " + hex(item_style) + ", expected " + hex(item.style));
    check(r.dword() == 0, at + ": extended style");
    short ix = r.number(), iy = r.number(), icx = r.number(), icy = r.number();
    check(ix == item.x && iy == item.y && icx == item.cx && icy == item.cy, at + ": position or size");
    check(r.word() == item.id, at + ": id");
    check_wide(class_of(r.name_or_ordinal()), item.class_name, at + ": class");
    check_wide(r.name_or_ordinal(), item.text, at + ": text");
    // A nonzero size would be followed by that many bytes, which the loop does not skip, so the
    // controls after it would be misread.
    WORD extra = r.word();
    check(extra == 0, at + ": creation data");
  }
  // Asked last, since reads past the end yield zeros that can match expected zeros, such as an
  // extended style.
  check(r.ok(), where + ": template ends early");
}

void check_icon(HMODULE module) {
  const BYTE *data;
  DWORD size;
  if (!load(module, RT_GROUP_ICON, KMOLE_NAME, &data, &size, "icon group K_MOLE"))
    return;
  Reader group(data, size);
  check(group.word() == 0 && group.word() == 1 && group.word() == 1,
        "icon group: not one icon image");
  // Width and height are single bytes, so 32 and 32 read together as 0x2020. The second word holds
  // the colour count 16 in its low byte and a reserved zero above it.
  WORD size_words = group.word(), colours = group.word();
  check(size_words == 0x2020 && colours == 16, "icon group: entry not 32 x 32 in 16 colours");
  check(group.word() == 1 && group.word() == 4, "icon group: entry not 1 plane of 4 bits");
  DWORD bytes = group.dword();
  check(group.word() == 1, "icon group: image id not 1");
  // A 6-byte header and one 14-byte entry make 20.
  check(group.ok() && size == 20, "icon group: size " + std::to_string(size));

  // data and size are reused for the image; the group's own figure is kept in bytes for the
  // comparison below.
  if (!load(module, RT_ICON, MAKEINTRESOURCEA(1), &data, &size, "icon image 1"))
    return;
  check(size == bytes, "icon image: size differs from the group's");
  Reader image(data, size);
  check(image.dword() == sizeof(BITMAPINFOHEADER), "icon image: header size");
  // The header's height covers the colour image and the mask stacked together, hence 64 for 32
  // rows.
  check(image.dword() == 32 && image.dword() == 64, "icon image: not 32 x 32 (with its mask)");
  check(image.word() == 1 && image.word() == 4, "icon image: not 4 bits a pixel");
  // 40 + 64 + 512 + 128 = 744 bytes. A row takes 16 bytes in colour and 4 in the mask, both
  // multiples of four already, so there is no padding.
  check(size == 40 + 16 * 4 + 32 * 16 + 32 * 4, "icon image: not header, 16 colours, image, mask");
}

/* ---- the full list of resources ------------------------------------------- */

std::set<std::string> listed;

std::string id_text(LPCSTR id) {
  // An integer id is carried in the pointer value itself and must not be read as a string.
  // RT_DIALOG becomes "#5".
  if (IS_INTRESOURCE(id))
    return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(id));
  return id;
}

// Innermost of three nested enumerations: types call add_name, names call add_language, and only
// here is an entry stored, such as "#5 K_MOLE 0". Returning TRUE keeps each enumeration going.
BOOL CALLBACK add_language(HMODULE, LPCSTR type, LPCSTR name, WORD language, LONG_PTR) {
  listed.insert(id_text(type) + " " + id_text(name) + " " + std::to_string(language));
  return TRUE;
}
BOOL CALLBACK add_name(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR) {
  EnumResourceLanguagesA(module, type, name, add_language, 0);
  return TRUE;
}
BOOL CALLBACK add_type(HMODULE module, LPSTR type, LONG_PTR) {
  EnumResourceNamesA(module, type, add_name, 0);
  return TRUE;
}

void check_resource_list(HMODULE module) {
  EnumResourceTypesA(module, add_type, 0);
  /* type, name, language: icon 3, dialog 5, icon group 14; 0 is neutral */
  const std::set<std::string> expected = {"#3 #1 0", "#5 K_MOLE 0", "#5 DLG_HELP 0",
                                          "#5 DLG_ABOUT 0", "#14 K_MOLE 0"};
  std::string got;
  for (const std::string &entry : listed)
    got += " [" + entry + "]";
  // Whole sets are compared, so an extra resource or language fails just as a missing one does.
  check(listed == expected, "resources of the program:" + got);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::printf("usage: resources_test KMOLEWIN.exe\n");
    return 2;
  }
  // Loaded as data, the program's code is not run. The handle is kept until exit, which keeps the
  // resource pointers valid throughout the checks.
  HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!check(module != nullptr, std::string("cannot load ") + argv[1]))
    return 1;
  for (const ExpectedDialog &expected : DIALOGS)
    check_dialog(module, expected);
  check_icon(module);
  check_resource_list(module);
  std::printf("%s: %d failure(s)\n", failures ? "FAIL" : "PASS", failures);
  return failures ? 1 : 0;
}
