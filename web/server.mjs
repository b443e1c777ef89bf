// A small static server for the built app, on this machine only.
//   node web/server.mjs ROOT [PORT]      (PORT 0: any free port)
// Prints the address once it listens.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] || ".");
const port = Number(process.argv[3] ?? 8080);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".ttf": "font/ttf",
  ".woff2": "font/woff2",
};

// The page's own policy, as its meta element has it (a build with adverts
// lets the ad network's hosts in), also sent as a header, with what only a
// header can say.
const indexHtml = await readFile(join(root, "index.html"), "utf8").catch(() => "");
const declared = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(indexHtml);
const policy = (declared ? declared[1] + "; " : "default-src 'self'; ") + "frame-ancestors 'none'";

// Whether the Accept-Encoding header takes `coding` (a q of 0 refuses it).
function takes(accepted, coding) {
  return accepted.split(",").some((part) => {
    const [name, ...params] = part.trim().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return name.trim().toLowerCase() === coding && (!q || Number(q.slice(2)) > 0);
  });
}

// Each file as read last, with the copies the build compressed beside it
// (NAME.br, NAME.gz), by its path; read again once the file has changed.
const kept = new Map();

async function copiesOf(file, stats) {
  const known = kept.get(file);
  if (known && known.mtimeMs === stats.mtimeMs && known.size === stats.size) return known;
  const [plain, br, gzip] = await Promise.all(
    [file, file + ".br", file + ".gz"].map((f) => readFile(f).catch(() => null)),
  );
  if (!plain) throw new Error("unreadable");
  const copies = { mtimeMs: stats.mtimeMs, size: stats.size, plain, br, gzip };
  kept.set(file, copies);
  return copies;
}

// The file in the smallest form the browser takes.
async function smallestTaken(file, stats, accepted) {
  const copies = await copiesOf(file, stats);
  for (const coding of ["br", "gzip"]) {
    if (copies[coding] && takes(accepted, coding)) return { body: copies[coding], encoding: coding };
  }
  return { body: copies.plain, encoding: null };
}

const server = createServer(async (req, res) => {
  try {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw new Error("outside");
    let stats = await stat(file);
    if (stats.isDirectory()) {
      file = join(file, "index.html");
      stats = await stat(file);
    }
    const { body, encoding } = await smallestTaken(file, stats, req.headers["accept-encoding"] || "");
    res.writeHead(200, {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      "Content-Security-Policy": policy,
      Vary: "Accept-Encoding",
      ...(encoding ? { "Content-Encoding": encoding } : {}),
    });
    res.end(req.method === "HEAD" ? undefined : body);
  } catch (e) {
    // The app's own page for an address that is none of its files.
    const page = await readFile(join(root, "not-found.html")).catch(() => null);
    res.writeHead(404, { "Content-Type": page ? types[".html"] : "text/plain" });
    res.end(page || "not found\n");
  }
});

server.listen(port, "127.0.0.1", () => {
  console.log(`Serving Trevlo Squats at http://localhost:${server.address().port}/`);
});
