// The page around the game: loading progress while the packed assets download, the canvas that
// fills the window (the game letterboxes its picture inside it), the command line from the URL,
// and the tab's visibility reaching the game as a loss of focus. (The save store on IndexedDB is
// the game's own, mounted by its runtime before main() starts.)
//
// Runs before brindlemoor.js, which picks up the `Module` object set here.
//
// The URL's query becomes the game's command line, in order: `?scene=Level_001&autoplay&seed=1`
// runs `brindlemoor --scene Level_001 --autoplay --seed 1`; a key may repeat (`press=A&press=B`).
//
// `window.brindlemoorPage` tells a test (or a curious player's console) how far the page got:
// state "loading", "running", "ended" or "failed", the last status text and the exit code.
'use strict';

(function () {
  const page = {state: 'loading', status: '', exitCode: null, error: null, args: []};
  window.brindlemoorPage = page;

  const overlay = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const text = document.getElementById('loading-text');
  const canvas = document.getElementById('canvas');

  function show(message, fraction) {
    page.status = message;
    text.textContent = message;
    if (fraction !== undefined) fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  function fail(message) {
    if (page.state === 'failed') return;
    page.state = 'failed';
    page.error = String(message);
    overlay.classList.remove('done');
    overlay.classList.add('failed');
    show('The game stopped: ' + page.error);
  }

  function argsFromQuery(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      if (!key) continue;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }
  page.args = argsFromQuery(window.location.search);
  page.fail = fail;

  // "Downloading data... (loaded/total)" from the asset package's loader.
  function status(message) {
    if (!message || page.state !== 'loading') return;
    const m = /\((\d+)\/(\d+)\)/.exec(message);
    if (m && Number(m[2]) > 0) {
      const loaded = Number(m[1]);
      const total = Number(m[2]);
      show('Loading the moor… ' + Math.min(100, Math.floor(loaded * 100 / total)) + '%', loaded / total);
    } else if (/^Downloading/.test(message)) {
      show('Loading the moor…');
    } else {
      show(message);
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: page.args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: status,
    onRuntimeInitialized: () => {
      show('Starting…', 1);
      // Hide the loading cover once the game has drawn its first frames.
      let frames = 0;
      const wait = () => {
        if (page.state !== 'loading') return;
        if (++frames < 3) { requestAnimationFrame(wait); return; }
        page.state = 'running';
        overlay.classList.add('done');
      };
      requestAnimationFrame(wait);
    },
    onExit: (code) => {
      page.exitCode = code;
      if (page.state === 'failed') return;
      page.state = 'ended';
      overlay.classList.remove('done');
      overlay.classList.add('ended');
      show(code === 0 ? 'The game has ended. Reload the page to play again.' : 'The game ended with status ' + code + '.');
    },
    onAbort: (what) => fail(what),
  };

  window.addEventListener('error', (event) => {
    // A game that calls exit() unwinds with an ExitStatus; that is an end, not a failure.
    if (event.error && event.error.name === 'ExitStatus') return;
    fail(event.message || event.error);
  });
  window.addEventListener('unhandledrejection', (event) => fail(event.reason));

  // A tab in the background pauses the level, as losing the window's focus does on the desktop:
  // the browser stops drawing a hidden page, so the game is told it lost the focus first.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') window.dispatchEvent(new FocusEvent('blur'));
    else window.dispatchEvent(new FocusEvent('focus'));
  });

  // Keys go to the game once the canvas is touched or clicked; the browser's own gestures
  // (scroll, zoom, long-press menu) stay out of the way of dragging turrets.
  canvas.addEventListener('pointerdown', () => canvas.focus(), {passive: true});
  for (const name of ['touchstart', 'touchmove', 'gesturestart', 'contextmenu']) {
    canvas.addEventListener(name, (event) => event.preventDefault(), {passive: false});
  }

  show('Loading the moor…', 0);
})();
