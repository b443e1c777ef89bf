// An address the app opens, in a new tab without access back to the app:
// only one the app's link policy accepts.
import { ccall, has } from "./wasm.js";

export function openUrl(address) {
  let url;
  try {
    url = new URL(address);
  } catch (e) {
    return;
  }
  if (!has("ccall") || !ccall("web_is_acceptable_link", "number", ["string"], [address])) return;
  window.open(url.href, "_blank", "noopener,noreferrer");
}
