// The text view: the page the magazine shows, as real text over the picture,
// made from issue.html (which the page packer writes from the same bytes the
// program embeds): the page's lines in its colours, headings as headings,
// tables in their columns, prose that wraps; a list of the issue's pages to
// move between them, the pages the issue's contents lists (an unlisted page,
// reached by a hidden spot, is shown when the magazine is on it, but not
// listed). The "text" control, F2 or Esc close it, and the magazine goes on
// from the page shown last.
(function () {
  "use strict";
  var issue = null; // the parsed issue.html
  var shown = 1;    // the page in the view
  var view = null;
  var chosen = false;  // a page was chosen in the view's list
  var opener = null;   // what had the focus when the view opened

  function load() {
    if (issue) return Promise.resolve(issue);
    return fetch("issue.html").then(function (r) {
      if (!r.ok) throw new Error("issue.html: " + r.status);
      return r.text();
    }).then(function (html) {
      issue = new DOMParser().parseFromString(html, "text/html");
      // The issue's own colours and layout, scoped to .issue.
      var style = issue.querySelector("style");
      if (style) document.head.appendChild(document.importNode(style, true));
      return issue;
    });
  }

  function magazinePage() {
    return typeof Module !== "undefined" && typeof Module._VortellaPage === "function" ?
           Module._VortellaPage() : 0;
  }

  function build() {
    view = document.createElement("div");
    view.id = "textview";
    view.hidden = true;
    view.setAttribute("role", "dialog");
    view.setAttribute("aria-modal", "true");
    view.setAttribute("aria-label", "The issue as text");
    view.innerHTML =
      '<div class="tv-bar"><button type="button" class="tv-close">back to the magazine (Esc)</button>' +
      '<a href="issue.html">the whole issue as one page</a>' +
      '<form class="tv-search" role="search"><input type="search" class="tv-find" aria-label="Search the issue"' +
      ' placeholder="search the issue (/)"></form></div>' +
      '<div class="tv-hits" hidden><p class="tv-hits-said" role="status"></p><ol></ol></div>' +
      '<div class="tv-body"><nav class="tv-pages" aria-label="Pages"><ol></ol></nav>' +
      '<main class="tv-page issue" tabindex="-1"></main></div>';
    document.body.appendChild(view);
    view.querySelector(".tv-close").addEventListener("click", close);
    var find = view.querySelector(".tv-find");
    view.querySelector(".tv-search").addEventListener("submit", function (e) {
      e.preventDefault();
      search(find.value);
    });
    find.addEventListener("input", function () { if (!find.value) search(""); });
    // A page's "in the magazine" link: that page, in the magazine.
    view.addEventListener("click", function (e) {
      var link = e.target.closest('a[href*="index.html#page-"]');
      if (!link) return;
      e.preventDefault();
      shown = Number(link.getAttribute("href").replace(/.*#page-/, ""));
      chosen = true;
      close();
    });
    var list = view.querySelector(".tv-pages ol");
    // The pages the contents links to, in the contents' order.
    issue.querySelectorAll('nav a[href^="#page-"]').forEach(function (link) {
      var p = Number(link.getAttribute("href").replace("#page-", ""));
      var section = issue.getElementById("page-" + p);
      if (!section) return;
      var item = document.createElement("li");
      var button = document.createElement("button");
      button.type = "button";
      button.dataset.page = String(p);
      button.textContent = section.querySelector("h2").textContent;
      button.addEventListener("click", function () { chosen = true; show(p); });
      item.appendChild(button);
      list.appendChild(item);
    });
  }

  function show(p) {
    var section = issue.getElementById("page-" + p);
    if (!section) return;
    shown = p;
    var page = view.querySelector(".tv-page");
    page.replaceChildren(document.importNode(section, true));
    page.scrollTop = 0;
    view.querySelectorAll(".tv-pages button").forEach(function (b) {
      if (Number(b.dataset.page) === p) b.setAttribute("aria-current", "page");
      else b.removeAttribute("aria-current");
    });
    page.focus({ preventScroll: true });
  }

  // --- Search over the whole issue ---------------------------------------
  // Each page's lines as the magazine shows them (the program gives them),
  // found without regard to case or accents; a hit opens its page here at
  // its line, or in the magazine with that line in view.
  var lines = null; // [{ page, line, text, plain }]
  function plain(text) {
    return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase().replace(/\s+/g, " ");
  }
  function issueLines() {
    if (lines) return lines;
    lines = [];
    if (typeof Module === "undefined" || typeof Module._VortellaPageLineCount !== "function") return lines;
    for (var p = 1; p <= Module._VortellaPageCount(); ++p)
      for (var l = 0, n = Module._VortellaPageLineCount(p); l < n; ++l) {
        var text = utf8(Module._VortellaPageLine(p, l));
        if (text.trim()) lines.push({ page: p, line: l, text: text, plain: plain(text) });
      }
    return lines;
  }
  // A C string of the program's memory as text.
  function utf8(at) {
    var end = at;
    while (Module.HEAPU8[end]) ++end;
    return new TextDecoder().decode(Module.HEAPU8.subarray(at, end));
  }
  function pageTitle(p) {
    var section = issue.getElementById("page-" + p);
    return section ? section.querySelector("h2").textContent : "page " + p;
  }
  var kMaxHits = 200;
  function search(words) {
    var box = view.querySelector(".tv-hits");
    var list = box.querySelector("ol");
    list.replaceChildren();
    var wanted = plain(words).trim();
    if (!wanted) {
      box.hidden = true;
      return;
    }
    var hits = issueLines().filter(function (l) { return l.plain.indexOf(wanted) >= 0; });
    box.hidden = false;
    box.querySelector(".tv-hits-said").textContent = hits.length === 0 ? "nothing found for \u201c" + words + "\u201d" :
      hits.length + (hits.length === 1 ? " line" : " lines") + " with \u201c" + words + "\u201d" +
      (hits.length > kMaxHits ? ", the first " + kMaxHits + " listed" : "");
    hits.slice(0, kMaxHits).forEach(function (h) {
      var item = document.createElement("li");
      var at = h.plain.indexOf(wanted);
      var from = Math.max(0, at - 30);
      var around = h.text.trim().length > 70 ? "\u2026" + h.text.replace(/\s+/g, " ").slice(from, from + 70).trim() + "\u2026" :
                                                h.text.trim();
      var open = document.createElement("button");
      open.type = "button";
      open.className = "tv-hit";
      open.dataset.page = String(h.page);
      open.dataset.line = String(h.line);
      open.textContent = pageTitle(h.page) + " \u00b7 line " + h.line + ": " + around;
      open.addEventListener("click", function () { showLine(h); });
      var there = document.createElement("button");
      there.type = "button";
      there.className = "tv-hit-magazine";
      there.textContent = "show in the magazine";
      there.addEventListener("click", function () { showInMagazine(h); });
      item.append(open, " ", there);
      list.appendChild(item);
    });
  }
  // The hit's page in the view, scrolled to the first of its blocks that holds the line.
  function showLine(h) {
    chosen = true;
    show(h.page);
    var page = view.querySelector(".tv-page");
    var want = h.plain.trim();
    var blocks = page.querySelectorAll("p, h3, pre, tr");
    for (var i = 0; i < blocks.length; ++i)
      if (plain(blocks[i].textContent).indexOf(want) >= 0) {
        blocks[i].classList.add("tv-found");
        blocks[i].scrollIntoView({ block: "center" });
        break;
      }
  }
  // The magazine on the hit's page, the line some way down from the view's top.
  function showInMagazine(h) {
    Module._VortellaShowAt(h.page, Math.max(0, h.line - 4));
    shown = h.page;
    chosen = false;
    close();
  }
  function openSearch() {
    return open().then(function () {
      var find = view.querySelector(".tv-find");
      find.focus();
      find.select();
    });
  }

  function isOpen() { return view !== null && !view.hidden; }

  function open() {
    if (!isOpen()) opener = document.activeElement;
    return load().then(function () {
      if (!view) build();
      view.hidden = false;
      document.body.classList.add("textview");
      show(magazinePage() || shown);
    });
  }

  // A zoom made in the text view goes with it: the viewport is held at its
  // scale for a moment, which undoes a pinch, then may zoom again.
  function unzoom() {
    var meta = document.querySelector('meta[name="viewport"]');
    if (!meta || !window.visualViewport || window.visualViewport.scale === 1) return;
    var was = meta.getAttribute("content");
    meta.setAttribute("content", was + ", minimum-scale=1, maximum-scale=1");
    setTimeout(function () { meta.setAttribute("content", was); }, 300);
  }

  function close() {
    if (!isOpen()) return;
    view.hidden = true;
    document.body.classList.remove("textview");
    unzoom();
    var p = magazinePage();
    if (p && p !== shown && chosen) Module._VortellaOpenPage(shown);
    // A page chosen while the magazine does not run is where it starts.
    else if (!p && chosen) location.hash = "#page-" + shown;
    chosen = false;
    var start = document.getElementById("start");
    if (opener && opener.isConnected && !opener.closest("[hidden]")) opener.focus();
    else if (!document.body.classList.contains("running") && start) start.focus();
    opener = null;
  }

  function toggle() { return isOpen() ? (close(), Promise.resolve()) : open(); }

  document.querySelectorAll(".textview-open").forEach(function (b) {
    b.addEventListener("click", function (e) { e.stopPropagation(); open(); });
  });
  // On the document, so it comes before the magazine's own key handler on
  // the window, which then does not see the key.
  document.addEventListener("keydown", function (e) {
    if (e.key === "F2") {
      e.preventDefault();
      e.stopPropagation();
      toggle();
    } else if (e.key === "/" && !e.ctrlKey && !e.metaKey && !e.altKey && !isOpen() &&
               document.body.classList.contains("running")) {
      // The search, over the running magazine; Ctrl+F stays the browser's
      // own, which then finds in the text view opened beside it.
      e.preventDefault();
      e.stopPropagation();
      openSearch();
    } else if ((e.ctrlKey || e.metaKey) && (e.key === "f" || e.key === "F") && !isOpen() &&
               document.body.classList.contains("running")) {
      open();
    } else if (e.key === "Escape" && isOpen()) {
      e.preventDefault();
      e.stopPropagation();
      close();
    } else if (e.key === "Tab" && isOpen()) {
      // A modal dialog: Tab and Shift+Tab go round its own controls.
      var stops = Array.prototype.filter.call(
        view.querySelectorAll("button, a[href], [tabindex]:not([tabindex='-1'])"),
        function (el) { return el.getClientRects().length > 0; });
      if (!stops.length) return;
      var at = stops.indexOf(document.activeElement);
      var next = e.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) : (at < 0 || at === stops.length - 1 ? 0 : at + 1);
      e.preventDefault();
      e.stopPropagation();
      stops[next].focus();
    }
  });
  window.vortellaTextView = { open: open, close: close, isOpen: isOpen, search: openSearch };
})();
