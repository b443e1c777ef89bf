// The language the page speaks, as a BCP 47 tag ("en", "ar", "zh-CN"): the
// page's language choice sets it before the app's first frame. The tests'
// build also takes it from the address (?lang=ar), to force one.
export let language = "en";

if (import.meta.forTests) {
  const forced = new URLSearchParams(location.search).get("lang");
  if (forced) language = forced;
}

export function setLanguage(tag) {
  language = tag || "en";
}
