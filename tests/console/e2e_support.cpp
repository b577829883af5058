// SPDX-License-Identifier: MIT
// Running the console program for the end-to-end tests.
#include "e2e_support.h"

#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "kmole_version.h"

const char BANNER[] =
    "\n"
    "\n"
    "**************************************\n"
    KMOLE_BANNER_PRODUCT_LINE "\n"
    "*   Уравнивание химических реакций   *\n"
    KMOLE_BANNER_NOTICE_LINE "\n"
    "*                                    *\n"
    "*   Консольная версия                *\n"
    "*                                    *\n"
    "*   Для получения справки запустите  *\n"
    "*   с ключом -?, -h или --help       *\n"
    "**************************************\n";

const char HELP[] =
    " " KMOLE_PRODUCT "      (C) 2026 Команда K_MOLE\n"
    "  Программа предназначена для автоматического уравнивания уравнений химических\n"
    "  реакций математическими методами. Уравнения вводятся в естественном виде\n"
    "  [Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O     CaSO4*0.5H2O+H2O=CaSO4*2H2O\n"
    "  Cr2O7{2-}+H{+}+e=Cr{3+}+H2O           Fe{3+}+e=Fe\n"
    "  FeO1.5+HCl=FeCl3+H2O и т.п.\n"
    "  В случае путаницы между продуктами реакции и исходными веществами\n"
    "  (например, H2O в ОВР), программа устраняет ошибку.\n"
    "  ОГРАНИЧЕНИЯ:\n"
    "  1. формула одного вещества может содержать лишь по одной паре () и []\n"
    "     и не более одной *\n"
    "  2. не все реакции можно уравнять с помощью этой программы, например\n"
    "     2NO2 + O3 = N2O5 + O2\n"
    "  3. уравнение не может содержать более 20 элементов и/или веществ\n"
    "  4. Недопустимо использование нескольких + и - в заряде: Sn{++} SO4{--} и т.п\n"
    "  КЛЮЧИ КОМАНДНОЙ СТРОКИ:\n"
    "  <без ключей>  диалоговый режим\n"
    "  -?,-h,--help  вывод этой справки\n"
    "  -pfilename    каждая строка из файла filename за исключением комментариев\n"
    "  рассматривается как уравнение реакции и уравнивается.\n"
    "  -bfilename    то же, что и -pfilename, но выводятся только уравненные\n"
    "  реакции без нумерации строк на выходе (краткий вывод)\n";

const char PROMPT[] = "  Введите уравнение реакции:\n";
const char RESULT_HEADING[] = "  Результат:\n";
const char EXIT_PROMPT[] = "  Нажмите <ENTER> для выхода\n";

std::string interactive_output(const std::string &answer, bool heading) {
  return std::string(BANNER) + PROMPT + (heading ? RESULT_HEADING : "") + "  " + answer + "\n" +
         EXIT_PROMPT;
}

const char *program_path() {
  const char *path = getenv("KMOLECON");
  if (path == nullptr || *path == '\0')
    throw std::runtime_error("KMOLECON must name the program under test");
  return path;
}

std::string in_program_charset(const std::string &utf8) {
  iconv_t cd = iconv_open(KMOLECON_CHARSET, "UTF-8");
  if (cd == (iconv_t)-1) throw std::runtime_error("iconv_open " KMOLECON_CHARSET);
  std::string converted(utf8.size() * 4 + 16, '\0');
  char *in = const_cast<char *>(utf8.data());
  size_t in_left = utf8.size();
  char *out = &converted[0];
  size_t out_left = converted.size();
  size_t done = iconv(cd, &in, &in_left, &out, &out_left);
  iconv_close(cd);
  if (done == (size_t)-1) throw std::runtime_error("iconv: text not convertible");
  converted.resize(converted.size() - out_left);
  return converted;
}

// Moves bytes between the test and the child until both output pipes close.
static void pump(int to_child, const std::string &input, int from_out, int from_err, Outcome *run) {
  size_t written = 0;
  if (input.empty()) {
    close(to_child);
    to_child = -1;
  }
  while (from_out >= 0 || from_err >= 0) {
    struct pollfd fds[3];
    int count = 0;
    int watched[3];
    if (to_child >= 0) { fds[count] = {to_child, POLLOUT, 0}; watched[count++] = 0; }
    if (from_out >= 0) { fds[count] = {from_out, POLLIN, 0}; watched[count++] = 1; }
    if (from_err >= 0) { fds[count] = {from_err, POLLIN, 0}; watched[count++] = 2; }
    if (poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll");
    }
    for (int i = 0; i < count; i++) {
      if (fds[i].revents == 0) continue;
      if (watched[i] == 0) {
        ssize_t n = write(to_child, input.data() + written, input.size() - written);
        if (n > 0) written += (size_t)n;
        if (n < 0 || written == input.size()) {  // done, or the child stopped reading
          close(to_child);
          to_child = -1;
        }
        continue;
      }
      int *fd = watched[i] == 1 ? &from_out : &from_err;
      std::string *sink = watched[i] == 1 ? &run->out : &run->err;
      char buffer[65536];
      ssize_t n = read(*fd, buffer, sizeof buffer);
      if (n > 0) {
        sink->append(buffer, (size_t)n);
      } else if (n == 0 || errno != EINTR) {
        close(*fd);
        *fd = -1;
      }
    }
  }
  if (to_child >= 0) close(to_child);
}

// The program run in `directory`, its streams as `redirect` says, or with
// SIGPIPE as it inherits it when `redirect` is null.
static Outcome run_in(const std::vector<std::string> &arguments, const std::string &input,
                      const std::string &directory, const Redirect *redirect) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) throw std::runtime_error("pipe");
  std::vector<char *> argv;
  const char *program = program_path();
  argv.push_back(const_cast<char *>(program));
  for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);

  if (redirect != nullptr && redirect->closed_pipe) {
    close(out_pipe[0]);  // before the fork: no process holds the reading end
    out_pipe[0] = -1;
  }
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
      if (fd >= 0) close(fd);
    if (redirect != nullptr) {
      if (!redirect->input_file.empty()) {
        int fd = open(redirect->input_file.c_str(), O_RDONLY);
        if (fd < 0 || dup2(fd, 0) < 0) _exit(125);
        close(fd);
      }
      if (!redirect->output_file.empty()) {
        int fd = open(redirect->output_file.c_str(), O_WRONLY);
        if (fd < 0 || dup2(fd, 1) < 0) _exit(125);
        close(fd);
      }
      signal(SIGPIPE, redirect->sigpipe_default ? SIG_DFL : SIG_IGN);
    }
    if (chdir(directory.c_str()) != 0) _exit(126);
    execv(program, argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // A child that stops reading early must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  Outcome run{"", "", -1, 0};
  pump(in_pipe[1], input, out_pipe[0], err_pipe[0], &run);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

Outcome run_program(const std::vector<std::string> &arguments, const std::string &input,
                const std::string &directory) {
  return run_in(arguments, input, directory, nullptr);
}

Outcome run_redirected(const std::vector<std::string> &arguments, const Redirect &redirect,
                       const std::string &input) {
  return run_in(arguments, input, ".", &redirect);
}

TempDirectory::TempDirectory() {
  const char *base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/kmolecon_test.XXXXXX";
  if (mkdtemp(&pattern[0]) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;  // a left-over directory harms no later run
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::write(const std::string &name, const std::string &bytes) const {
  std::string file = path_ + "/" + name;
  FILE *f = fopen(file.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot create " + file);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return file;
}
