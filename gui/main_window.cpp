// SPDX-License-Identifier: MIT
/*
** main_window.cpp - WinMain and the main window of kmolewin.
**
** The main window is a window of our own class "K_MOLE" made from the dialog
** template of the same name, with no dialog procedure: every message goes to
** MainWindowProc, and whatever it does not handle goes to DefWindowProcA. The
** message loop does not call IsDialogMessageA, so the window has no dialog
** keyboard interface (Tab, Enter and Esc do nothing); the buttons are worked
** with the mouse.
**
** Compiled with -fexec-charset=CP1251: the few texts here reach Win32 through
** the ANSI entry points.
*/
#include <windows.h>

#include "balance.h"
#include "kmolewin.h"
#include "resource.h"

HINSTANCE saved_instance = nullptr;

/* GetDlgItemTextA copies at most its count less one characters and a
   terminator, so at most MAX_EQUATION_CHARS characters reach the engine. */
constexpr int EQUATION_BUFFER_SIZE = MAX_EQUATION_CHARS + 1;
constexpr int CLASS_BACKGROUND = 5;       /* COLOR_MENU + 1: the system menu colour */
constexpr int BUTTON_COUNT = 4;           /* [buttons] IDC_BALANCE .. IDC_SHOW_ABOUT */

/* ---- button actions ------------------------------------------------------- */

/* Reads the equation field, balances it and shows the engine's text, balanced
   equation or message alike, in the result field. The result buffer holds
   the longest text the engine can write, so the result always shows whole. */
static void balance_clicked(HWND window) {
  char equation[EQUATION_BUFFER_SIZE];
  char result[BALANCE_RESULT_SIZE];
  GetDlgItemTextA(window, IDC_EQUATION, equation, EQUATION_BUFFER_SIZE);
  balance_equation(equation, result, sizeof result);
  SetDlgItemTextA(window, IDC_RESULT, result);
}

/* Empties both fields. */
static void clear_clicked(HWND window) {
  SetDlgItemTextA(window, IDC_EQUATION, "");
  SetDlgItemTextA(window, IDC_RESULT, "");
}

/* Runs the dialog `name` modally over the main window; its result is of no
   interest, and a dialog that cannot be made shows nothing. */
static void show_dialog(HWND window, const char *name, DLGPROC procedure) {
  DialogBoxParamA(saved_instance, name, window, procedure, 0);
}

/* Runs the action of the button whose id is `id` (IDC_BALANCE..IDC_SHOW_ABOUT). */
static void button_clicked(HWND window, WPARAM id) {
  switch (id) {
  case IDC_BALANCE:
    balance_clicked(window);
    break;
  case IDC_CLEAR:
    clear_clicked(window);
    break;
  case IDC_SHOW_HELP:
    show_dialog(window, HELP_TEMPLATE, HelpDialogProc);
    break;
  case IDC_SHOW_ABOUT:
    show_dialog(window, ABOUT_TEMPLATE, AboutDialogProc);
    break;
  }
}

/* ---- the window procedure ------------------------------------------------- */

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    saved_instance = reinterpret_cast<const CREATESTRUCTA *>(lParam)->hInstance;
    break;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  case WM_COMMAND:
    /* The whole wParam: a notification code in the high word (an edit
       control's, or anything but BN_CLICKED) never matches. */
    if (wParam - IDC_BALANCE <= BUTTON_COUNT - 1)
      button_clicked(window, wParam);
    break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

/* ---- start-up ------------------------------------------------------------- */

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSEXA window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = MainWindowProc;
  window_class.cbClsExtra = 0;
  window_class.cbWndExtra = DLGWINDOWEXTRA;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, KMOLE_NAME);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(CLASS_BACKGROUND));
  window_class.lpszMenuName = nullptr;
  window_class.lpszClassName = KMOLE_NAME;
  window_class.hIconSm = LoadIconA(instance, KMOLE_NAME);
  if (RegisterClassExA(&window_class) == 0) {
    MessageBoxA(nullptr, "Cannot register class", "Error", MB_OK);
    return 0;
  }

  HWND window = CreateDialogParamA(instance, KMOLE_NAME, nullptr, nullptr, 0);
  if (window == nullptr) {
    MessageBoxA(nullptr, "Cannot create window", "Error", MB_OK);
    return 0;
  }
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
