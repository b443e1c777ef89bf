// The floor of the app's first frame: the app's own trevlo.wasm streamed,
// compiled and instantiated (every import a function that does nothing),
// then one paint of a canvas of the app's size; the mark
// "trevlo-floor-frame" says when that paint was handed to the canvas.
import { BACKGROUND, floorCanvas } from "./floor_canvas.js";

const { canvas, ctx } = floorCanvas();
const module = await WebAssembly.compileStreaming(fetch("../trevlo.wasm"));
const imports = {};
for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
  if (kind !== "function") throw new Error(`trevlo.wasm imports a ${kind} (${from}.${name}) the floor does not make`);
  (imports[from] ??= {})[name] = () => 0;
}
await WebAssembly.instantiate(module, imports);
ctx.fillStyle = BACKGROUND;
ctx.fillRect(0, 0, canvas.width, canvas.height);
ctx.fillStyle = "rgb(36,58,68)";
ctx.fillRect(canvas.width / 4, canvas.height / 4, canvas.width / 2, canvas.height / 8);
performance.mark("trevlo-floor-frame");
