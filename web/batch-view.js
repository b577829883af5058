// SPDX-License-Identifier: MIT
// batch-view.js - the page's area for many equations: the text area, a
// chosen or dropped file, the numbered or brief mode, the run with its
// progress, the output shown (its start) and offered for download, and the
// counts. The run itself is batch.js's, on an instance of the module of its
// own, so that a running batch and a click never meet.
'use strict';

var KmoleBatchView = (function () {
  var encoder = new TextEncoder();

  // Wires the area. `page` is the page's shared state (start.js), read when
  // it is used: page.lang, page.texts, page.newInstance(). Returns what the
  // rest of the page calls: showFileNote() in a new language, changed()
  // when what is shown is no longer the answer.
  function setUp(page) {
    var $ = page.$;
    var batchText = $('batch-text');
    var batchFile = $('batch-file');
    var fileNote = $('batch-file-note');
    var runButton = $('batch-run');
    var progress = $('batch-progress');
    var status = $('batch-status');
    var output = $('batch-output');
    var download = $('batch-download');
    var batchEngine = null; // made by the first run

    function chosenFile() {
      return batchFile.files && batchFile.files.length > 0 ? batchFile.files[0] : null;
    }

    function showFileNote() {
      var file = chosenFile();
      fileNote.textContent = file ? KmoleTexts.fill(page.texts.fileChosen, { name: file.name, size: file.size })
        : page.texts.noFile;
    }

    // Output of other input, or of the other mode, is no longer the answer:
    // it goes, with its download and status, as soon as either changes.
    function batchChanged() {
      clearBatchOutput();
      status.textContent = '';
      ['data-lines', 'data-balanced', 'data-failed'].forEach(function (name) { status.removeAttribute(name); });
    }

    batchFile.addEventListener('change', function () {
      showFileNote();
      batchChanged();
    });
    batchText.addEventListener('input', function () {
      if (chosenFile()) {
        batchFile.value = '';
        showFileNote();
      }
      batchChanged();
    });
    $('batch-numbered').addEventListener('change', batchChanged);
    $('batch-brief').addEventListener('change', batchChanged);
    batchText.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        if (!runButton.disabled) runBatch();
      }
    });

    var batchSection = $('batch');
    batchSection.addEventListener('dragover', function (event) {
      event.preventDefault();
      batchSection.classList.add('dropping');
    });
    batchSection.addEventListener('dragleave', function () { batchSection.classList.remove('dropping'); });
    batchSection.addEventListener('drop', function (event) {
      event.preventDefault();
      batchSection.classList.remove('dropping');
      if (event.dataTransfer && event.dataTransfer.files.length > 0) {
        batchFile.files = event.dataTransfer.files;
        showFileNote();
        batchChanged();
      }
    });

    var downloadUrl = null;
    var batchRound = 0; // raised by every clearing: a run of an older round shows nothing

    function clearBatchOutput() {
      batchRound++;
      output.value = '';
      download.hidden = true;
      if (downloadUrl) URL.revokeObjectURL(downloadUrl);
      downloadUrl = null;
      download.removeAttribute('href');
    }

    function runBatch() {
      var numbered = $('batch-numbered').checked;
      var lang = page.lang;
      var source = KmoleBatch.source(chosenFile() || encoder.encode(batchText.value),
        function (fraction) { progress.value = fraction; });
      var started = performance.now();
      clearBatchOutput();
      var round = batchRound;
      runButton.disabled = true;
      progress.value = 0;
      progress.hidden = false;
      status.textContent = page.texts.running;
      var ready = batchEngine ? Promise.resolve(batchEngine) : page.newInstance();
      return ready.then(function (instance) {
        batchEngine = instance;
        return KmoleBatch.run(instance, numbered, lang, source);
      }).then(function (done) {
        var seconds = (performance.now() - started) / 1000;
        var texts = page.texts;
        if (round !== batchRound) return;
        if (done.code !== 0) {
          status.textContent = source.name ? KmoleTexts.fill(texts.unreadFile, { name: source.name }) : texts.unreadText;
          return;
        }
        var counts = done.counts;
        var collected = done.collected;
        var shown = KmoleBatch.shownText(collected);
        output.value = shown.text;
        downloadUrl = URL.createObjectURL(new Blob(collected.blocks, { type: 'text/plain' }));
        download.href = downloadUrl;
        download.download = numbered ? 'kmole-numbered.txt' : 'kmole-brief.txt';
        download.hidden = false;
        // from the engine's reports, the same in both modes: every piece read,
        // those balanced and those answered with a message (comments are neither)
        var lines = counts.lines;
        var balanced = counts.balanced;
        var failed = counts.failed;
        status.textContent = KmoleTexts.fill(texts.batchDone, {
          lines: KmoleBatch.linesText(lines, page.lang, texts.lineWords), balanced: balanced,
          failed: failed, seconds: seconds.toFixed(2) }) +
          (shown.whole ? '' : KmoleTexts.fill(texts.batchCut, { shown: shown.shown }));
        status.setAttribute('data-lines', lines);
        status.setAttribute('data-balanced', balanced);
        status.setAttribute('data-failed', failed);
        window.kmoleLastBatch = { seconds: seconds, inputBytes: source.total, outputBytes: collected.total };
      }).catch(function (error) {
        status.textContent = KmoleTexts.fill(page.texts.batchError,
          { error: error && error.message ? error.message : String(error) });
      }).then(function () {
        progress.hidden = true;
        runButton.disabled = false;
      });
    }

    runButton.addEventListener('click', runBatch);

    return { showFileNote: showFileNote, changed: batchChanged };
  }

  return { setUp: setUp };
})();
