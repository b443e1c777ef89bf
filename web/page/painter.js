// Paints the app's frames onto the canvas. A frame arrives as a list of
// drawing operations, each marked by the app with whether it changed since
// the frame the canvas shows; it is painted again only there: the boxes of
// the operations that changed, when they are a small part of the canvas,
// else the whole canvas.

export function createPainter(canvas) {
  const ctx = canvas.getContext("2d");
  // Beyond this share of the canvas, one whole paint is cheaper than a clipped one.
  const MOST_PARTIAL = 0.5;
  // Antialiased edges reach a little beyond the measured boxes.
  const PAD = 2;

  const images = new Map();
  let shown = null;
  let frame = null;
  let cleared = true;
  const stats = { paints: 0, whole: 0, lastArea: 0 };

  function boxOf(op) {
    if (op.box !== undefined) return op.box;
    if (op.kind === "image") {
      op.box = op.surface ? { x: op.x, y: op.y, w: op.surface.width, h: op.surface.height } : null;
    } else {
      ctx.font = op.font;
      ctx.textAlign = op.align;
      ctx.textBaseline = "alphabetic";
      const m = ctx.measureText(op.text);
      const k = op.shrink;
      const left = op.x - m.actualBoundingBoxLeft * k;
      const top = op.y - Math.max(m.actualBoundingBoxAscent, op.ascent) * k;
      op.box = {
        x: left,
        y: top,
        w: (m.actualBoundingBoxLeft + m.actualBoundingBoxRight) * k,
        h: (Math.max(m.actualBoundingBoxAscent, op.ascent) + Math.max(m.actualBoundingBoxDescent, op.descent)) * k,
      };
    }
    return op.box;
  }

  // The smallest whole-pixel rectangle holding both, padded.
  function union(rect, box) {
    if (!box) return rect;
    const x0 = Math.floor(box.x - PAD);
    const y0 = Math.floor(box.y - PAD);
    const x1 = Math.ceil(box.x + box.w + PAD);
    const y1 = Math.ceil(box.y + box.h + PAD);
    if (!rect) return { x0, y0, x1, y1 };
    return {
      x0: Math.min(rect.x0, x0),
      y0: Math.min(rect.y0, y0),
      x1: Math.max(rect.x1, x1),
      y1: Math.max(rect.y1, y1),
    };
  }

  function meets(box, r) {
    return box && box.x < r.x1 && box.x + box.w > r.x0 && box.y < r.y1 && box.y + box.h > r.y0;
  }

  function draw(op) {
    if (op.kind === "image") {
      if (op.surface) ctx.drawImage(op.surface, op.x, op.y);
      return;
    }
    ctx.font = op.font;
    ctx.fillStyle = op.colour;
    ctx.textAlign = op.align;
    ctx.textBaseline = "alphabetic";
    if (op.shrink === 1) {
      ctx.fillText(op.text, op.x, op.y);
      return;
    }
    ctx.save();
    ctx.translate(op.x, op.y);
    ctx.scale(op.shrink, op.shrink);
    ctx.fillText(op.text, 0, 0);
    ctx.restore();
  }

  // Where the new frame differs from the one shown: null for the whole
  // canvas, an empty rectangle when nothing visible changed.
  function changedArea(ops) {
    if (frame.whole || !shown || shown.ops.length !== ops.length || shown.background !== frame.background) return null;
    let rect = null;
    for (let i = 0; i < ops.length; i++) {
      if (!ops[i].changed) continue;
      rect = union(union(rect, boxOf(shown.ops[i])), boxOf(ops[i]));
    }
    if (!rect) return { x0: 0, y0: 0, x1: 0, y1: 0 };
    rect.x0 = Math.max(0, rect.x0);
    rect.y0 = Math.max(0, rect.y0);
    rect.x1 = Math.min(canvas.width, rect.x1);
    rect.y1 = Math.min(canvas.height, rect.y1);
    const area = Math.max(0, rect.x1 - rect.x0) * Math.max(0, rect.y1 - rect.y0);
    return area > MOST_PARTIAL * canvas.width * canvas.height ? null : rect;
  }

  return {
    images,
    // The canvas lost what it showed (resized): the next frame is painted whole.
    cleared() {
      cleared = true;
    },
    takeCleared() {
      const was = cleared;
      cleared = false;
      return was;
    },
    begin(background, whole) {
      frame = { background, whole: whole || !shown, ops: [] };
    },
    image(key, x, y, changed) {
      const surface = images.get(key);
      frame.ops.push({ kind: "image", changed, surface, x, y });
    },
    // A line of text with its baseline at y; ascent and descent are the
    // font's; `shrink` scales a line too wide for the canvas, from (x, y).
    text(text, font, colour, align, x, y, ascent, descent, changed, shrink = 1) {
      frame.ops.push({ kind: "text", changed, text, font, colour, align, x, y, ascent, descent, shrink });
    },
    end() {
      const ops = frame.ops;
      const rect = changedArea(ops);
      shown = frame;
      if (rect && (rect.x1 <= rect.x0 || rect.y1 <= rect.y0)) return;
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = frame.background;
      if (rect) {
        ctx.beginPath();
        ctx.rect(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
        ctx.clip();
        ctx.fillRect(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
      } else {
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      }
      for (const op of ops) if (!rect || meets(boxOf(op), rect)) draw(op);
      ctx.restore();
      stats.paints++;
      if (!rect) stats.whole++;
      stats.lastArea = rect ? (rect.x1 - rect.x0) * (rect.y1 - rect.y0) : canvas.width * canvas.height;
    },
    // How many frames were painted, how many of them whole, and the pixels the last one covered.
    stats() {
      return {
        paints: stats.paints,
        whole: stats.whole,
        lastArea: stats.lastArea,
        canvasArea: canvas.width * canvas.height,
      };
    },
  };
}
