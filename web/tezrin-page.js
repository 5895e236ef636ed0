// The page around the game: sizes the canvas, shows the download, starts the program with the
// arguments in the query string, keeps the saved files in IndexedDB, and tells whoever drives
// the page (a player's browser or the browser test) how the run goes, through window.tezrin.
'use strict';
(function () {
  const WIDTH = 600, HEIGHT = 350;
  // Under HOME the game keeps its saved data and settings; all of it goes to IndexedDB.
  const SAVED = '/home/web_user';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar > div');
  const start = document.getElementById('start');
  const message = document.getElementById('message');

  const state = window.tezrin = {
    started: false,      // the program's main has run
    ended: null,         // its exit code once it has stopped
    crashed: null,       // what stopped the page's script, if anything did
    frames: 0,           // frames the game has played
    firstFrameMs: null,  // time from the page's start to the first frame
    saves: { asked: 0, done: 0, failed: 0, busy: false, error: null },
    loadedSaves: false,  // IndexedDB was read before the game started
    errors: [],          // what went wrong in the page
    messages: [],        // what the program wrote to its error output
  };

  function show(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // The browser must have what the game draws and runs with.
  const gl = (() => { try { return document.createElement('canvas').getContext('webgl'); } catch (e) { return null; } })();
  if (typeof WebAssembly !== 'object') {
    show('Tezrin needs a browser with WebAssembly.');
    window.Module = { noInitialRun: true };
    return;
  }
  if (!gl) {
    show('Tezrin needs a browser with WebGL (it may be turned off in the browser’s settings).');
    window.Module = { noInitialRun: true };
    return;
  }

  // ?args=--quick-play+--start+Desert : the command line, as the native program takes it.
  const query = new URLSearchParams(window.location.search);
  const args = (query.get('args') || '').split(/\s+/).filter((a) => a.length > 0);
  // A touch screen without a mouse plays the phone variant with its touch pad.
  const touchOnly = window.matchMedia && window.matchMedia('(pointer: coarse)').matches &&
    !window.matchMedia('(any-pointer: fine)').matches;
  if (touchOnly && !args.includes('--phone')) args.push('--phone');
  const phone = args.includes('--phone');

  // The phone variant stretches its picture over the whole screen, as on a phone; otherwise the
  // largest whole multiple of the game's size that fits.
  function fit() {
    if (phone) {
      canvas.style.width = window.innerWidth + 'px';
      canvas.style.height = window.innerHeight + 'px';
      return;
    }
    const k = Math.max(1, Math.floor(Math.min(window.innerWidth / WIDTH, window.innerHeight / HEIGHT)));
    canvas.style.width = WIDTH * k + 'px';
    canvas.style.height = HEIGHT * k + 'px';
  }
  fit();
  window.addEventListener('resize', fit);

  function persistSaves() {
    const s = state.saves;
    s.asked++;
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    const covers = s.asked;  // a change asked for meanwhile waits for the next copy
    FS.syncfs(false, (err) => {
      s.busy = false;
      if (err) { s.failed++; s.error = String(err); console.error('Saving to IndexedDB failed:', err); }
      else s.done = covers;
      if (s.again) { s.again = false; s.asked--; persistSaves(); }
    });
  }

  // Sound: a browser that wants a click first gets a "click to start" over the game.
  function audioContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  function offerStart() {
    const ctx = audioContext();
    if (!ctx || ctx.state !== 'suspended') return;
    start.hidden = false;
    const go = () => {
      ctx.resume();
      start.hidden = true;
      canvas.focus();
      for (const e of ['pointerdown', 'keydown', 'touchend']) window.removeEventListener(e, go, true);
    };
    for (const e of ['pointerdown', 'keydown', 'touchend']) window.addEventListener(e, go, true);
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [() => {
      // Files a test driver hands in before the page loads (window.tezrinFiles = {path: text}).
      const files = window.tezrinFiles || {};
      for (const path of Object.keys(files)) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
        FS.writeFile(path, files[path]);
      }
      FS.mkdirTree(SAVED);
      FS.mount(IDBFS, {}, SAVED);
      addRunDependency('saved-data');
      FS.syncfs(true, (err) => {
        if (err) {
          // The game still runs; it starts as a first game and says nothing is lost.
          state.errors.push('IndexedDB could not be read: ' + err);
          console.error('IndexedDB could not be read:', err);
        } else {
          state.loadedSaves = true;
        }
        removeRunDependency('saved-data');
      });
    }],
    onRuntimeInitialized: () => {
      state.started = true;
      loading.hidden = true;
      canvas.focus();
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    persistSaves: persistSaves,
    onGameFrame: () => {
      if (state.frames++ === 0) {
        state.firstFrameMs = performance.now();
        offerStart();  // the game has opened its sound by its first frame
      }
      // A test driver's picture of the frame just drawn (window.tezrinCapture = {frames: N}):
      // taken now, before the browser clears the drawing buffer.
      const cap = window.tezrinCapture;
      if (cap && cap.frames === state.frames) cap.png = canvas.toDataURL('image/png');
    },
    onGameEnd: (code) => {
      state.ended = code;
      // The program's own last words say why it stopped (a bad argument, a missing file).
      const why = state.messages.length ? ': ' + state.messages.slice(-3).join(' ') : '';
      show(code === 0 ? 'The game has ended. Reload the page to play again.'
                      : 'The game stopped' + why + ' (exit code ' + code + '). Reload the page to try again.');
    },
    printErr: (text) => {
      console.error(text);
      state.messages.push(text);
    },
    print: (text) => console.log(text),
  };
  function crash(what) {
    state.errors.push(what);
    if (state.ended === null && state.crashed === null) {
      state.crashed = what;
      show('Tezrin stopped: ' + what);
    }
  }
  Module.onAbort = (what) => crash('aborted: ' + what);
  window.addEventListener('error', (e) => crash(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => crash(String(e.reason)));
})();
