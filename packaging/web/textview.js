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
      '<a href="issue.html">the whole issue as one page</a></div>' +
      '<div class="tv-body"><nav class="tv-pages" aria-label="Pages"><ol></ol></nav>' +
      '<main class="tv-page issue" tabindex="-1"></main></div>';
    document.body.appendChild(view);
    view.querySelector(".tv-close").addEventListener("click", close);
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

  function close() {
    if (!isOpen()) return;
    view.hidden = true;
    document.body.classList.remove("textview");
    var p = magazinePage();
    if (p && p !== shown) Module._VortellaOpenPage(shown);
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
  window.vortellaTextView = { open: open, close: close, isOpen: isOpen };
})();
