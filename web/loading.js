// Zahlwerk's page while it loads: the note that index.html shows at once
// gets the module's progress, and gives way to the grid at the first frame.
// When the page cannot start (opened from disk, a failed download, offline
// without a kept copy) the note says what happened and what to do. Also
// registers the service worker that keeps the page for offline use.
"use strict";

(function () {
  const note = document.getElementById("loading");
  const MODULE = "zahlwerk.wasm";
  // The module's size as built (index.html carries it); progress counts the
  // bytes as they arrive unpacked, whatever compression the server used.
  const moduleBytes = Number(note.dataset.moduleBytes) || 0;

  const WORDS = {
    de: {
      loading: "Zahlwerk wird geladen …",
      progress: percent => `Zahlwerk wird geladen … ${percent} %`,
      starting: "Zahlwerk startet …",
      file: "Zahlwerk läuft nicht als Datei von der Festplatte: der Browser lädt das Programm nur " +
            "von einem Web-Server. Im Ordner der Seite „python3 -m http.server --bind 127.0.0.1 8000“ " +
            "starten und http://127.0.0.1:8000/ öffnen.",
      offline: "Keine Verbindung zum Netz, und dieser Browser hat noch keine Kopie von Zahlwerk. " +
               "Mit dem Netz verbinden und die Seite neu laden (F5); nach diesem einen Besuch läuft " +
               "Zahlwerk auch ohne Netz.",
      failed: (what, why) => `${what} konnte nicht geladen werden (${why}). Die Verbindung prüfen und ` +
               "die Seite neu laden (F5). Bleibt es so, fehlt die Datei auf dem Server: bitte " +
               "dem Betreuer der Seite Bescheid geben.",
      aborted: why => `Zahlwerk konnte nicht starten (${why}). Die Seite neu laden (F5); hilft das nicht, ` +
               "einen aktuellen Browser nehmen (Chrome, Edge, Firefox oder Safari).",
    },
    en: {
      loading: "Loading Zahlwerk …",
      progress: percent => `Loading Zahlwerk … ${percent} %`,
      starting: "Starting Zahlwerk …",
      file: "Zahlwerk does not run as a file from disk: the browser loads the program only from a " +
            "web server. Start \"python3 -m http.server --bind 127.0.0.1 8000\" in the page's folder " +
            "and open http://127.0.0.1:8000/.",
      offline: "No network connection, and this browser holds no copy of Zahlwerk yet. Connect to " +
               "the network and reload the page (F5); after this one visit Zahlwerk works offline too.",
      failed: (what, why) => `${what} could not be loaded (${why}). Check the connection and reload ` +
               "the page (F5). If it stays so, the file is missing on the server: please tell the " +
               "page's administrator.",
      aborted: why => `Zahlwerk could not start (${why}). Reload the page (F5); if that does not help, ` +
               "use a current browser (Chrome, Edge, Firefox or Safari).",
    },
  };
  const words = () => (document.documentElement.lang.startsWith("en") ? WORDS.en : WORDS.de);

  let failed = false;
  let started = false;

  function say(text) {
    if (failed || started) return;
    note.textContent = text;
  }

  // The first failure stays on the page; what follows it is only its echo.
  function fail(text) {
    if (failed || started) return;
    note.textContent = text;
    note.setAttribute("role", "alert");
    note.classList.add("failed");
    note.hidden = false;
    failed = true;
  }

  function failDownload(what, why) {
    if (navigator.onLine === false) fail(words().offline);
    else fail(words().failed(what, why));
  }

  if (location.protocol === "file:") fail(words().file);

  // The module, fetched here rather than by the runtime so that the note can
  // count its bytes; compiled while it streams in.
  async function instantiate(imports, receive) {
    let response;
    try {
      response = await fetch(MODULE, { credentials: "same-origin" });
    } catch (error) {
      failDownload(MODULE, String(error.message || error));
      return;
    }
    if (!response.ok) {
      failDownload(MODULE, `HTTP ${response.status}`);
      return;
    }
    let received = 0, shown = -1;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.byteLength;
        const percent = moduleBytes ? Math.min(99, Math.floor(100 * received / moduleBytes)) : 0;
        if (percent !== shown) { shown = percent; say(words().progress(percent)); }
        controller.enqueue(chunk);
      },
    }));
    const wasm = new Response(counted, { headers: { "content-type": "application/wasm" } });
    try {
      const result = await WebAssembly.instantiateStreaming(wasm, imports);
      placeData(result.instance);
      say(words().starting);
      receive(result.instance, result.module);
    } catch (error) {
      if (received === 0 || error instanceof TypeError) failDownload(MODULE, String(error.message || error));
      else fail(words().aborted(String(error.message || error)));
    }
  }

  // The module's static data comes inside the page (its code alone is the
  // file): a character per byte, written where the module expects it before
  // any of its code runs.
  function placeData(instance) {
    const data = window.zahlwerkModuleData;
    const memory = Object.values(instance.exports).find(value => value instanceof WebAssembly.Memory);
    new Uint8Array(memory.buffer).set(Uint8Array.from(data.bytes, c => c.charCodeAt(0)), data.at);
  }

  // page.js adds its part of the runtime's settings to these.
  window.Module = {
    instantiateWasm(imports, receive) { instantiate(imports, receive); return {}; },
    onAbort: why => fail(words().aborted(String(why))),
    // Just before main: the first frame, when it comes, takes the note's place.
    onRuntimeInitialized() {
      const page = window.zahlwerkPage;
      const present = page.present;
      page.present = function (...args) {
        started = true;
        note.hidden = true;
        page.present = present;
        keepOffline();
        return present.apply(this, args);
      };
    },
  };


  // The offline copy: registered once the page runs, when the browser holds
  // its files and the worker's check of them costs no second download.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch(error => console.warn("no offline copy:", error));
  }

  say(words().loading);
})();
