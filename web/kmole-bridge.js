// kmole-bridge.js - the engine bridge: bytes into the module and back, for
// the page and for node alike. The module is an instance made by
// KmoleModule() (kmole.js).
//
//   KmoleBridge.balance(module, bytes)  -> { status, bytes, cut }
//   KmoleBridge.runBatch(module, numbered, source, sink)  -> Promise of 0 or 1
'use strict';

var KmoleBridge = (function () {
  // The bytes from `address` up to the terminating NUL.
  function terminated(module, address) {
    var heap = module.HEAPU8;
    var end = address;
    while (heap[end] !== 0) end++;
    return heap.slice(address, end);
  }

  // Balances the UTF-8 `bytes` of one equation. The engine's callers take at
  // most kmole_equation_limit() bytes (254); `cut` says that more were given
  // and only that many reached the engine.
  function balance(module, bytes) {
    var limit = module._kmole_equation_limit();
    var cut = bytes.length > limit;
    var taken = cut ? bytes.subarray(0, limit) : bytes;
    var buffer = module._kmole_equation_buffer();
    module.HEAPU8.set(taken, buffer);
    module.HEAPU8[buffer + taken.length] = 0;
    var status = module._kmole_balance();
    return { status: status, bytes: terminated(module, module._kmole_result()), cut: cut };
  }

  // Runs the console's batch loop in numbered or brief mode. `source(size)`
  // returns a promise of the next slice of input (a Uint8Array, empty at the
  // end) and may reject when the input cannot be read; `sink(bytes)` takes
  // each piece of output, a view it must copy before returning. Resolves to
  // 0 when the whole input was read and 1 when a read failed (the output is
  // then not whole).
  function runBatch(module, numbered, source, sink) {
    var pending = new Uint8Array(0);
    var ended = false;
    module.kmoleRead = function (address, size) {
      function give() {
        var n = Math.min(size, pending.length);
        module.HEAPU8.set(pending.subarray(0, n), address);
        pending = pending.subarray(n);
        return n;
      }
      if (pending.length > 0 || ended) return Promise.resolve(give());
      return Promise.resolve()
        .then(function () { return source(size); })
        .then(function (slice) {
          pending = slice;
          if (slice.length === 0) ended = true;
          return give();
        }, function () {
          ended = true;
          return -1;
        });
    };
    module.kmoleWrite = function (address, size) {
      sink(module.HEAPU8.subarray(address, address + size));
    };
    return module.ccall('kmole_batch', 'number', ['number'], [numbered ? 1 : 0], { async: true })
      .then(function (code) {
        if (code === 2) throw new Error('the batch streams could not be set up');
        return code;
      });
  }

  return { balance: balance, runBatch: runBatch };
})();

if (typeof module === 'object' && module.exports) module.exports = KmoleBridge;
