// SPDX-License-Identifier: MIT
// Batch input that arrives while the program runs: a FIFO, a pipe on
// standard input, a terminal. The writer sends one line and keeps its end
// open; the answer to that line must come out before the writer sends more
// or closes. Then the rest follows, and the whole output must be the same
// bytes as for a regular file.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "e2e_support.h"
#include "kmole_version.h"

namespace {

// A generous bound for a loaded machine: it only keeps a broken program from
// hanging the test, and times nothing.
const int WAIT_MS = 10000;

long now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

enum Feed {
  FEED_FIFO,     // -pFILE with FILE a FIFO that the test writes
  FEED_PIPE,     // -p/dev/stdin with standard input a pipe
  FEED_TERMINAL  // -p/dev/stdin typed at a pseudo-terminal
};

// One run of the program whose batch input the test writes piece by piece.
class LiveRun {
 public:
  LiveRun(Feed feed, const std::string &argument, const TempDirectory &dir) : feed_(feed) {
    const char *program = program_path();
    std::string fifo = dir.path() + "/in.fifo";
    if (feed == FEED_FIFO && mkfifo(fifo.c_str(), 0600) != 0) return;
    if (feed == FEED_TERMINAL) {
      pid_ = forkpty(&output_, nullptr, nullptr, nullptr);
      if (pid_ == 0) exec(program, argument, dir);
      input_ = output_;
      return;
    }
    int in_pipe[2], out_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in_pipe[0], 0);
      dup2(out_pipe[1], 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], null}) close(fd);
      exec(program, argument, dir);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    output_ = out_pipe[0];
    if (feed == FEED_PIPE) {
      input_ = in_pipe[1];
    } else {
      close(in_pipe[1]);
      input_ = open_fifo_for_writing(fifo);
    }
  }
  ~LiveRun() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0 && input_ != output_) close(input_);
    if (output_ >= 0) close(output_);
  }
  bool started() const { return pid_ > 0 && input_ >= 0 && output_ >= 0; }
  const std::string &output() const { return output_text_; }

  void send(const std::string &bytes) {
    ASSERT_EQ(write(input_, bytes.data(), bytes.size()), (ssize_t)bytes.size());
  }

  // Ends the input: closes the writing end, or types Ctrl-D at the terminal.
  void end_input() {
    if (feed_ == FEED_TERMINAL) {
      send("\x04");
    } else {
      close(input_);
      input_ = -1;
    }
  }

  // Reads the program's output until it is `expected`, or until WAIT_MS pass
  // or it can no longer become that. Returns true when it is.
  bool output_becomes(const std::string &expected) {
    long deadline = now_ms() + WAIT_MS;
    while (output_text_.size() < expected.size() &&
           expected.compare(0, output_text_.size(), output_text_) == 0) {
      long left = deadline - now_ms();
      if (left <= 0 || !read_some((int)left)) break;
    }
    return output_text_ == expected;
  }

  // Waits for the program's end, reading its last output. Returns its exit
  // code, or -1 when it did not end by itself within WAIT_MS.
  int wait_for_end() {
    long deadline = now_ms() + WAIT_MS;
    for (;;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        while (read_some(300)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (now_ms() > deadline) return -1;
      if (!read_some(50)) usleep(10000);
    }
  }

 private:
  [[noreturn]] static void exec(const char *program, const std::string &argument,
                                const TempDirectory &dir) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(argument.c_str()), nullptr};
    execv(program, argv);
    _exit(127);
  }

  // Opens the FIFO once the program has opened it for reading; without a
  // reader a non-blocking open fails with ENXIO, so it is tried again.
  static int open_fifo_for_writing(const std::string &fifo) {
    long deadline = now_ms() + WAIT_MS;
    for (;;) {
      int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
      }
      if (errno != ENXIO || now_ms() > deadline) return -1;
      usleep(10000);
    }
  }

  // Reads once, waiting up to `ms`. Returns false when nothing came.
  bool read_some(int ms) {
    pollfd fd = {output_, POLLIN, 0};
    if (poll(&fd, 1, ms) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;  // the end of the pipe, or EIO from a closed terminal
    output_text_.append(buffer, (size_t)n);
    return true;
  }

  Feed feed_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  bool ended_ = false;
  std::string output_text_;
};

