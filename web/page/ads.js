// Adverts in a build made with the ad network's ids (the page's
// trevlo-ad-client and trevlo-ad-slot meta elements): the network's script,
// loaded once and asynchronously; one responsive display unit as the banner,
// below the canvas where the screen has room, else at the bottom with the
// canvas made shorter for it, never over a control; the banner takes room
// only once the network has put an advert in it (a blocked script or no
// advert to show leaves no empty box); and the one interstitial
// through the Ad Placement API: adConfig preloads it, its onReady makes the
// status "Ready", and adBreak shows it at a natural pause, the app's frames
// and sound paused between beforeAd and afterAd. Without ids nothing here
// loads or asks anything; a script that is blocked or never comes leaves the
// status as it is and the app as without adverts. The consent message is the
// network's own; the page adds none and sets no cookie.
import { pauseFrames } from "./frames.js";
import { silence } from "./sound.js";
import { _ } from "./words.js";

const SCRIPT = "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js";
const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.getAttribute("content") || "";
const client = meta("trevlo-ad-client");
const slot = meta("trevlo-ad-slot");
let loaded = false;
let ready = false;
let shown = false;

// The Ad Placement API's calls, queued for the network's script.
function queue(options) {
  (window.adsbygoogle = window.adsbygoogle || []).push(options);
}

export function adsInit() {
  if (!client || loaded) return;
  loaded = true;
  window.adsbygoogle = window.adsbygoogle || [];
  const script = document.createElement("script");
  script.async = true;
  script.crossOrigin = "anonymous";
  script.src = `${SCRIPT}?client=${encodeURIComponent(client)}`;
  // Blocked or unreachable: the app goes on as without adverts.
  script.addEventListener("error", () => {});
  document.head.appendChild(script);
}

export function adsBanner() {
  if (!client || !slot || document.getElementById("ad-banner")) return;
  const box = document.createElement("aside");
  box.id = "ad-banner";
  box.setAttribute("aria-label", _("Advertisement"));
  const unit = document.createElement("ins");
  unit.className = "adsbygoogle";
  unit.dataset.adClient = client;
  unit.dataset.adSlot = slot;
  unit.dataset.adFormat = "auto";
  unit.dataset.fullWidthResponsive = "true";
  box.appendChild(unit);
  box.setAttribute("aria-hidden", "true");
  document.body.appendChild(box);
  // The network marks the unit filled or unfilled once it has asked for an advert.
  new MutationObserver(() => showBanner(box, unit.getAttribute("data-ad-status") === "filled")).observe(unit, {
    attributes: true,
    attributeFilter: ["data-ad-status"],
  });
  if (window.ResizeObserver) new window.ResizeObserver(() => bannerHeight(box)).observe(box);
  queue({});
}

// The banner takes its room (the canvas made shorter where the screen has
// none below it) while it shows an advert, and none otherwise.
function showBanner(box, filled) {
  const changed = document.body.classList.contains("with-banner") !== filled;
  document.body.classList.toggle("with-banner", filled);
  if (filled) box.removeAttribute("aria-hidden");
  else box.setAttribute("aria-hidden", "true");
  bannerHeight(box);
  // The canvas's size on the page changed: its pixels and its controls follow, as after a resize.
  if (changed) window.dispatchEvent(new Event("resize"));
}

function bannerHeight(box) {
  const up = document.body.classList.contains("with-banner");
  document.body.style.setProperty("--banner-height", up ? `${Math.ceil(box.offsetHeight)}px` : "0px");
}

export function adsLoad() {
  if (!client) return;
  queue({
    preloadAdBreaks: "on",
    sound: "on",
    onReady: () => {
      ready = true;
    },
  });
}

export function adsStatus() {
  return ready ? "Ready" : client ? "Loading" : "None";
}

// One break, never a second: the app asks once it is ready.
export function adsShow() {
  if (!client || !ready || shown) return;
  shown = true;
  queue({
    type: "start",
    name: "trevlo-start",
    beforeAd: () => {
      pauseFrames(true);
      silence(true);
    },
    afterAd: () => {
      silence(false);
      pauseFrames(false);
    },
  });
}
