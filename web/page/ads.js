// Adverts in a build made with the ad network's ids (the page's
// trevlo-ad-client and trevlo-ad-slot meta elements): the network's script,
// loaded once and asynchronously; one responsive display unit as the banner,
// below the canvas where the screen has room, else at the bottom with the
// canvas made shorter for it, never over a control; and the one interstitial
// through the Ad Placement API: adConfig preloads it, its onReady makes the
// status "Ready", and adBreak shows it at a natural pause, the app's frames
// and sound paused between beforeAd and afterAd. Without ids nothing here
// loads or asks anything; a script that is blocked or never comes leaves the
// status as it is and the app as without adverts. The consent message is the
// network's own; the page adds none and sets no cookie.
import { pauseFrames } from "./frames.js";
import { silence } from "./sound.js";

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
  box.setAttribute("aria-label", "Advertisement");
  const unit = document.createElement("ins");
  unit.className = "adsbygoogle";
  unit.dataset.adClient = client;
  unit.dataset.adSlot = slot;
  unit.dataset.adFormat = "auto";
  unit.dataset.fullWidthResponsive = "true";
  box.appendChild(unit);
  document.body.appendChild(box);
  document.body.classList.add("with-banner");
  queue({});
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
