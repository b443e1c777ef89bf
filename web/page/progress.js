// The progress picture, from the corner menu, in the page's own sheet: drawn
// by the app's art (web_progress_picture) at twice its size, its figures
// listed in words for screen readers, and shared as a PNG file through the
// share sheet where the browser can share files, else downloaded.
import { FONT_FAMILY } from "./canvas.js";
import { download } from "./download.js";
import { language } from "./language.js";
import { fontFamily, rightToLeft } from "./scripts.js";
import { closeSheet, showSheet } from "./sheets.js";
import { call, ccall, has } from "./wasm.js";
import { _, fill } from "./words.js";

const SCALE = 2;
const FILE_NAME = "trevlo-squats-progress.png";

const sheet = document.getElementById("progress");
const picture = document.getElementById("progress-picture");
const figures = document.getElementById("progress-figures");
const status = document.getElementById("progress-status");
const shareButton = document.getElementById("progress-share");
const closeButton = document.getElementById("progress-close");
const ctx = picture.getContext("2d");
// The picture as a PNG, made as the sheet opens so that Share hands it over at once, inside the tap.
let png = null;

// A strip of the picture's pixels from the app; the first sets the picture's size.
export function progressStrip(rgba, width, rows, top, height) {
  if (top === 0 && (picture.width !== width || picture.height !== height)) {
    picture.width = width;
    picture.height = height;
  }
  ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, rows), 0, top);
}

// A word of the picture as the app placed it: centred on x, its baseline at
// `baseline`, in the face and direction it was measured in.
export function progressLabel(text, x, baseline, size, bold, colour) {
  ctx.font = (bold ? "bold " : "") + size.toFixed(2) + "px " + fontFamily(FONT_FAMILY, language);
  ctx.direction = rightToLeft(language) ? "rtl" : "ltr";
  ctx.fillStyle = colour;
  ctx.textAlign = "center";
  ctx.textBaseline = "alphabetic";
  ctx.fillText(text, x, baseline);
}

function showFigures() {
  const lines = ccall("web_progress_text", "string", [], [])
    .split("\n")
    .filter((line) => line !== "");
  figures.replaceChildren(
    ...lines.map((line) => {
      const item = document.createElement("li");
      item.textContent = line;
      return item;
    }),
  );
}

function open() {
  if (!has("_web_progress_picture")) return;
  call("_web_progress_picture", [SCALE]);
  showFigures();
  status.textContent = "";
  png = new Promise((resolve) => picture.toBlob(resolve, "image/png"));
  showSheet(sheet, closeButton);
}

function close() {
  closeSheet(sheet);
  png = null;
}

function shareFile(file) {
  const data = { files: [file], title: _("My progress in Trevlo Squats") };
  if (navigator.share && navigator.canShare && navigator.canShare(data)) {
    navigator.share(data).then(
      () => {
        status.textContent = _("Shared.");
      },
      (e) => {
        status.textContent = e && e.name === "AbortError" ? "" : _("The picture was not shared.");
      },
    );
    return;
  }
  download(FILE_NAME, file, "image/png");
  status.textContent = fill("The picture is in your downloads as %s.", FILE_NAME);
}

// A change of look while the sheet is up draws the picture again, in the new
// look, and the file to share with it.
document.addEventListener("trevlo-look-changed", () => {
  if (png === null || !has("_web_progress_picture")) return;
  call("_web_progress_picture", [SCALE]);
  png = new Promise((resolve) => picture.toBlob(resolve, "image/png"));
});

document.getElementById("progress-open").addEventListener("click", open);
closeButton.addEventListener("click", close);
sheet.addEventListener("keydown", (e) => {
  if (e.key === "Escape") close();
});
shareButton.addEventListener("click", () => {
  if (!png) return;
  png.then((blob) => {
    if (!blob) {
      status.textContent = _("The picture could not be made.");
      return;
    }
    shareFile(new File([blob], FILE_NAME, { type: "image/png" }));
  });
});
