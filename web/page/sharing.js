// The record goes to the phone's share sheet. A browser shares only right
// after a tap: when it refuses for that reason, the page's own Share sheet
// takes the user's tap. Without the share sheet, the social network's share
// address opens in a new tab, and nothing is known of the outcome.
import { wakeFrames } from "./frames.js";
import { openUrl } from "./links.js";
import { closeSheet, showSheet } from "./sheets.js";
import { call } from "./wasm.js";

const SHARED = 1;
const NOT_SHARED = 2;
const OUTCOME_UNKNOWN = 3;
const shareSheet = document.getElementById("share");
const shareNowButton = document.getElementById("share-now");
const shareLater = document.getElementById("share-later");
let waitingShare = null;

function settle(id, outcome) {
  call("_web_share_result", [id, outcome]);
  wakeFrames();
}

function throughSheet(id, data, fromButton) {
  let asked;
  try {
    asked = Promise.resolve(navigator.share(data));
  } catch (e) {
    asked = Promise.reject(e);
  }
  asked.then(
    () => settle(id, SHARED),
    (e) => {
      if (e && e.name === "NotAllowedError" && !fromButton) {
        waitingShare = { id, data };
        showSheet(shareSheet, shareNowButton);
      } else {
        settle(id, NOT_SHARED);
      }
    },
  );
}

// A share waiting for the user's tap is dropped when the app moves on.
export function dropWaitingShare() {
  if (!waitingShare) return;
  const { id } = waitingShare;
  waitingShare = null;
  closeSheet(shareSheet);
  settle(id, NOT_SHARED);
}

export function share(id, title, text, url, fallback) {
  const data = { title, text, url };
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    throughSheet(id, data, false);
    return;
  }
  openUrl(fallback);
  settle(id, OUTCOME_UNKNOWN);
}

shareNowButton.addEventListener("click", () => {
  if (!waitingShare) return;
  const { id, data } = waitingShare;
  waitingShare = null;
  closeSheet(shareSheet);
  throughSheet(id, data, true);
});
shareLater.addEventListener("click", dropWaitingShare);
