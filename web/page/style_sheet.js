// The page's style sheet beyond the first paint's rules (which index.html
// holds): the page asks for style.css as a preload, which holds back no
// paint, and it is applied here, before any of the page's sheets, cards or
// menus can be shown.
const link = document.createElement("link");
link.rel = "stylesheet";
link.href = "style.css";
document.head.appendChild(link);
