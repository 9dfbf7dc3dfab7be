// Starts the game: checks for WebAssembly and WebGL, loads the code while a progress bar fills,
// hands the canvas to the game, hides the bar at the game's first frame and then registers the
// service worker that keeps the game playable offline.
(function () {
  'use strict';

  const loader = document.getElementById('loader');
  const fill = loader.querySelector('.fill');
  const statusLine = loader.querySelector('.status');
  const problem = document.getElementById('problem');
  const canvas = document.getElementById('game');
  const elsewhere = document.getElementById('elsewhere');
  const codeFiles = ['tumblorax.js', 'tumblorax.wasm'];
  let started = false;
  let canvasBox = null;

  function showProblem(text) {
    loader.hidden = true;
    problem.querySelector('.reason').textContent = text;
    problem.hidden = false;
  }

  // The empty module: magic number and version.
  const kEmptyWasm = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);

  function missingWebAssembly() {
    let wasm = false;
    try {
      wasm = typeof WebAssembly === 'object' && WebAssembly.validate(kEmptyWasm);
    } catch (e) {
      wasm = false;
    }
    if (!wasm) {
      return 'This browser cannot run WebAssembly, which the game is made of. ' +
          'Open the page in a current version of Chrome, Safari, Firefox or Edge, ' +
          'and check that WebAssembly is not switched off.';
    }
    return null;
  }

  // Costs a context (a tenth of a second on a slow phone): run while the code still arrives.
  function missingWebGL() {
    // A probe canvas of its own: a context on the game's canvas would fix its settings.
    const probe = document.createElement('canvas');
    let gl = null;
    try {
      gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      return 'This browser gives the page no WebGL, which the game draws with. ' +
          'Turn on graphics acceleration (hardware acceleration) in the browser\'s settings, ' +
          'or open the page in another browser.';
    }
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
  }

  // Bytes received and expected per code file; the bar shows their sum.
  const received = {};
  const expected = {};

  function showProgress() {
    let done = 0;
    let total = 0;
    for (const name of codeFiles) {
      done += received[name] || 0;
      total += expected[name] || 0;
    }
    const known = codeFiles.every((name) => expected[name] > 0);
    const share = known && total > 0 ? Math.min(1, done / total) : 0;
    // The last tenth is the game starting up: code compiled, first pictures loaded.
    const percent = Math.round(share * 90);
    fill.style.width = percent + '%';
    loader.setAttribute('aria-valuenow', String(percent));
    statusLine.textContent = share < 1 ? 'Loading… ' + Math.round(done / 1024) + ' KB' : 'Starting…';
  }

  // A compressed response's Content-Length is not the size of its body as it arrives: the
  // build's file list gives that size (asked for once, only when needed).
  let listedSizes = null;
  function listedSize(name) {
    if (!listedSizes) {
      listedSizes = fetch('files.json')
          .then((r) => (r.ok ? r.json() : {files: []}))
          .then((index) => new Map(index.files.map((f) => [f.path, f.size])))
          .catch(() => new Map());
    }
    return listedSizes.then((sizes) => sizes.get(name) || 0);
  }

  // Fetches a file and counts its bytes as they arrive (on a copy of the body); resolves to the
  // response itself, which the browser can keep compiled code for.
  async function fetchCounted(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    const encoded = response.headers.get('Content-Encoding');
    expected[name] = encoded ? 0 : Number(response.headers.get('Content-Length')) || 0;
    if (encoded) {
      listedSize(name).then((size) => {
        expected[name] = Math.max(expected[name], size);
        showProgress();
      });
    }
    received[name] = 0;
    if (!response.body) return response;
    const reader = response.clone().body.getReader();
    (async () => {
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        received[name] += value.byteLength;
        showProgress();
      }
      expected[name] = Math.max(expected[name], received[name]);
      showProgress();
    })().catch(() => {});  // a failed body is reported where the response is read
    return response;
  }

  // The canvas's box on the page, for the game's frames (web_library.js tx_fit_canvas): measured
  // now, while the code still arrives, and kept by a ResizeObserver, so that no frame of the
  // game forces a layout. A window resize marks it stale until the observer has the new box.
  function keepCanvasBox() {
    const measured = canvas.getBoundingClientRect();
    const box = {width: measured.width, height: measured.height, stale: false};
    if (typeof ResizeObserver === 'function') {
      new ResizeObserver((entries) => {
        const size = entries[entries.length - 1].contentRect;
        box.width = size.width;
        box.height = size.height;
        box.stale = false;
      }).observe(canvas);
      window.addEventListener('resize', () => { box.stale = true; });
    } else {
      box.stale = true;
    }
    return box;
  }

  async function instantiate(responsePromise, imports) {
    const response = await responsePromise;
    if (WebAssembly.instantiateStreaming) {
      try {
        return await WebAssembly.instantiateStreaming(response.clone(), imports);
      } catch (e) {
        // Falls through: some servers send the wrong type; compiling from bytes still works.
      }
    }
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  // Desktop log lines start with their level; keep that level in the console.
  function logLine(text) {
    if (/^\[(error|fatal)\]/.test(text)) console.error(text);
    else if (/^\[warn(ing)?\]/.test(text)) console.warn(text);
    else console.log(text);
  }

  function onFirstFrame() {
    if (started) return;
    started = true;
    performance.mark('tumblorax:first-frame');
    fill.style.width = '100%';
    loader.setAttribute('aria-valuenow', '100');
    loader.classList.add('done');
    setTimeout(() => { loader.hidden = true; }, 300);
    registerServiceWorker();
  }

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => {
      console.warn('Offline play is unavailable: ' + e.message);
    });
  }

  // The first frame's pictures (listed by the page's head), fetched once the game's script is
  // in and the code nearly so: sooner they would slow the code down, and the game starts up
  // while they arrive. The game takes them from Module.pictures and reports a failed one.
  const pictures = {};
  function fetchFirstPictures() {
    for (const url of window.tumblorax_firstPictures || []) {
      pictures[url] = fetch(url).then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.blob();
      });
      pictures[url].catch(() => {});
    }
  }

  function start() {
    const noWasm = missingWebAssembly();
    if (noWasm) {
      showProblem(noWasm);
      return;
    }
    canvasBox = keepCanvasBox();
    // Both files are fetched at once: the code compiles while the script still arrives.
    const wasm = fetchCounted('tumblorax.wasm');
    wasm.catch(() => {});  // reported where it is awaited
    fetchCounted('tumblorax.js')
        .then((response) => response.text())
        .then((code) => {
          fetchFirstPictures();
          const noWebGL = missingWebGL();
          if (noWebGL) {
            showProblem(noWebGL);
            return;
          }
          claimGame(() => run(wasm, code));
        })
        .catch((e) => failed(e));
  }

  // Hands the canvas and the compiled code to the game's script, and runs it.
  function run(wasm, code) {
    window.tumblorax_onFirstFrame = onFirstFrame;
    window.Module = {
      canvas: canvas,
      canvasBox: canvasBox,
      pictures: pictures,
      print: (text) => console.log(text),
      printErr: logLine,
      locateFile: (path) => new URL(path, document.baseURI).href,
      instantiateWasm(imports, receive) {
        instantiate(wasm, imports)
            .then((result) => receive(result.instance, result.module))
            .catch((e) => failed(e));
        return {};  // the exports arrive through receive
      },
      onAbort: (what) => failed(what),
    };
    const script = document.createElement('script');
    script.textContent = code + '\n//# sourceURL=tumblorax.js';
    document.body.appendChild(script);
  }

  function failed(reason) {
    const text = reason && reason.message ? reason.message : String(reason);
    console.error('Tumblorax could not start: ' + text);
    if (!started) {
      showProblem('The game could not be loaded (' + text + '). ' +
          'Check the connection and reload the page.');
    }
  }

  // One game per address at a time: two pages would each write their whole record over the
  // other's. The page that holds the lock plays; another says so and offers to take the game
  // over, and the holder then reloads (its page-hide save stores the game) and lets go.
  const kGameLock = 'tumblorax:game';
  const kMovedFlag = 'tumblorax:moved';
  const kElsewhereTexts = {
    'en': {open: 'Tumblorax is open in another tab.', moved: 'The game moved to another tab.',
           why: 'One tab plays at a time, so that no tab writes over the progress of another.',
           here: 'Play here'},
    'zh-Hans': {open: 'Tumblorax 已在另一个标签页中打开。', moved: '游戏已转到另一个标签页。',
                why: '同一时间只能在一个标签页中玩，这样进度不会被另一个标签页覆盖。',
                here: '在这里玩'},
    'zh-Hant': {open: 'Tumblorax 已在另一個分頁中開啟。', moved: '遊戲已移到另一個分頁。',
                why: '同一時間只能在一個分頁中玩，這樣進度不會被另一個分頁覆蓋。',
                here: '在這裡玩'},
    'ko': {open: 'Tumblorax가 다른 탭에서 열려 있어요.', moved: '게임이 다른 탭으로 옮겨졌어요.',
           why: '다른 탭의 진행 상황을 덮어쓰지 않도록 한 번에 한 탭에서만 할 수 있어요.',
           here: '여기서 하기'},
  };

  // The page's language as the game picks it (the lang parameter, else the browser's).
  function pageLanguage() {
    const asked = new URLSearchParams(location.search).get('lang');
    if (asked && kElsewhereTexts[asked]) return asked;
    const tag = asked || navigator.language || 'en';
    if (/^ko/i.test(tag)) return 'ko';
    if (/^zh[-_](hant|tw|hk|mo)/i.test(tag)) return 'zh-Hant';
    if (/^zh/i.test(tag)) return 'zh-Hans';
    return 'en';
  }

  const gameChannel = 'BroadcastChannel' in window ? new BroadcastChannel(kGameLock) : null;

  // Runs `play` once this page holds the game; without Web Locks (older browsers) at once.
  function claimGame(play) {
    if (!navigator.locks) {
      play();
      return;
    }
    navigator.locks.request(kGameLock, {ifAvailable: true}, (lock) => {
      if (!lock) {
        offerToMoveHere(play);
        return undefined;
      }
      return holdGame(play);
    }).catch((e) => failed(e));
  }

  // Plays, and hands the game over when another page asks; the lock is held while the page is.
  function holdGame(play) {
    if (gameChannel) {
      gameChannel.onmessage = (event) => {
        if (event.data !== 'move') return;
        sessionStorage.setItem(kMovedFlag, '1');
        location.reload();
      };
    }
    play();
    return new Promise(() => {});
  }

  function offerToMoveHere(play) {
    const texts = kElsewhereTexts[pageLanguage()];
    const moved = sessionStorage.getItem(kMovedFlag) === '1';
    sessionStorage.removeItem(kMovedFlag);
    loader.hidden = true;
    elsewhere.querySelector('h1').textContent = moved ? texts.moved : texts.open;
    elsewhere.querySelector('.why').textContent = texts.why;
    const button = elsewhere.querySelector('button');
    button.textContent = texts.here;
    button.disabled = false;
    elsewhere.hidden = false;
    button.onclick = () => {
      button.disabled = true;
      // Waits until the page that plays has saved and let go.
      navigator.locks.request(kGameLock, () => {
        elsewhere.hidden = true;
        loader.hidden = false;
        return holdGame(play);
      }).catch((e) => failed(e));
      if (gameChannel) gameChannel.postMessage('move');
    };
  }

  // Safari zooms on pinch even with user-scalable=no; the canvas already blocks touch gestures.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  start();
})();
