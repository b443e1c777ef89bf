// A small static server for the built app, on this machine only.
//   node web/server.mjs ROOT [PORT] [BENCH]      (PORT 0: any free port)
// Prints the address once it listens. With BENCH (web/bench), its pages are
// served beside the site under bench/, with the site's own headers: the
// floors the app is measured against.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] || ".");
const port = Number(process.argv[3] ?? 8080);
const bench = process.argv[4] ? resolve(process.argv[4]) : null;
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

// The file as the build compressed it beside itself (NAME.br, NAME.gz), when the browser takes that.
async function smallestTaken(file, accepted) {
  for (const [coding, suffix] of [
    ["br", ".br"],
    ["gzip", ".gz"],
  ]) {
    if (!takes(accepted, coding)) continue;
    const body = await readFile(file + suffix).catch(() => null);
    if (body) return { body, encoding: coding };
  }
  return { body: await readFile(file), encoding: null };
}

const server = createServer(async (req, res) => {
  try {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    // The bench's pages, not its installed tools.
    const [base, rest] = bench && path.startsWith("/bench/") ? [bench, path.slice("/bench".length)] : [root, path];
    if (base === bench && rest.split("/").includes("node_modules")) throw new Error("outside");
    let file = normalize(join(base, rest));
    if (file !== base && !file.startsWith(base + sep)) throw new Error("outside");
    if ((await stat(file)).isDirectory()) file = join(file, "index.html");
    const { body, encoding } = await smallestTaken(file, req.headers["accept-encoding"] || "");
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
