// SPDX-License-Identifier: MIT
/*
** gui_driver.cpp - drives kmolewin.exe through its real windows, from a
** second process, the way a user works it: texts go in with WM_SETTEXT,
** buttons are pressed with BM_CLICK, fields are read back with WM_GETTEXT.
** Compiled with -fexec-charset=CP1251, so the expected texts below are the
** code page 1251 bytes the window must show; dialog captions are compared in
** UTF-16.
**
**   gui_driver window KMOLEWIN.exe
**       starts two copies of the program and runs every check of the main
**       window, the Help and About dialogs and the exit code.
**   gui_driver point-equation
**       prints "x y", the screen point in the middle of the equation field of
**       the running copy, for a real mouse click.
**   gui_driver typed TEXT
**       after real keystrokes: waits until the equation field holds TEXT,
**       then checks that the result field is empty, the focus is still in
**       the equation field and the window is still there.
**   gui_driver balance EQUATION
**       balances EQUATION in the running copy, checks the result and prints
**       the window's rectangle "x y width height".
**   gui_driver open help|about
**       presses the button of the dialog, checks the open dialog and prints
**       its rectangle.
**   gui_driver closed help|about
**       waits until that dialog has ended and the main window is enabled.
** Each command prints its failures and ends with 1 if there was any.
*/
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver_support.h"
#include "help_text.h"
#include "kmole_version.h"
#include "balance.h"
#include "resource.h"

