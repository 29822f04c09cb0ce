// The worker's side of the page's tunes (index.html starts it), put before
// the composer's own loader: once the composer is loaded it composes the
// issue's tunes, tune 1 first (the magazine opens with it), then tune 2,
// then the rest from the last down (with four: 1, 2, 4, 3), and posts each
// module to the page as it is done, { tune, module }, the bytes handed over
// rather than copied. When it cannot (its .wasm not fetched, a
// fault) it posts { failed: what went wrong }.
var vortellaLastError = "";
Module["printErr"] = function (text) {
  vortellaLastError = text;
  console.error(text);
};
Module["onAbort"] = function (what) {
  postMessage({ failed: "vortella-tunes.wasm could not be loaded or run (check that it is in the folder " +
                        "beside index.html): " + (vortellaLastError || String(what)) });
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
