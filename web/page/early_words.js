// The page's words that are said before the app, and its catalogues, have
// started (the load that failed or is slow): the build puts each language's
// translation of these N_() texts in the page's script (web/tools/page_languages.py
// reads them here, one literal a call).
export const N_ = (text) => text;

export const LOADING_TEXT = N_("Loading…");
export const LOAD_FAILED_TEXT = N_(
  "Trevlo Squats could not be loaded. Check the connection and reload the page; once it has loaded, it also starts without one.",
);
export const LOAD_SLOW_TEXT = N_(
  "Trevlo Squats has not loaded in 20 seconds. Check the connection and reload the page; once it has loaded, it also starts without one.",
);
export const RELOAD_TEXT = N_("Reload");
