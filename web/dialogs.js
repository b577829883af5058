// SPDX-License-Identifier: MIT
// dialogs.js - the page's Help and About dialogs. Help is written for the
// page, in both languages, in texts.js (helpBody).
'use strict';

var KmoleDialogs = (function () {
  // A dialog ends on OK, its close button, Esc or a click on the backdrop
  // (outside its box); the focus then goes back to the button that opened it.
  function setUpDialog(button, dialog, onOpen) {
    button.addEventListener('click', function () {
      if (onOpen) onOpen();
      dialog.showModal();
    });
    var closers = dialog.querySelectorAll('.ok, .close');
    for (var i = 0; i < closers.length; i++) {
      closers[i].addEventListener('click', function () { dialog.close(); });
    }
    dialog.addEventListener('click', function (event) {
      if (event.target !== dialog) return;
      var box = dialog.getBoundingClientRect();
      if (event.clientX < box.left || event.clientX > box.right ||
          event.clientY < box.top || event.clientY > box.bottom) dialog.close();
    });
    // The "close" event comes whichever way the dialog ended.
    dialog.addEventListener('close', function () { button.focus(); });
  }

  // Wires both dialogs. `page` is the page's shared state (start.js), whose
  // texts Help is written in. Returns showHelp(), which writes Help in the
  // page's language.
  function setUp(page) {
    var $ = page.$;

    function showHelp() {
      var place = $('help-text');
      place.textContent = '';
      page.texts.helpBody.forEach(function (block) {
        var node;
        if (block[0] === 'ul') {
          node = document.createElement('ul');
          block[1].forEach(function (text) {
            node.appendChild(document.createElement('li')).textContent = text;
          });
        } else if (block[0] === 'code') {
          node = document.createElement('p');
          node.appendChild(document.createElement('code')).textContent = block[1];
        } else {
          node = document.createElement(block[0]);
          node.textContent = block[1];
        }
        place.appendChild(node);
      });
    }

    setUpDialog($('help'), $('help-dialog'), function () { $('help-text').scrollTop = 0; });
    setUpDialog($('about'), $('about-dialog'));
    return { showHelp: showHelp };
  }

  return { setUp: setUp };
})();
