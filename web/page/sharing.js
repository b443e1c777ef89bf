// The record goes to the phone's share sheet. A browser shares only right
// after a tap: when it refuses for that reason, the page's own Share sheet
// takes the user's tap. Without the share sheet, the social network's share
// address opens in a new tab, and nothing is known of the outcome.
// The share sheet hands the record to whichever app the user picks, not to
// the social network: the app's words for a post ("Posted To Facebook") are
// not said of it. As share sheets do, a share or a cancel goes without a
// word; only a share that failed is told, in the page's words. The app hears
// of every share here as one whose outcome it does not tell.
import { showMessage } from "./dialogs.js";
import { wakeFrames } from "./frames.js";
import { openUrl } from "./links.js";
import { closeSheet, showSheet } from "./sheets.js";
import { call } from "./wasm.js";
import { N_, _ } from "./words.js";

// web_share_result's outcome for a share whose outcome the app does not tell
// (its 1, posted, and 2, not posted, are for a social network's own client).
const OUTCOME_UNKNOWN = 3;
const NOT_SHARED_TEXT = N_("Your record could not be shared.");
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
    () => settle(id, OUTCOME_UNKNOWN),
    (e) => {
      if (e && e.name === "NotAllowedError" && !fromButton) {
        waitingShare = { id, data };
        showSheet(shareSheet, shareNowButton);
        return;
      }
      // Cancelled in the share sheet: nothing to say.
      if (!e || e.name !== "AbortError") showMessage(_(NOT_SHARED_TEXT));
      settle(id, OUTCOME_UNKNOWN);
    },
  );
}

// A share waiting for the user's tap is dropped, without a word, when the
// app moves on or the user puts it aside.
export function dropWaitingShare() {
  if (!waitingShare) return;
  const { id } = waitingShare;
  waitingShare = null;
  closeSheet(shareSheet);
  settle(id, OUTCOME_UNKNOWN);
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
// Escape is Not now, as on the page's other sheets.
shareSheet.addEventListener("keydown", (e) => {
  if (e.key === "Escape") shareLater.click();
});
