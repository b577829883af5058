/*
** kmole_web.cpp - the page's way into the engine and into the console's
** batch loop, compiled to WebAssembly.
**
** One equation: the page writes the field's UTF-8 bytes (at most
** MAX_PIECE_CHARS) into the equation buffer, calls kmole_balance, and reads
** the terminated result back. Nothing is allocated; the buffers are static.
**
** Many equations: kmole_batch runs the console's own process_batch, the
** loop and reader that kmolecon uses, over two streams whose bytes come from
** and go to the page: reads call Module.kmoleRead(buffer, size), which
** resolves to the number of bytes it put there (0 at the end, -1 when the
** input could not be read), and the program waits for it without holding the
** page; writes call Module.kmoleWrite(data, size).
*/
#include <emscripten.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>

#include "console.h"
#include "kmole.h"

EM_ASYNC_JS(int, page_read, (char *buffer, int size), {
  return await Module.kmoleRead(buffer, size);
});

EM_JS(void, page_write, (const char *data, int size), {
  Module.kmoleWrite(data, size);
});

static char equation[LINE_BUFFER_SIZE];
static char result[BALANCE_RESULT_SIZE];

/* True once a read of the batch input failed: the output is then not whole. */
static bool input_failed;

static ssize_t read_input(void *, char *buffer, size_t size) {
  if (size > (size_t)0x40000000) size = 0x40000000; /* what one int can say */
  int got = page_read(buffer, (int)size);
  if (got < 0) {
    input_failed = true;
    return -1;
  }
  return got;
}

static ssize_t write_output(void *, const char *data, size_t size) {
  page_write(data, (int)size);
  return (ssize_t)size;
}

extern "C" {

/* The buffer the page writes the equation into: LINE_BUFFER_SIZE bytes, at
   most MAX_PIECE_CHARS of text and a terminator. */
EMSCRIPTEN_KEEPALIVE char *kmole_equation_buffer(void) { return equation; }

/* Its room for text, so that the page cuts where the engine's callers do. */
EMSCRIPTEN_KEEPALIVE int kmole_equation_limit(void) { return MAX_PIECE_CHARS; }

/* Balances the equation buffer; returns the status (0 balanced, 1 message).
   The buffer is terminated here again, whatever the page wrote. */
EMSCRIPTEN_KEEPALIVE int kmole_balance(void) {
  equation[MAX_PIECE_CHARS] = '\0';
  return balance_equation(equation, result, sizeof result);
}

/* The terminated result of the last kmole_balance. */
EMSCRIPTEN_KEEPALIVE const char *kmole_result(void) { return result; }

/* The console's batch loop over the page's input, `numbered` non-zero for
   numbered mode and zero for brief. Returns 0 when the input was read to
   its end, 1 when a read failed (the output then stops early) and 2 when the
   streams could not be set up. */
EMSCRIPTEN_KEEPALIVE int kmole_batch(int numbered) {
  static const cookie_io_functions_t INPUT = {read_input, nullptr, nullptr, nullptr};
  static const cookie_io_functions_t OUTPUT = {nullptr, write_output, nullptr, nullptr};
  input_failed = false;
  FILE *in = fopencookie(nullptr, "rb", INPUT);
  FILE *out = fopencookie(nullptr, "wb", OUTPUT);
  if (in == nullptr || out == nullptr) {
    if (in != nullptr) fclose(in);
    if (out != nullptr) fclose(out);
    return 2;
  }
  process_batch(in, out, numbered ? BATCH_NUMBERED : BATCH_BRIEF);
  fclose(in);
  fclose(out);
  return input_failed ? 1 : 0;
}

}
