// The JavaScript's lint: the page's modules (web/page), the site's server
// and the browser tests (web/sw.js is a template the build fills in). Run
// by scripts/check-web-format.sh with the ESLint pinned in
// tests/web/package.json.
const browser = Object.fromEntries(
  [
    "window",
    "document",
    "navigator",
    "location",
    "history",
    "WorkerNavigator",
    "localStorage",
    "sessionStorage",
    "console",
    "setTimeout",
    "clearTimeout",
    "requestAnimationFrame",
    "performance",
    "Notification",
    "ImageData",
    "MutationObserver",
    "PerformanceObserver",
    "SpeechSynthesisUtterance",
    "speechSynthesis",
    "URL",
    "Blob",
    "File",
    "queueMicrotask",
    "AbortController",
    "caches",
    "self",
    "Request",
    "Response",
    "fetch",
    "ServiceWorkerRegistration",
    "crypto",
    "Storage",
    "DOMException",
    "Event",
    "EventTarget",
    "innerWidth",
    "innerHeight",
    "createImageBitmap",
    "OffscreenCanvas",
    "getComputedStyle",
    "TextEncoder",
    "indexedDB",
    "FontFace",
    "URLSearchParams",
  ].map((name) => [name, "readonly"]),
);
const node = Object.fromEntries(
  ["process", "console", "setTimeout", "clearTimeout", "URL", "Buffer", "TextEncoder"].map((name) => [
    name,
    "readonly",
  ]),
);

const rules = {
  "no-undef": "error",
  "no-unused-vars": ["error", { caughtErrors: "none" }],
  "no-var": "error",
  "prefer-const": "error",
  eqeqeq: "error",
  "no-implicit-globals": "error",
  "no-redeclare": "error",
  "no-shadow": "error",
  "no-unreachable": "error",
  "no-dupe-keys": "error",
};

export default [
  { ignores: ["**/node_modules/**", "build*/**"] },
  {
    files: ["web/page/**/*.js"],
    languageOptions: { sourceType: "module", ecmaVersion: 2022, globals: browser },
    rules,
  },
  {
    files: ["web/*.mjs", "tests/web/**/*.mjs"],
    languageOptions: {
      sourceType: "module",
      ecmaVersion: 2022,
      globals: { ...node, ...browser, TrevloWeb: "readonly" },
    },
    rules,
  },
];