namespace {

constexpr const char *DIALOG_CLASS = "#32770"; /* the system dialog class */
/* KMOLE_PRODUCT is the generated product name; L"" makes the joined literal wide. */
const wchar_t *const HELP_CAPTION = L"" KMOLE_PRODUCT " - справка";
const wchar_t *const ABOUT_CAPTION = L"О программе";

/* A running copy of kmolewin: its process (when this driver started it)
   and its main window. */
struct Copy {
  PROCESS_INFORMATION process = {};
  HWND window = nullptr;
  DWORD pid = 0;
};

/* ---- working a copy ------------------------------------------------------- */

HWND item(const Copy &copy, int id) { return GetDlgItem(copy.window, id); }

void set_equation(const Copy &copy, const std::string &text) {
  SendMessageA(item(copy, IDC_EQUATION), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

/* Clicks a button of the main window and returns when its action is done. */
void click(const Copy &copy, int id) { SendMessageA(item(copy, id), BM_CLICK, 0, 0); }

std::string result_of(const Copy &copy) { return window_text(item(copy, IDC_RESULT)); }

/* What the engine answers for `equation`, with all the room it may need. */
std::string engine_result(const std::string &equation) {
  static char result[BALANCE_RESULT_SIZE];
  balance_equation(equation.c_str(), result, sizeof result);
  return result;
}

bool start_copy(const char *program, const char *arguments, Copy *copy) {
  std::string command = std::string("\"") + program + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (!check(CreateProcessA(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &copy->process),
             std::string("cannot start ") + program))
    return false;
  copy->pid = copy->process.dwProcessId;
  return wait_for([&] { return (copy->window = find_window_of(copy->pid, KMOLE_NAME, nullptr)) != nullptr; },
                  "the main window of a started copy");
}

/* The one copy running on the desktop, started by the test script. */
bool attach(Copy *copy) {
  bool found = wait_for([&] { return (copy->window = FindWindowA(KMOLE_NAME, nullptr)) != nullptr; },
                        "the main window");
  if (found)
    GetWindowThreadProcessId(copy->window, &copy->pid);
  return found;
}

/* The open dialog of `copy` with `caption`, or null. */
HWND dialog_of(const Copy &copy, const wchar_t *caption) {
  return find_window_of(copy.pid, DIALOG_CLASS, caption);
}

/* Presses the button that opens a dialog (posted: the dialog's modal loop
   would hold a sent message) and waits for the dialog. */
HWND open_dialog(const Copy &copy, int button, const wchar_t *caption, const std::string &what) {
  PostMessageA(item(copy, button), BM_CLICK, 0, 0);
  HWND dialog = nullptr;
  wait_for([&] { return (dialog = dialog_of(copy, caption)) != nullptr; }, what + " opens");
  return dialog;
}

/* Waits until the dialog is gone and the main window takes input again. */
bool wait_closed(const Copy &copy, const wchar_t *caption, const std::string &what) {
  return wait_for([&] { return dialog_of(copy, caption) == nullptr && IsWindowEnabled(copy.window); },
                  what + " ends and the main window is enabled");
}

void print_rect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

/* ---- checks of the window command ------------------------------------------- */

void check_main_window(const Copy &copy) {
  char class_name[64] = "";
  GetClassNameA(copy.window, class_name, sizeof class_name);
  check_bytes(class_name, KMOLE_NAME, "class of the main window");
  check_wide(window_text_w(copy.window), L"" KMOLE_PRODUCT, "caption of the main window");
  LONG style = GetWindowLongA(copy.window, GWL_STYLE);
  check((style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)) == (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
        "main window: caption, system menu and minimise box");
  check(!(style & (WS_MAXIMIZEBOX | WS_THICKFRAME)), "main window: can be maximised or resized");

  /* DS_CENTER: the window stands in the middle of the work area, not at the
     template's position. */
  RECT window, work;
  GetWindowRect(copy.window, &window);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  long dx = (window.left + window.right) - (work.left + work.right);
  long dy = (window.top + window.bottom) - (work.top + work.bottom);
  check(dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2, "main window not centred");

  check(GetClassLongPtrA(copy.window, GCL_STYLE) == (CS_HREDRAW | CS_VREDRAW), "class style");
  check(GetClassLongPtrA(copy.window, GCL_CBWNDEXTRA) == DLGWINDOWEXTRA, "class window extra bytes");

  check_bytes(window_text(item(copy, IDC_EQUATION)), "", "equation field at start");
  check_bytes(result_of(copy), "", "result field at start");
}

struct BalanceCase {
  const char *equation;
  const char *result; /* bytes shown in the result field */
};

/* Balanced equations and engine messages are shown alike; each row replaces
   the result of the row before it. */
const BalanceCase BALANCE_CASES[] = {
    {"H2+O2=H2O", "2 H2 + O2 = 2 H2O"},
    {"FeO1.5+HCl=FeCl3+H2O", "2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O"},
    {"Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", "Cr2O7{2-} + 14 H{+} + 6 e = 2 Cr{3+} + 7 H2O"},
    {"", "Неверное использование '='"},           /* the empty field */
    {"H2+O2", "Неверное использование '='"},
    {"H2O=O2", "Элемент H  не может быть уравнен"}, /* a message with its symbol */
    {"Fe{3+=Fe", "Синтаксическая ошибка"},
    {"H 2 + O 2 = H 2 O", "2 H2 + O2 = 2 H2O"},   /* blanks anywhere */
};

void check_balancing(const Copy &copy) {
  for (const BalanceCase &c : BALANCE_CASES) {
    set_equation(copy, c.equation);
    click(copy, IDC_BALANCE);
    check_bytes(result_of(copy), c.result, std::string("balancing \"") + c.equation + "\"");
  }

  /* "Очистить" empties both fields, the read-only one included. */
  set_equation(copy, "H2+O2=H2O");
  click(copy, IDC_BALANCE);
  click(copy, IDC_CLEAR);
  check_bytes(window_text(item(copy, IDC_EQUATION)), "", "equation field after clearing");
  check_bytes(result_of(copy), "", "result field after clearing");

  /* 300 characters: the engine sees the first 254, the field keeps all.
     The tail past 254 would make the engine answer otherwise. */
  std::string head = "H2+O2=H2O";
  head.resize(254, ' ');
  std::string tail = "+Fe";
  tail.resize(300 - 254, ' ');
  set_equation(copy, head + tail);
  click(copy, IDC_BALANCE);
  check_bytes(result_of(copy), "2 H2 + O2 = 2 H2O", "300-character equation is cut to 254");
  check(engine_result(head + tail) != "2 H2 + O2 = 2 H2O", "the tail past 254 characters matters");
  check(window_text(item(copy, IDC_EQUATION)).size() == 300, "the field keeps all 300 characters");

  /* A result far longer than 256 bytes shows whole. */
  const std::string huge = "H=H1e300";
  set_equation(copy, huge);
  click(copy, IDC_BALANCE);
  std::string expected = engine_result(huge);
  check(expected.size() > 300, "a result of more than 300 bytes for " + huge);
  check_bytes(result_of(copy), expected, "long result of " + huge);

  /* WM_COMMAND acts on the whole wParam: a notification code in the high
     word, or an edit control's notification, does nothing. */
  set_equation(copy, "H2+O2=H2O");
  SendMessageA(copy.window, WM_COMMAND, MAKEWPARAM(IDC_CLEAR, BN_DBLCLK),
               reinterpret_cast<LPARAM>(item(copy, IDC_CLEAR)));
  SendMessageA(copy.window, WM_COMMAND, MAKEWPARAM(IDC_BALANCE, 1), 0);
  SendMessageA(copy.window, WM_COMMAND, MAKEWPARAM(IDC_EQUATION, EN_CHANGE),
               reinterpret_cast<LPARAM>(item(copy, IDC_EQUATION)));
  SendMessageA(copy.window, WM_COMMAND, IDC_BALANCE - 1, 0);
  SendMessageA(copy.window, WM_COMMAND, IDC_SHOW_ABOUT + 1, 0);
  check_bytes(window_text(item(copy, IDC_EQUATION)), "H2+O2=H2O", "notification codes clear nothing");
  check_bytes(result_of(copy), expected, "notification codes balance nothing");
  /* The plain command does act. */
  SendMessageA(copy.window, WM_COMMAND, IDC_BALANCE, 0);
  check_bytes(result_of(copy), "2 H2 + O2 = 2 H2O", "WM_COMMAND with wParam IDC_BALANCE");
}

/* The first line of the help field that shows. */
LRESULT first_visible_line(HWND text) { return SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0); }

void check_help(const Copy &copy) {
  /* First opening: the text and the field's styles. Then the text is
     scrolled away from where it opened. */
  HWND dialog = open_dialog(copy, IDC_SHOW_HELP, HELP_CAPTION, "Help");
  if (!dialog)
    return;
  check(!IsWindowEnabled(copy.window), "main window disabled under the Help dialog");
  HWND text = GetDlgItem(dialog, IDC_HELP_TEXT);
  check_bytes(window_text(text), GUI_HELP_TEXT, "help text in the Help dialog");
  LONG style = GetWindowLongA(text, GWL_STYLE);
  check((style & (ES_READONLY | ES_MULTILINE | WS_VSCROLL)) == (ES_READONLY | ES_MULTILINE | WS_VSCROLL),
        "help field read-only, multi-line, with a vertical scroll bar");
  check(!(style & (WS_HSCROLL | ES_AUTOHSCROLL)), "help field scrolls sideways");
  /* The dialog manager selects the whole text of the field it gives the
     focus to; where the field then stands is the system's affair (Wine
     scrolls to the end of the selection). Each opening must start alike. */
  const LRESULT opened_at = first_visible_line(text);
  SendMessageA(text, WM_VSCROLL, opened_at == 0 ? SB_BOTTOM : SB_TOP, 0);
  check(first_visible_line(text) != opened_at, "help text scrolls");
  SendMessageA(text, WM_CHAR, 'x', 0);
  check_bytes(window_text(text), GUI_HELP_TEXT, "help text cannot be edited");
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  wait_closed(copy, HELP_CAPTION, "Help on OK");

  /* Second opening: the same text, standing where it stood when the dialog
     first opened, not where it was left; the close box ends it. */
  dialog = open_dialog(copy, IDC_SHOW_HELP, HELP_CAPTION, "Help again");
  if (!dialog)
    return;
  text = GetDlgItem(dialog, IDC_HELP_TEXT);
  check_bytes(window_text(text), GUI_HELP_TEXT, "help text on the second opening");
  check(first_visible_line(text) == opened_at, "help text opens where it opened the first time");
  PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  wait_closed(copy, HELP_CAPTION, "Help on its close box");
}

void check_about(const Copy &copy) {
  HWND dialog = open_dialog(copy, IDC_SHOW_ABOUT, ABOUT_CAPTION, "About");
  if (!dialog)
    return;
  check(!IsWindowEnabled(copy.window), "main window disabled under the About box");
  check_bytes(window_text(GetDlgItem(dialog, IDC_ABOUT_PRODUCT)), KMOLE_PRODUCT, "About product label");
  check_bytes(window_text(GetDlgItem(dialog, IDC_ABOUT_NOTICE)), "(C) 2026 Команда K_MOLE", "About notice");
  check(SendMessageA(GetDlgItem(dialog, IDC_ABOUT_ICON), STM_GETICON, 0, 0) != 0, "About box shows an icon");
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  wait_closed(copy, ABOUT_CAPTION, "About on OK");

  dialog = open_dialog(copy, IDC_SHOW_ABOUT, ABOUT_CAPTION, "About again");
  if (!dialog)
    return;
  PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  wait_closed(copy, ABOUT_CAPTION, "About on its close box");
}

/* Closes the main window as its close box does and checks the exit code. */
void close_copy(Copy &copy, const std::string &what) {
  PostMessageA(copy.window, WM_SYSCOMMAND, SC_CLOSE, 0);
  if (!check(WaitForSingleObject(copy.process.hProcess, WAIT_LIMIT_MS) == WAIT_OBJECT_0,
             what + " ends when its window is closed")) {
    TerminateProcess(copy.process.hProcess, 1);
    return;
  }
  DWORD code = 1;
  GetExitCodeProcess(copy.process.hProcess, &code);
  check(code == 0, what + ": exit code " + std::to_string(code));
  CloseHandle(copy.process.hProcess);
  CloseHandle(copy.process.hThread);
}

int run_window(const char *program) {
  Copy first, second;
  if (!start_copy(program, "", &first))
    return 1;
  /* Arguments change nothing, and a second copy has its own window. */
  if (!start_copy(program, "/b H2+O2=H2O --help", &second)) {
    close_copy(first, "first copy");
    return 1;
  }
  check(first.window != second.window, "each copy has its own window");
  check_main_window(first);
  check_main_window(second);
  check_balancing(first);
  check_help(first);
  check_about(first);

  set_equation(second, "FeO1.5+HCl=FeCl3+H2O");
  click(second, IDC_BALANCE);
  check_bytes(result_of(second), "2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O", "balancing in the second copy");
  check_bytes(result_of(first), "2 H2 + O2 = 2 H2O", "the first copy keeps its own result");

  close_copy(first, "first copy");
  close_copy(second, "second copy");
  return 0;
}

/* ---- commands for the real-keystroke script ---------------------------------- */

int run_point_equation() {
  Copy copy;
  if (!attach(&copy))
    return 1;
  /* The window can be found before its controls are made and shown: wait
     for a field with a real place on the screen. */
  RECT r = {};
  auto placed = [&] {
    HWND equation = item(copy, IDC_EQUATION);
    return equation != nullptr && IsWindowVisible(equation) && GetWindowRect(equation, &r) &&
           r.right > r.left && r.bottom > r.top;
  };
  if (!wait_for(placed, "the equation field to show"))
    return 1;
  std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return 0;
}

int run_typed(const std::string &text) {
  Copy copy;
  if (!attach(&copy))
    return 1;
  HWND equation = item(copy, IDC_EQUATION);
  if (!wait_for([&] { return window_text(equation) == text; }, "the equation field to hold \"" + text + "\"")) {
    check_bytes(window_text(equation), text, "typed equation");
    return 1;
  }
  check_bytes(result_of(copy), "", "Enter in the equation field balances nothing");
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(copy.window, nullptr), &info);
  check(info.hwndFocus == equation, "Tab leaves the focus in the equation field");
  check(IsWindowVisible(copy.window), "Esc leaves the window open");
  return 0;
}

int run_balance(const std::string &equation) {
  Copy copy;
  if (!attach(&copy))
    return 1;
  set_equation(copy, equation);
  click(copy, IDC_BALANCE);
  check_bytes(result_of(copy), engine_result(equation), "balancing \"" + equation + "\"");
  print_rect(copy.window);
  return 0;
}

const wchar_t *caption_of(const std::string &which) {
  return which == "help" ? HELP_CAPTION : which == "about" ? ABOUT_CAPTION : nullptr;
}

int run_open(const std::string &which) {
  Copy copy;
  if (!attach(&copy))
    return 1;
  HWND dialog = open_dialog(copy, which == "help" ? IDC_SHOW_HELP : IDC_SHOW_ABOUT, caption_of(which), which);
  if (!dialog)
    return 1;
  if (which == "help")
    check_bytes(window_text(GetDlgItem(dialog, IDC_HELP_TEXT)), GUI_HELP_TEXT, "help text");
  else
    check_bytes(window_text(GetDlgItem(dialog, IDC_ABOUT_PRODUCT)), KMOLE_PRODUCT, "About product label");
  print_rect(dialog);
  return 0;
}

int run_closed(const std::string &which) {
  Copy copy;
  if (!attach(&copy))
    return 1;
  wait_closed(copy, caption_of(which), which);
  return 0;
}

int usage() {
  std::printf("usage: gui_driver window KMOLEWIN.exe | point-equation | typed TEXT |\n"
              "       balance EQUATION | open help|about | closed help|about\n");
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2)
    return usage();
  const std::string command = argv[1];
  const std::string argument = argc > 2 ? argv[2] : "";
  int status;
  if (command == "window" && argc == 3)
    status = run_window(argv[2]);
  else if (command == "point-equation" && argc == 2)
    status = run_point_equation();
  else if (command == "typed" && argc == 3)
    status = run_typed(argument);
  else if (command == "balance" && argc == 3)
    status = run_balance(argument);
  else if ((command == "open" || command == "closed") && argc == 3 && caption_of(argument))
    status = command == "open" ? run_open(argument) : run_closed(argument);
  else
    return usage();
  std::fflush(stdout);
  if (failures)
    std::fprintf(stderr, "gui_driver %s: %d failure(s)\n", command.c_str(), failures);
  return status != 0 || failures ? 1 : 0;
}
