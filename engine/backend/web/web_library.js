// The browser half of the web backend: what C++ cannot reach through emscripten/html5.h.
// Functions named tx_* are called from engine/backend/web; their C declarations are in
// web_js.h. Everything here decides nothing about the game: it loads, draws, plays and stores
// what it is told to.
mergeInto(LibraryManager.library, {
  $TX: {
    images: {},       // GL texture name -> 0 loading, 1 ready, -1 failed
    textCanvas: null,
    audio: null,      // the AudioContext, once a gesture unlocked it
    clips: {},        // url -> AudioBuffer, or a pending promise
    prepared: [],     // urls of clips to fetch once the audio context is made
    storage: null,    // window.localStorage once it answered
    lastCapture: null,  // {blob} of the last captured frame (filled by toBlob)
    pagePictures: {},   // "page:..." name -> promise of the last capture's thumbnail
    encoder: null,      // the worker that encodes captures as PNG
    files: {},        // screenshot path -> {blob} bound to a capture
    http: [],         // finished fetches: {id, status, text}
    canvas: function () { return Module['canvas']; },
    str: function (p) { return p ? UTF8ToString(p) : ''; },
    // The audio context, made once; false where the browser has none.
    makeAudio: function () {
      if (!TX.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return false;
        TX.audio = new Context();
        TX.prepared.splice(0).forEach(function (url) { TX.clip(url).catch(function () {}); });
      }
      return true;
    },
    // The clip at `url`, fetched and decoded once: its AudioBuffer, or a promise of it.
    clip: function (url) {
      var clip = TX.clips[url];
      if (clip) return clip instanceof AudioBuffer ? Promise.resolve(clip) : clip;
      return TX.clips[url] = fetch(url).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) {
        return new Promise(function (ok, fail) { TX.audio.decodeAudioData(bytes, ok, fail); });
      }).then(function (buffer) {
        TX.clips[url] = buffer;
        return buffer;
      }).catch(function (e) {
        console.error('Cannot play the sound ' + url + ': ' + e);
        throw e;
      });
    },
    heapString: function (s) {
      var size = lengthBytesUTF8(s) + 1, p = _malloc(size);
      stringToUTF8(s, p, size);
      return p;
    },
  },

  // --- start-up ---------------------------------------------------------------------------

  // Hands the asset index (fetched early by web_prefetch.js) to tx_boot_ready.
  tx_fetch_boot__deps: ['$TX'],
  tx_fetch_boot: function (url) {
    url = TX.str(url);
    Module['assetIndex'].then(function (bytes) {
      var p = _malloc(bytes.byteLength + 1);
      HEAPU8.set(new Uint8Array(bytes), p);
      HEAPU8[p + bytes.byteLength] = 0;
      Module['assetIndex'] = null;  // the heap holds it now
      Module['_tx_boot_ready'](p, 1);
      _free(p);
    }).catch(function (e) {
      var p = TX.heapString('Cannot load the game\'s asset index ' + url + ': ' + e);
      Module['_tx_boot_ready'](p, 0);
      _free(p);
    });
  },

  // The game cannot start: the page says why (loader.js shows it in place of the progress bar).
  tx_fail__deps: ['$TX'],
  tx_fail: function (message) {
    if (typeof Module['onAbort'] === 'function') Module['onAbort'](TX.str(message));
  },

  // The value of a query parameter of the page's address, or null.
  tx_query_param__deps: ['$TX'],
  tx_query_param: function (name) {
    var value = new URLSearchParams(location.search).get(TX.str(name));
    return value === null ? 0 : TX.heapString(value);
  },

  tx_browser_language__deps: ['$TX'],
  tx_browser_language: function () {
    return TX.heapString(navigator.language || 'en');
  },

  tx_online: function () { return navigator.onLine === false ? 0 : 1; },

  tx_vibrate: function (milliseconds) {
    if (typeof navigator.vibrate !== 'function') return 0;
    try { return navigator.vibrate(milliseconds) ? 1 : 0; } catch (e) { return 0; }
  },

  // Installs window.tumblorax (the hooks tests and the page read) and the page lifecycle
  // listeners html5.h has no callback for.
  tx_install_page_hooks__deps: ['$TX'],
  tx_install_page_hooks: function () {
    var api = window['tumblorax'] = window['tumblorax'] || {};
    api['dumpState'] = function () { return UTF8ToString(Module['_tx_dump_state']()); };
    // The page position (CSS pixels) of the active scene object `name`, or null; `moving` while
    // the panel it lies in still comes in or goes.
    api['locate'] = function (name) {
      var p = TX.heapString(String(name));
      var answer = UTF8ToString(Module['_tx_locate'](p));
      _free(p);
      if (!answer) return null;
      var box = TX.canvas().getBoundingClientRect(), xy = answer.split(',').map(Number);
      return {x: box.left + xy[0], y: box.top + xy[1], moving: xy[2] === 1};
    };
    Object.defineProperty(api, 'frame', {
      configurable: true,
      get: function () { return Module['_tx_frame_count'](); },
    });
    window.addEventListener('pagehide', function () { Module['_tx_page_hidden'](); });
    window.addEventListener('pageshow', function (e) {
      if (e.persisted) Module['_tx_page_shown']();
    });
    // Keys on the accessibility layer's buttons that the browser handles (Tab moves between
    // them, Enter and Space press one) never reach the game (its listener comes later).
    window.addEventListener('keydown', function (e) {
      var reader = document.getElementById('reader');
      if (reader && reader.contains(e.target) && /^(Tab|Enter| )$/.test(e.key))
        e.stopImmediatePropagation();
    }, true);
    var canvas = TX.canvas();
    // The canvas takes every touch: no page scrolling, zooming or long-press menu over it.
    canvas.style.touchAction = 'none';
    ['gesturestart', 'dblclick', 'contextmenu'].forEach(function (type) {
      canvas.addEventListener(type, function (e) { e.preventDefault(); });
    });
    // A WebAudio context may only start from an activating gesture (not touchstart). Making
    // one takes a while on a phone: it is made when the page is idle after the first frame
    // (suspended until a gesture resumes it), not inside the first tap.
    var unlock = function () {
      try {
        if (!TX.makeAudio()) return;
        if (TX.audio.state !== 'running' && !document.hidden) TX.audio.resume();
      } catch (e) {
        console.error('Sound is off: the audio context did not start: ' + e);
      }
    };
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, true);
    });
    document.addEventListener('visibilitychange', function () {
      if (!TX.audio) return;
      if (document.hidden) TX.audio.suspend(); else TX.audio.resume();
    });
  },

  // The game's frame loop: one frame per animation frame, as long as the page shows.
  tx_request_frames: function () {
    var frame = function () {
      Module['_tx_animation_frame']();
      window.requestAnimationFrame(frame);
    };
    window.requestAnimationFrame(frame);
  },

  tx_first_frame__deps: ['$TX'],
  tx_first_frame: function () {
    var idle = window.requestIdleCallback || function (f) { setTimeout(f, 500); };
    idle(function () {
      try {
        TX.makeAudio();
      } catch (e) {
        console.error('Sound is off: the audio context could not be made: ' + e);
      }
    }, {timeout: 2000});
    if (typeof window['tumblorax_onFirstFrame'] === 'function') window['tumblorax_onFirstFrame']();
  },

  // The game's log lines: errors as console errors, with the desktop's text.
  tx_log__deps: ['$TX'],
  tx_log: function (level, message) {
    message = TX.str(message);
    if (level >= 2) console.error(message);
    else if (level === 1) console.warn(message);
    else console.log(message);
  },

  // --- canvas -----------------------------------------------------------------------------

  // Sizes the canvas's drawing buffer to its box on the page at devicePixelRatio; writes the
  // buffer size and the CSS box size. The page keeps the box (Module.canvasBox, measured while
  // the code loads and by a ResizeObserver since), so a frame never forces a layout; only a
  // window resize measures at once, for the frame that follows it.
  tx_fit_canvas__deps: ['$TX'],
  tx_fit_canvas: function (out) {
    var canvas = TX.canvas();
    var box = Module['canvasBox'] || (Module['canvasBox'] = {stale: true});
    if (box.stale) {
      var measured = canvas.getBoundingClientRect();
      box.width = measured.width;
      box.height = measured.height;
      box.stale = false;
    }
    var cssW = box.width || window.innerWidth, cssH = box.height || window.innerHeight;
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAPF32[(out >> 2) + 0] = w;
    HEAPF32[(out >> 2) + 1] = h;
    HEAPF32[(out >> 2) + 2] = cssW;
    HEAPF32[(out >> 2) + 3] = cssH;
  },

  // --- images -----------------------------------------------------------------------------

  // Lets the browser fetch and decode the PNG at `url` into GL texture `texture` (a fetch the
  // page started early is taken from Module.pictures). Pictures are
  // decoded off the main thread (createImageBitmap, without premultiplied alpha, so the upload
  // copies them as they are), so a new skin's art does not stall a frame; browsers without it
  // decode through an Image.
  tx_image_load__deps: ['$TX', '$GL'],
  tx_image_load: function (texture, url) {
    url = TX.str(url);
    TX.images[texture] = 0;
    var upload = function (picture, keep) {
      var gl = GLctx, name = GL.textures[texture];
      if (TX.images[texture] !== 0 || !name || gl.isContextLost()) return;
      gl.bindTexture(gl.TEXTURE_2D, name);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
      if (picture.close && !keep) picture.close();
      TX.images[texture] = 1;
    };
    var failed = function (e) {
      TX.images[texture] = -1;
      console.error('Cannot load the picture ' + url + (e ? ': ' + e : ''));
    };
    if (/^page:/.test(url)) {
      var held = TX.pagePictures[url];
      // Kept open: a restored context uploads it again.
      if (held) held.then(function (picture) { upload(picture, true); }, failed);
      else failed('the page no longer holds it');
      return;
    }
    if (typeof createImageBitmap === 'function') {
      var early = Module['pictures'] && Module['pictures'][url];
      if (early) delete Module['pictures'][url];
      // Started in a task of its own: a frame that first shows many pictures (the store's
      // cards) does not also pay for starting their requests.
      (early || new Promise(function (started) { setTimeout(started, 0); }).then(function () {
        return fetch(url);
      }).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.blob();
      })).then(function (blob) {
        return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
      }).then(upload, failed);
      return;
    }
    var image = new Image();
    image.onload = function () {
      if (image.decode) image.decode().then(function () { upload(image); }, function () { upload(image); });
      else upload(image);
    };
    image.onerror = function () { failed(null); };
    image.src = url;
  },

  // 1 when the picture is in the texture, 0 while it loads, -1 when it failed.
  tx_image_state__deps: ['$TX'],
  tx_image_state: function (texture) {
    var state = TX.images[texture];
    return state === undefined ? -1 : state;
  },

  // Forgets a texture's load (the texture was deleted; a load still under way is dropped).
  tx_image_forget__deps: ['$TX'],
  tx_image_forget: function (texture) {
    delete TX.images[texture];
  },

  // --- text -------------------------------------------------------------------------------

  // Draws `text` (lines split at '\n') white on transparent into GL texture `texture` and
  // writes its width and height in pixels (0 x 0 when nothing was drawn). `fonts` is the CSS
  // font-family list; `spacing` is the extra advance after each letter, in pixels; `align` 0
  // left, 1 centre, 2 right within the widest line. The line height and baseline are those of
  // the desktop's font (1.448 and 1.16 of the size), so labels take the same room.
  tx_text_render__deps: ['$TX', '$GL'],
  tx_text_render: function (texture, text, fonts, size, spacing, align, out) {
    text = TX.str(text);
    var canvas = TX.textCanvas || (TX.textCanvas = document.createElement('canvas'));
    var ctx = canvas.getContext('2d');
    var font = 'bold ' + size + 'px ' + TX.str(fonts);
    ctx.font = font;
    var lines = text.split('\n');
    var widthOf = function (line) {
      if (spacing === 0) return ctx.measureText(line).width;
      var w = 0;
      for (var ch of line) w += ctx.measureText(ch).width + spacing;
      return line.length ? w - spacing : 0;
    };
    var widths = lines.map(widthOf);
    var lineSkip = Math.round(size * 1.448), ascent = Math.round(size * 1.16);
    var width = Math.ceil(Math.max.apply(null, widths)), height = lineSkip * lines.length;
    HEAP32[(out >> 2) + 0] = 0;
    HEAP32[(out >> 2) + 1] = 0;
    if (width <= 0 || height <= 0) return;
    canvas.width = width;
    canvas.height = height;
    ctx.font = font;  // resizing resets the context
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    lines.forEach(function (line, row) {
      var x = align === 0 ? 0 : align === 2 ? width - widths[row] : (width - widths[row]) / 2;
      var y = row * lineSkip + ascent;
      if (spacing === 0) {
        ctx.fillText(line, x, y);
        return;
      }
      for (var ch of line) {
        ctx.fillText(ch, x, y);
        x += ctx.measureText(ch).width + spacing;
      }
    });
    var gl = GLctx;
    gl.bindTexture(gl.TEXTURE_2D, GL.textures[texture]);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, canvas);
    HEAP32[(out >> 2) + 0] = width;
    HEAP32[(out >> 2) + 1] = height;
  },

  // --- sound ------------------------------------------------------------------------------

  // Plays the clip at `url` once. Each clip is fetched and decoded once; a clip asked for
  // before it is decoded plays when it is, if that is soon. Nothing plays before a gesture
  // unlocked the audio context, nor while the page is hidden.
  tx_audio_play__deps: ['$TX'],
  tx_audio_play: function (url, volume) {
    url = TX.str(url);
    var ctx = TX.audio;
    if (!ctx || ctx.state !== 'running') return;
    var start = function (buffer) {
      var source = ctx.createBufferSource(), gain = ctx.createGain();
      source.buffer = buffer;
      gain.gain.value = volume;
      source.connect(gain).connect(ctx.destination);
      source.start();
    };
    if (TX.clips[url] instanceof AudioBuffer) return start(TX.clips[url]);
    var asked = performance.now();
    TX.clip(url).then(function (buffer) {
      if (performance.now() - asked < 300) start(buffer);
    }, function () {});
  },

  // Clips asked for before the audio context exists (it is made when the page is idle after
  // the first frame) wait for it, so they never compete with the first frame's bytes.
  tx_audio_prepare__deps: ['$TX'],
  tx_audio_prepare: function (url) {
    url = TX.str(url);
    if (TX.audio) TX.clip(url).catch(function () {});
    else TX.prepared.push(url);
  },

  // --- settings store ---------------------------------------------------------------------

  // 0 when localStorage can be read and written; else writes why into a message and returns
  // 1 (missing or blocked) or 2 (full).
  tx_store_probe__deps: ['$TX'],
  tx_store_probe: function (messageOut) {
    var probe = 'tumblorax:probe';
    try {
      var storage = window.localStorage;
      if (!storage) throw new Error('this browser has no localStorage');
      storage.setItem(probe, '1');
      storage.removeItem(probe);
      TX.storage = storage;
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
      return 0;
    } catch (e) {
      HEAP32[messageOut >> 2] = TX.heapString(String(e && e.message || e));
      return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 2 : 1;
    }
  },

  // The text under `key`, or null.
  tx_store_get__deps: ['$TX'],
  tx_store_get: function (key) {
    try {
      var value = TX.storage.getItem(TX.str(key));
      return value === null ? 0 : TX.heapString(value);
    } catch (e) {
      return 0;
    }
  },

  // Stores `value` under `key` in one setItem: 0 when stored, 1 when refused, 2 when full;
  // the reason goes into a message.
  tx_store_set__deps: ['$TX'],
  tx_store_set: function (key, value, messageOut) {
    try {
      TX.storage.setItem(TX.str(key), TX.str(value));
      return 0;
    } catch (e) {
      HEAP32[messageOut >> 2] = TX.heapString(String(e && e.message || e));
      return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 2 : 1;
    }
  },

  // --- screen capture, share, addresses ---------------------------------------------------

  // Takes the canvas area (x, y from the top-left, in buffer pixels) at the shared size and has
  // it encoded as a PNG blob, and keeps it at the thumbnail size as the page picture `name`
  // (tx_image_load uploads it). Called in the same task as the draw, while the WebGL drawing
  // buffer still holds the frame. Where the browser can, the frame is only snapshotted here:
  // scaling happens off this task and encoding in a worker, so a round's end is no long task.
  // 1 when the canvas could be read.
  tx_capture__deps: ['$TX'],
  tx_capture: function (x, y, w, h, sharedW, sharedH, thumbW, thumbH, name) {
    var capture = TX.lastCapture = {blob: null, id: (TX.lastCapture ? TX.lastCapture.id : 0) + 1};
    TX.pagePictures = {};
    name = TX.str(name);
    var scaled = function (width, height) {
      return createImageBitmap(TX.canvas(), x, y, w, h, {resizeWidth: width, resizeHeight: height,
                                                         resizeQuality: 'high'});
    };
    try {
      if (typeof createImageBitmap === 'function' && typeof OffscreenCanvas === 'function' &&
          typeof Worker === 'function') {
        TX.pagePictures[name] = scaled(thumbW, thumbH);
        if (!TX.encoder) {
          TX.encoder = new Worker(URL.createObjectURL(new Blob([
            'onmessage = function (e) {' +
            '  var bitmap = e.data.bitmap, c = new OffscreenCanvas(bitmap.width, bitmap.height);' +
            '  c.getContext("2d").drawImage(bitmap, 0, 0);' +
            '  bitmap.close();' +
            '  var done = function (blob) { postMessage({id: e.data.id, blob: blob}); };' +
            '  c.convertToBlob({type: "image/png"}).then(done, function () { done(null); });' +
            '};'], {type: 'text/javascript'})));
          TX.encoder.onmessage = function (e) {
            if (TX.lastCapture.id === e.data.id) TX.lastCapture.blob = e.data.blob;
          };
        }
        scaled(sharedW, sharedH).then(function (bitmap) {
          TX.encoder.postMessage({id: capture.id, bitmap: bitmap}, [bitmap]);
        }).catch(function (e) { console.error('Cannot encode the captured frame: ' + e); });
        return 1;
      }
      var copy = function (source, sx, sy, sw, sh, width, height) {
        var canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        var ctx = canvas.getContext('2d');
        ctx.imageSmoothingQuality = 'high';
        ctx.drawImage(source, sx, sy, sw, sh, 0, 0, width, height);
        return canvas;
      };
      var shared = copy(TX.canvas(), x, y, w, h, sharedW, sharedH);
      shared.toBlob(function (blob) { capture.blob = blob; }, 'image/png');
      TX.pagePictures[name] = Promise.resolve(copy(shared, 0, 0, sharedW, sharedH, thumbW, thumbH));
      return 1;
    } catch (e) {
      console.error('Cannot read the frame: ' + e);
      return 0;
    }
  },

  // The last captured frame's PNG stands for the file written of it, named by the file's
  // fingerprint (the game renames the file after writing it).
  tx_bind_capture__deps: ['$TX'],
  tx_bind_capture: function (fingerprint) {
    TX.files = {};
    TX.files[TX.str(fingerprint)] = TX.lastCapture;
  },

  // 1 when the file of this fingerprint has its PNG ready in the browser.
  tx_has_blob__deps: ['$TX'],
  tx_has_blob: function (fingerprint) {
    var file = TX.files[TX.str(fingerprint)];
    return file && file.blob ? 1 : 0;
  },

  // Shares text and, when a fingerprint is given, a file: the blob bound to it by
  // tx_bind_capture (none while the browser still encodes it: then the text alone), else the
  // `size` bytes at `bytes`. Uses the share sheet when the browser can share such a file, inside
  // the tap's event; else downloads the file and copies the text. Returns 1 when the share sheet
  // was opened, 0 when the fallback ran. window.tumblorax.lastShareFile describes the file.
  tx_share__deps: ['$TX'],
  tx_share: function (text, fingerprint, mime, name, bytes, size) {
    text = TX.str(text);
    var path = TX.str(fingerprint);
    mime = TX.str(mime);
    name = TX.str(name);
    var file = null;
    if (path) {
      var bound = TX.files[path];
      var blob = bound ? bound.blob : new Blob([HEAPU8.slice(bytes, bytes + size)], {type: mime});
      if (blob) {
        file = new File([blob], name, {type: mime});
        window['tumblorax']['lastShareFile'] = {name: name, type: mime, size: blob.size};
      } else {
        console.warn('The picture is still being made; only the text is shared');
      }
    }
    var data = {text: text};
    if (file) data.files = [file];
    if (navigator.share && (!file || (navigator.canShare && navigator.canShare(data)))) {
      navigator.share(data).catch(function (e) {
        if (e && e.name !== 'AbortError') console.error('Share failed: ' + e);
      });
      return 1;
    }
    if (file) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function (e) {
        console.error('Cannot copy the shared text: ' + e);
      });
    }
    return 0;
  },

  // Copies through the Clipboard API; where the page has none or the browser refuses it, through
  // a selected hidden text field and the older copy command. 1 when a copy was made or asked for.
  tx_clipboard_write__deps: ['$TX'],
  tx_clipboard_write: function (text) {
    text = TX.str(text);
    var copyBySelection = function () {
      var field = document.createElement('textarea');
      field.value = text;
      field.setAttribute('readonly', '');
      field.style.position = 'fixed';
      field.style.opacity = '0';
      document.body.appendChild(field);
      field.select();
      var copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (e) {
        copied = false;
      }
      field.remove();
      if (!copied) console.error('Cannot copy text: the browser refused both ways of copying');
      return copied;
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      console.warn('This browser has no Clipboard API; copying by selection');
      return copyBySelection() ? 1 : 0;
    }
    navigator.clipboard.writeText(text).catch(function (e) {
      console.warn('The browser refused the clipboard (' + e + '); copying by selection');
      copyBySelection();
    });
    return 1;
  },

  // The page's address without its fragment.
  tx_page_address__deps: ['$TX'],
  tx_page_address: function () {
    return TX.heapString(location.origin + location.pathname + location.search);
  },

  // The value of `name` in the page's fragment ("#name=value"), or null. A value is taken once:
  // it is removed from the address, so reloading the page does not act on it again.
  tx_take_fragment_param__deps: ['$TX'],
  tx_take_fragment_param: function (name) {
    var value = new URLSearchParams(location.hash.replace(/^#/, '')).get(TX.str(name));
    if (value === null) return 0;
    history.replaceState(null, '', location.pathname + location.search);
    return TX.heapString(value);
  },

  // Calls the exported tx_fragment_changed whenever the page's fragment changes.
  tx_watch_fragment: function () {
    window.addEventListener('hashchange', function () { Module['_tx_fragment_changed'](); });
  },

  tx_open_url__deps: ['$TX'],
  // Opens the address in a new tab (with noopener, window.open answers null even when it did).
  tx_open_url: function (url) {
    window.open(TX.str(url), '_blank', 'noopener');
  },

  // --- the accessibility layer -------------------------------------------------------------
  // Beside the canvas, out of sight but read by screen readers: the screen's texts, its
  // controls as buttons (in the game's focus order) and a polite live region.

  $READER: {
    root: null, texts: null, controls: null, live: null,
    textLines: '', buttonIds: '',
    make: function () {
      if (READER.root) return;
      var hidden = 'position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;' +
          'overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap';
      var root = READER.root = document.createElement('section');
      root.id = 'reader';
      root.style.cssText = hidden;
      root.setAttribute('aria-label', document.title);
      READER.texts = root.appendChild(document.createElement('div'));
      READER.controls = root.appendChild(document.createElement('div'));
      READER.live = root.appendChild(document.createElement('div'));
      READER.live.setAttribute('aria-live', 'polite');
      READER.live.setAttribute('role', 'status');
      TX.canvas().insertAdjacentElement('afterend', root);
    },
  },

  tx_reader_outline__deps: ['$TX', '$READER'],
  tx_reader_outline: function (outline) {
    READER.make();
    var texts = [], buttons = [];
    TX.str(outline).split('\n').forEach(function (line) {
      var tab = line.indexOf('\t');
      if (tab < 0) return;
      if (line[0] === 't') texts.push(line.slice(tab + 1));
      else buttons.push({id: line.slice(1, tab), name: line.slice(tab + 1)});
    });
    var joined = texts.join('\n');
    if (joined !== READER.textLines) {
      READER.textLines = joined;
      READER.texts.replaceChildren.apply(READER.texts, texts.map(function (text) {
        var p = document.createElement('p');
        p.textContent = text;
        return p;
      }));
    }
    var ids = buttons.map(function (b) { return b.id; }).join(' ');
    var list = READER.controls;
    if (ids === READER.buttonIds) {  // the same controls: only names may have changed
      buttons.forEach(function (b, i) {
        if (list.children[i].textContent !== b.name) list.children[i].textContent = b.name;
      });
      return;
    }
    READER.buttonIds = ids;
    var focused = list.contains(document.activeElement) ? document.activeElement.dataset.id : null;
    list.replaceChildren.apply(list, buttons.map(function (b) {
      var button = document.createElement('button');
      button.type = 'button';
      button.dataset.id = b.id;
      button.textContent = b.name;
      button.addEventListener('click', function () { Module['_tx_reader_press'](Number(b.id)); });
      button.addEventListener('focus', function () { Module['_tx_reader_focus'](Number(b.id)); });
      return button;
    }));
    // Focus stays on a control that is still there, else goes to the screen's first one.
    if (focused !== null) {
      var again = list.querySelector('[data-id="' + focused + '"]') || list.firstChild;
      if (again) again.focus();
    }
  },

  tx_reader_announce__deps: ['$TX', '$READER'],
  tx_reader_announce: function (text) {
    READER.make();
    READER.live.textContent = TX.str(text);
  },

  // --- HTTP -------------------------------------------------------------------------------

  tx_http_send__deps: ['$TX'],
  tx_http_send: function (id, post, url, body, timeoutMs) {
    url = TX.str(url);
    var init = {method: post ? 'POST' : 'GET', cache: 'no-store'};
    if (post) {
      init.body = TX.str(body);
      init.headers = {'Content-Type': 'application/json'};
    }
    var abort = typeof AbortController === 'function' ? new AbortController() : null;
    if (abort) {
      init.signal = abort.signal;
      setTimeout(function () { abort.abort(); }, timeoutMs);
    }
    fetch(url, init).then(function (response) {
      return response.text().then(function (text) {
        TX.http.push({id: id, status: response.status, text: text});
      });
    }).catch(function (e) {
      TX.http.push({id: id, status: 0, text: String(e && e.message || e)});
    });
  },

  tx_http_take__deps: ['$TX'],
  tx_http_take: function (idOut, statusOut, textOut) {
    var done = TX.http.shift();
    if (!done) return 0;
    HEAP32[idOut >> 2] = done.id;
    HEAP32[statusOut >> 2] = done.status;
    HEAP32[textOut >> 2] = TX.heapString(done.text);
    return 1;
  },
});
