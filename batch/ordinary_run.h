// SPDX-License-Identifier: MIT
/*
** ordinary_run.h - the scanner that the line reader and the cleaning share,
** private to the sources of the batch loop.
*/
#ifndef KMOLE_ORDINARY_RUN_H
#define KMOLE_ORDINARY_RUN_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

/*
** The number of bytes at the start of `bytes` (`count` of them) that are not
** below 0x20: every byte that the line reader or the cleaning treats on its
** own is below 0x20, so the run before the first such byte goes through
** them as a whole. The bytes are looked at 8 at a time, as one number whose
** first byte is the lowest: subtracting 0x20 from every byte at once, a byte
** below 0x20 borrows and shows its top bit, which a byte of 0x80 or above
** does not count for. Only the first byte to show it is certain to be below
** 0x20 (a borrow may carry into the bytes after it), and it is the one taken.
** The last 8 bytes are looked at as one number too, overlapping bytes
** already passed, which are known not to borrow.
*/
inline size_t ordinary_run(const unsigned char *bytes, size_t count) {
  const uint64_t ONES = 0x0101010101010101u;
  size_t start = 0;
  for (;;) {
    if (count < 8) break;
    size_t at = start + 8 <= count ? start : count - 8;
    uint64_t word;
    memcpy(&word, bytes + at, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word); /* the first byte the lowest */
#endif
    uint64_t flags = (word - 0x20 * ONES) & ~word & 0x80 * ONES;
    if (flags != 0) return at + (size_t)__builtin_ctzll(flags) / 8;
    if (at + 8 == count) return count;
    start = at + 8;
  }
  size_t i = 0;
  while (i < count && bytes[i] >= 0x20) ++i;
  return i;
}

#endif