// What a terminal shows of the program's output: every LF as CR LF.
std::string on_screen(const std::string &text) {
  std::string screen;
  for (char ch : text) {
    if (ch == '\n') screen += '\r';
    screen += ch;
  }
  return screen;
}

struct LiveCase {
  Feed feed;
  const char *argument;
  const char *first;  // the answer to the first line
  const char *rest;   // the answers to the other lines
  const char *why;
};

const char FIRST_LINE[] = "H2+O2=H2O\n";
const char OTHER_LINES[] = "; more\nh2+O2=H2O\nFe{3+}+e=Fe\n";

const LiveCase live_cases[] = {
    {FEED_FIFO, "-pin.fifo", "1) 2 H2 + O2 = 2 H2O\n",
     "2) ; more \n3) h2+O2=H2O : Синтаксическая ошибка\n4) Fe{3+} + 3 e = Fe\n",
     "a FIFO, numbered"},
    {FEED_FIFO, "-bin.fifo", "2 H2 + O2 = 2 H2O\n", "Fe{3+} + 3 e = Fe\n", "a FIFO, brief"},
    {FEED_PIPE, "-p/dev/stdin", "1) 2 H2 + O2 = 2 H2O\n",
     "2) ; more \n3) h2+O2=H2O : Синтаксическая ошибка\n4) Fe{3+} + 3 e = Fe\n",
     "a pipe on standard input, numbered"},
    {FEED_PIPE, "-b/dev/stdin", "2 H2 + O2 = 2 H2O\n", "Fe{3+} + 3 e = Fe\n",
     "a pipe on standard input, brief"},
    {FEED_TERMINAL, "-p/dev/stdin", "1) 2 H2 + O2 = 2 H2O\n",
     "2) ; more \n3) h2+O2=H2O : Синтаксическая ошибка\n4) Fe{3+} + 3 e = Fe\n",
     "typed at a terminal, numbered"},
};

TEST(LiveBatch, EachAnswerComesBeforeTheNextLine) {
  for (const LiveCase &c : live_cases) {
    SCOPED_TRACE(c.why);
    TempDirectory dir;
    LiveRun run(c.feed, c.argument, dir);
    ASSERT_TRUE(run.started());
    bool terminal = c.feed == FEED_TERMINAL;
    std::string name = std::string(c.argument).substr(2);
    std::string header = in_program_charset(KMOLE_PRODUCT "\nINPUT FILE:" + name + "\n");
    std::string first = in_program_charset(c.first);
    if (terminal) {
      header = on_screen(header);
      first = on_screen(first);
    }

    // The header before the first line: the program is waiting for it.
    ASSERT_TRUE(run.output_becomes(header)) << run.output();
    run.send(FIRST_LINE);
    std::string expected = header + (terminal ? on_screen(FIRST_LINE) : "") + first;
    ASSERT_TRUE(run.output_becomes(expected)) << "no answer while the writer waits";

    run.send(OTHER_LINES);
    run.end_input();
    EXPECT_EQ(run.wait_for_end(), 0);
    std::string rest = in_program_charset(c.rest);
    if (terminal) {
      // The terminal echoes the typed lines as they are typed, before the
      // program reads them.
      expected += on_screen(OTHER_LINES);
      rest = on_screen(rest);
    }
    EXPECT_EQ(run.output(), expected + rest);
  }
}

// A regular file with the same lines gives the same bytes after its header.
TEST(LiveBatch, SameOutputAsARegularFile) {
  for (const char *option : {"-p", "-b"}) {
    SCOPED_TRACE(option);
    TempDirectory dir;
    dir.write("data.txt", std::string(FIRST_LINE) + OTHER_LINES);
    Outcome file = run_program({std::string(option) + "data.txt"}, "", dir.path());
    Outcome pipe =
        run_program({std::string(option) + "/dev/stdin"}, std::string(FIRST_LINE) + OTHER_LINES);
    std::string file_header = KMOLE_PRODUCT "\nINPUT FILE:data.txt\n";
    std::string pipe_header = KMOLE_PRODUCT "\nINPUT FILE:/dev/stdin\n";
    ASSERT_EQ(file.out.compare(0, file_header.size(), file_header), 0);
    EXPECT_EQ(pipe.out, pipe_header + file.out.substr(file_header.size()));
    EXPECT_EQ(pipe.exit_code, 0);
  }
}

}  // namespace
