// The floors' canvas at the app's pixels: its size on the page at the
// display's density, and a 2D context that is desynchronized as the app's is.
export function floorCanvas() {
  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d", { desynchronized: true });
  const box = canvas.getBoundingClientRect();
  canvas.width = Math.max(1, Math.round(box.width * (window.devicePixelRatio || 1)));
  canvas.height = Math.round((canvas.width * 960) / 640);
  return { canvas, ctx };
}

export const BACKGROUND = "rgb(246,243,236)";
