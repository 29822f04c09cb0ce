// The worker's side of the page's tunes (index.html starts it), put before
// the composer's own loader: once the composer is loaded it composes the
// issue's tunes, tune 1 first (the magazine opens with it), then tune 2,
// then the rest from the last down (with four: 1, 2, 4, 3), and posts each
// module to the page as it is done, { tune, module }, the bytes handed over
// rather than copied. When it cannot (its .wasm not fetched, a
// fault) it posts { failed: what went wrong }, in words.
// The composer is fetched once and compiled from its bytes, whatever type
// the server gives it; what went wrong is told as the page tells it of its
// own program.
Module["instantiateWasm"] = function (imports, done) {
  var file = "vortella-tunes.wasm";
  fetch(file, { credentials: "same-origin" }).then(function (response) {
    if (!response.ok)
      throw file + ": the server answered " + response.status +
        " (check that it is in the folder beside index.html)";
    return response.arrayBuffer();
  }, function () {
    throw file + " could not be fetched (check the connection and the server)";
  }).then(function (bytes) {
    return WebAssembly.instantiate(bytes, imports).catch(function () {
      throw file + " could not be compiled (check that the server sends it unchanged, as a binary file)";
    });
  }).then(function (result) {
    done(result.instance, result.module);
  }, function (what) {
    postMessage({ failed: String(what) });
  });
  return {};
};
// A fault while composing: its own words go to the console (printErr).
Module["onAbort"] = function () {
  postMessage({ failed: "the composer of vortella-tunes.wasm stopped with a fault (the console says which)" });
};
Module["onRuntimeInitialized"] = function () {
  var count = Module["_VortellaTuneCount"]();
  var order = [1];
  if (count >= 2) order.push(2);
  for (var t = count; t >= 3; --t) order.push(t);
  order.forEach(function (n) {
    var size = Module["_VortellaComposeTune"](n);
    var at = Module["_VortellaTuneBytes"]();
    var bytes = HEAPU8.slice(at, at + size);
    postMessage({ tune: n, module: bytes.buffer }, [bytes.buffer]);
  });
};
