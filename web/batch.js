// SPDX-License-Identifier: MIT
// batch.js - many equations at once, with no page: the input handed to the
// module's batch loop (KmoleBridge.runBatch) a slice at a time, its output
// collected in blocks, and the engine's reports of the pieces counted
// (lines, balanced, not balanced); on an English page the module writes the
// numbered lines of messages in English. batch-view.js shows what comes
// back; node runs it the same way.
//
//   KmoleBatch.source(input, onProgress)  input: a Blob (a chosen file) or bytes
//   KmoleBatch.run(module, numbered, lang, source)
//     -> Promise of { code, counts: { lines, balanced, failed }, collected: { blocks, total } }
//        (counts and collected only when code is 0: the input was read to its end)
'use strict';

var KmoleBatch = (function () {
  var SLICE_BYTES = 1 << 20;     // one read of the batch input
  var SHOWN_BYTES = 1 << 20;     // the most output shown in the page; the download has it all
  var decoder = new TextDecoder('utf-8');

  // Lets the page draw and take input between slices.
  function pause() {
    return new Promise(function (resolve) { setTimeout(resolve, 0); });
  }

  // The input as slices: of a file (a Blob), read as the run needs them, or
  // of bytes at hand. onProgress(fraction read), when given, after every slice.
  function source(input, onProgress) {
    var bytes = input instanceof Uint8Array ? input : null;
    var total = bytes ? bytes.length : input.size;
    var at = 0;
    return {
      name: bytes ? null : input.name,
      total: total,
      read: function () {
        return pause().then(function () {
          if (at >= total) return new Uint8Array(0);
          var end = Math.min(at + SLICE_BYTES, total);
          var slice = bytes ? Promise.resolve(bytes.subarray(at, end))
            : input.slice(at, end).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
          return slice.then(function (got) {
            if (got.length === 0) throw new Error('the file ended early');
            at += got.length;
            if (onProgress) onProgress(total > 0 ? at / total : 1);
            return got;
          });
        });
      },
    };
  }

  // Collects the output in blocks of a fixed size.
  function outputCollector() {
    var BLOCK = 1 << 20;
    var blocks = [];
    var block = new Uint8Array(BLOCK);
    var used = 0;
    var total = 0;
    return {
      take: function (bytes) {
        var from = 0;
        while (from < bytes.length) {
          var n = Math.min(BLOCK - used, bytes.length - from);
          block.set(bytes.subarray(from, from + n), used);
          used += n;
          from += n;
          if (used === BLOCK) {
            blocks.push(block);
            block = new Uint8Array(BLOCK);
            used = 0;
          }
        }
        total += bytes.length;
      },
      finish: function () {
        if (used > 0) blocks.push(block.subarray(0, used));
        return { blocks: blocks, total: total };
      },
    };
  }

  // Runs the module's batch loop over `source` (source()) in the numbered or
  // the brief mode, with the messages of an English page (`lang` 'en') in
  // English.
  function run(module, numbered, lang, source) {
    var collector = outputCollector();
    return KmoleBridge.runBatch(module, numbered, source.read, collector.take, lang).then(function (code) {
      if (code !== 0) return { code: code };
      var counts = KmoleBridge.batchCounts(module);
      return {
        code: code,
        counts: { lines: counts.comments + counts.balanced + counts.messages, balanced: counts.balanced, failed: counts.messages },
        collected: collector.finish(),
      };
    });
  }

  // "5 строк" or "5 lines": the number with the word its number takes, of
  // `words` (texts.lineWords: one, a few, many).
  function linesText(n, lang, words) {
    if (lang !== 'ru') return n + ' ' + (n === 1 ? words[0] : words[1]);
    var last = n % 10;
    var lastTwo = n % 100;
    var word = last === 1 && lastTwo !== 11 ? words[0]
      : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? words[1] : words[2];
    return n + ' ' + word;
  }

  // The start of the output for the page: up to SHOWN_BYTES, ending at a line end.
  function shownText(collected) {
    var head = new Uint8Array(Math.min(collected.total, SHOWN_BYTES));
    var at = 0;
    for (var i = 0; i < collected.blocks.length && at < head.length; i++) {
      var part = collected.blocks[i].subarray(0, head.length - at);
      head.set(part, at);
      at += part.length;
    }
    if (collected.total > head.length) {
      var end = head.lastIndexOf(10);
      head = head.subarray(0, end + 1);
    }
    return { text: decoder.decode(head), whole: head.length === collected.total, shown: head.length };
  }

  return { source: source, run: run, linesText: linesText, shownText: shownText };
})();

if (typeof module === 'object' && module.exports) module.exports = KmoleBatch;
