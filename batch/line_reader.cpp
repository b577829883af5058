// SPDX-License-Identifier: MIT
/*
** line_reader.cpp - reading pieces of lines (rules in line_reader.h).
*/
#include "line_reader.h"

#include <string.h>
#include <sys/stat.h>

#include "ordinary_run.h"

static const unsigned char CARRIAGE_RETURN = 0x0D;
static const unsigned char LINE_FEED = 0x0A;
static const unsigned char END_OF_FILE_MARK = 0x1A;

ReadMode read_mode_for(FILE *in) {
  int descriptor = fileno(in);
  if (descriptor < 0) return READ_BLOCKS;
  struct stat status;
  if (fstat(descriptor, &status) != 0) return READ_BYTES;
  return S_ISREG(status.st_mode) ? READ_BLOCKS : READ_BYTES;
}

void reader_open(LineReader *reader, FILE *in, ReadMode mode) {
  reader->in = in;
  reader->plain = true;
  reader->mode = mode;
  reader->position = 0;
  reader->length = 0;
  reader->drained = false;
  reader->failed = false;
  reader->finished = false;
}

/*
** Fills the empty block from the stream. Returns false when no byte came:
** end of input or a read error (then `failed` is set). A short block means
** the stream has nothing more to give, so no fread follows it: that keeps a
** terminal from being asked again after its end of input.
*/
static bool refill(LineReader *reader) {
  reader->position = 0;
  reader->length = 0;
  if (reader->drained) return false;
  if (reader->mode == READ_BYTES) {
    int c = getc(reader->in);
    if (c == EOF) {
      reader->drained = true;
      reader->failed = ferror(reader->in) != 0;
      return false;
    }
    reader->block[0] = (unsigned char)c;
    reader->length = 1;
    return true;
  }
  size_t got = fread(reader->block, 1, READ_BLOCK_SIZE, reader->in);
  if (got < READ_BLOCK_SIZE) {
    reader->drained = true;
    reader->failed = ferror(reader->in) != 0;
  }
  reader->length = got;
  return got > 0;
}

/* True when a byte is left to take, refilling the block when it is used up.
   False marks the input finished. */
static bool byte_ready(LineReader *reader) {
  if (reader->position < reader->length || refill(reader)) return true;
  reader->finished = true;
  return false;
}

/* The bytes with a rule of their own; every other byte is taken as it is. */
static bool is_special(unsigned char c) {
  return c == LINE_FEED || c == CARRIAGE_RETURN || c == END_OF_FILE_MARK;
}

size_t read_piece(LineReader *reader, char *line) {
  if (reader->finished) return 0;
  size_t taken = 0;
  reader->plain = true;
  for (;;) {
    if (!byte_ready(reader)) {
      if (reader->failed) return 0; /* the interrupted piece is discarded */
      break;
    }
    /* A run of ordinary bytes goes into the line in one copy. */
    const unsigned char *bytes = reader->block + reader->position;
    size_t run = reader->length - reader->position;
    if (run > (size_t)MAX_PIECE_CHARS - taken) run = (size_t)MAX_PIECE_CHARS - taken;
    size_t ordinary = ordinary_run(bytes, run);
    if (ordinary < run && !is_special(bytes[ordinary])) {
      reader->plain = false; /* another byte below 0x20 */
      do
        ordinary += 1 + ordinary_run(bytes + ordinary + 1, run - ordinary - 1);
      while (ordinary < run && !is_special(bytes[ordinary]));
    }
    memcpy(line + taken, bytes, ordinary);
    taken += ordinary;
    reader->position += ordinary;
    if (taken == (size_t)MAX_PIECE_CHARS) break;
    if (ordinary == run) continue; /* the block is used up */

    unsigned char c = reader->block[reader->position++];
    if (c == LINE_FEED) {
      line[taken++] = (char)c;
      break;
    }
    if (c == END_OF_FILE_MARK) {
      if (taken == 0) reader->finished = true;
      break;
    }
    /* A carriage return: dropped, and the byte after it taken as it is. */
    if (!byte_ready(reader)) {
      if (reader->failed) return 0;
      break;
    }
    c = reader->block[reader->position++];
    line[taken++] = (char)c;
    if (c < 0x20 && c != LINE_FEED) reader->plain = false;
    if (c == LINE_FEED || taken == (size_t)MAX_PIECE_CHARS) break;
  }
  if (taken > 0) line[taken] = '\0';
  return taken;
}
