// SPDX-License-Identifier: MIT
/*
** line_reader.h - the one reader of lines, for standard input and for batch
** files alike.
**
** The reader takes the bytes of a stream opened in binary and applies the
** text-reading rules itself, so that every platform reads every file the
** same way:
**
** - One read takes characters until it has taken a line feed (which stays in
**   the piece as its last character), until it has taken MAX_PIECE_CHARS
**   characters, or until the end of the input. The rest of a longer line is
**   left for the next read.
** - A carriage return is dropped and the byte after it is taken in its
**   place, as it is: CR LF reads as LF, and of CR CR only the first goes.
** - The byte 0x1A is an end-of-file mark and is consumed. At the start of a
**   read it ends the input for good, even if bytes follow it; after other
**   characters it ends the piece, and the next read goes on behind it.
** - A NUL is taken like any other byte, so it counts towards the piece; the
**   terminator it makes cuts the line for everything done with it later.
** - A read error ends the input like its end. A piece that it interrupts is
**   discarded, and reader_failed tells the caller that the input did not
**   end whole.
*/
#ifndef KMOLE_LINE_READER_H
#define KMOLE_LINE_READER_H

#include <stddef.h>
#include <stdio.h>

#include "cleaning.h"
#include "batch.h"

constexpr size_t READ_BLOCK_SIZE = 65536; /* bytes fetched by one fread in block mode */

enum ReadMode {
  READ_BLOCKS, /* whole blocks with fread: regular files and memory streams */
  READ_BYTES   /* one byte at a time: a terminal, a pipe or a FIFO, where a
                  block read would wait for a whole block instead of
                  returning with the line at hand */
};

/*
** The mode for reading `in`: READ_BLOCKS for a regular file and for a stream
** without a descriptor (one in memory), which hold all their bytes already;
** READ_BYTES for anything else (a terminal, a pipe, a FIFO, a device) and for
** a descriptor that cannot be looked at, whose lines may arrive one by one.
*/
ReadMode read_mode_for(FILE *in);

struct LineReader {
  FILE *in;
  ReadMode mode;
  size_t position;  /* next byte of `block` to take */
  size_t length;    /* bytes held in `block` */
  bool drained;     /* the stream gave its last bytes: no further fread */
  bool failed;      /* ...because of a read error */
  bool finished;    /* no read yields anything any more */
  bool plain;       /* the last piece read holds no byte below 0x20 but
                       maybe the line feed that ends it */
  unsigned char block[READ_BLOCK_SIZE];
};

/* Prepares `reader` to read `in` from where it stands. */
void reader_open(LineReader *reader, FILE *in, ReadMode mode);

/*
** Reads the next piece into `line` (LINE_BUFFER_SIZE bytes), terminates it
** and notes in `plain` whether it needs cleaning. Returns the number of
** characters taken, 1 to MAX_PIECE_CHARS (NULs included), or 0 when the
** read yields nothing: end of input, 0x1A at the start of the read, or a
** read error. After a 0 every later read gives 0 and
** `line` is left as it was.
*/
size_t read_piece(LineReader *reader, char *line);

/*
** Cleans the piece that read_piece has just put into `line` (`taken` bytes,
** not 0) as blank_control_characters does, and returns its length up to its first
** NUL. A piece in which the reader met no byte below 0x20 but the line feed
** that ends it needs no scan: that line feed alone becomes a blank.
*/
inline size_t clean_piece(const LineReader *reader, char *line, size_t taken) {
  if (!reader->plain) return blank_control_characters(line, taken);
  if (line[taken - 1] == '\n') line[taken - 1] = ' ';
  return taken;
}

/* True when the input ended with a read error rather than at its end. */
inline bool reader_failed(const LineReader *reader) { return reader->failed; }

#endif
