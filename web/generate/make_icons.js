// SPDX-License-Identifier: MIT
// make_icons.js - the page's icons from the window's pixel map, as PNG:
//   node make_icons.js ICON_TXT OUT_DIR SIZE...
// icon.txt holds 32 rows of 32 pixels ("." transparent, 0-F the standard
// 16-colour palette); each pixel becomes a square of SIZE / 32 pixels.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const PALETTE = ['000000', '800000', '008000', '808000', '000080', '800080', '008080', 'C0C0C0',
  '808080', 'FF0000', '00FF00', 'FFFF00', '0000FF', 'FF00FF', '00FFFF', 'FFFFFF'];

const [iconTxt, outDir, ...sizes] = process.argv.slice(2);
const rows = fs.readFileSync(iconTxt, 'ascii').split('\n').filter((l) => l.length > 0 && l[0] !== '#');
if (rows.length !== 32 || rows.some((r) => !/^[0-9A-F.]{32}$/.test(r))) {
  console.error(`${iconTxt}: not 32 rows of 32 pixels`);
  process.exit(1);
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

for (const sizeText of sizes) {
  const size = Number(sizeText);
  const scale = size / 32;
  const raw = Buffer.alloc(size * (1 + 4 * size));
  for (let y = 0; y < size; y++) {
    const row = rows[Math.floor(y / scale)];
    raw[y * (1 + 4 * size)] = 0; // filter: none
    for (let x = 0; x < size; x++) {
      const pixel = row[Math.floor(x / scale)];
      const at = y * (1 + 4 * size) + 1 + 4 * x;
      if (pixel === '.') continue; // transparent
      const rgb = PALETTE[parseInt(pixel, 16)];
      raw[at] = parseInt(rgb.slice(0, 2), 16);
      raw[at + 1] = parseInt(rgb.slice(2, 4), 16);
      raw[at + 2] = parseInt(rgb.slice(4, 6), 16);
      raw[at + 3] = 255;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits a channel
  header[9] = 6; // RGBA
  const png = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
  fs.writeFileSync(path.join(outDir, `icon-${size}.png`), png);
}
