// Paints the app's frames onto the canvas. A frame is a list of items, each
// a few drawing operations placed by the app with the pixels they touch; it
// arrives as the items that changed since the frame the canvas shows (the
// others kept as they were handed, or, after a clear, every item) and the
// rectangle the app found changed (or none: the whole canvas); it is
// painted again only there, each operation that touches it drawn clipped to it.

export function createPainter(canvas) {
  const ctx = canvas.getContext("2d");

  const images = new Map();
  let frame = null;
  // The frame's items, each a list of operations, kept from frame to frame.
  let items = [];
  let item = null;
  let cleared = true;
  const stats = { paints: 0, whole: 0, lastArea: 0, lastItems: 0 };

  function boxOf(op) {
    if (op.kind === "image") return op.surface ? { x: op.x, y: op.y, w: op.surface.width, h: op.surface.height } : null;
    return op.box;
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
    ctx.direction = op.direction || "ltr";
    if ("lang" in ctx && op.lang) ctx.lang = op.lang;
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
    // `area`: { x0, y0, x1, y1 } in pixels to paint again, null for the
    // whole canvas; the frame has `count` items, and `allItems` says each of
    // them is handed over (else those not handed are kept).
    begin(background, area, count, allItems) {
      frame = { background, area, handed: 0 };
      if (allItems) items = [];
      items.length = count;
      for (let i = 0; i < count; i++) if (!items[i]) items[i] = [];
      item = null;
    },
    // The operations that follow draw the item at `index`, in place of those kept there.
    item(index) {
      // The item's list is emptied in place (a figure's step allocates none).
      item = items[index];
      item.length = 0;
      frame.handed++;
    },
    image(key, x, y) {
      const surface = images.get(key);
      item.push({ kind: "image", surface, x, y });
    },
    // A line of text with its baseline at y; `shrink` scales a line too wide
    // for the canvas, from (x, y); `box` holds the pixels it touches; the
    // canvas shapes it in its `direction` ("rtl" for Arabic) and `lang`.
    text(text, font, colour, align, x, y, shrink, box, direction = "ltr", lang = "") {
      item.push({ kind: "text", text, font, colour, align, x, y, shrink, box, direction, lang });
    },
    end() {
      const { area: rect } = frame;
      if (import.meta.forTests) stats.lastItems = frame.handed;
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
      for (const ops of items) for (const op of ops) if (!rect || meets(boxOf(op), rect)) draw(op);
      ctx.restore();
      if (import.meta.forTests) {
        stats.paints++;
        if (!rect) stats.whole++;
        stats.lastArea = rect ? (rect.x1 - rect.x0) * (rect.y1 - rect.y0) : canvas.width * canvas.height;
      }
    },
    // How many frames were painted, how many of them whole, the pixels the
    // last one covered, the items it was handed and the frame's items.
    stats() {
      return {
        paints: stats.paints,
        whole: stats.whole,
        lastArea: stats.lastArea,
        lastItems: stats.lastItems,
        items: items.length,
        canvasArea: canvas.width * canvas.height,
      };
    },
  };
}
