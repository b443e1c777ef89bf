/*
 * Draws frames in software onto an SDL surface: the background, the frame's items in order, then
 * the overlays. Text and pictures are rendered once into surfaces kept under keys that tell how
 * they look, and a repaint mostly copies those. Text takes one of two ways: straight through
 * SDL_ttf with the app's own face, or, when a script face is in use, split into runs that are
 * shaped apart and joined on one baseline. What is kept depends on language and theme, so
 * follow_language(), follow_theme() and trim_caches() must drop stale entries before drawing. The
 * last two functions encode a surface as PNG.
 */
#include "frontend/desktop/renderer.h"

#include <SDL_image.h>
#include <fribidi.h>
#include <linebreak.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/words.h"

#include "frontend/desktop/language_sheet.h"
#include "platform/words.h"

namespace trevlo {

namespace {

// The value fits the pixel format of the given surface alone, so it is mapped anew for each
// surface filled.
Uint32 map(const SDL_Surface* s, art::Rgba c) { return SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a); }

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3.
int px(double v) { return static_cast<int>(std::lround(v)); }

// A plate with a shadow, optionally labelled: the look of the dialogs' keys.
art::Picture plate(double w, double h, art::Rgba fill, art::Rgba edge, double edge_width, double radius,
                   std::string label = {}, double size = 0, art::Rgba ink = {}) {
    // The shadow goes in first, as the shapes are painted in order and the plate must lie over it.
    art::Picture p;
    p.width = px(w);
    p.height = px(h);
    art::Shape s;
    s.kind = art::Shape::Kind::rounded_rect;
    s.x0 = 2;
    s.y0 = 5;
    s.x1 = w - 2;
    s.y1 = h - 1;
    s.radius = radius;
    s.fill = art::palette().shadow;
    p.shapes.push_back(s);
    // The plate ends 4 units above the shadow's end (h - 5 against h - 1), which leaves a strip of
    // shadow under it.
    s.y0 = 1;
    s.y1 = h - 5;
    s.fill = fill;
    s.outline = edge_width;
    s.outline_colour = edge;
    p.shapes.push_back(s);
    // The label is centred on the plate without its shadow: for a key 76 high the plate spans 1 to
    // 71, and (76 - 4) / 2 = 36 is its middle.
    if (!label.empty()) p.labels.push_back({std::move(label), w / 2, (h - 4) / 2, size, true, ink});
    return p;
}

}  // namespace

Renderer::Renderer(FontFiles fonts) : files_(std::move(fonts)) {}

// Fonts are held as bare pointers, so each map of them is closed by hand, those of the other
// languages' scripts too. A null entry stands for a face that could not be opened. SDL_ttf must
// still be running at this point, as TTF_CloseFont needs it.
Renderer::~Renderer() {
    texts_.clear();
    pictures_.clear();
    shades_.clear();
    for (auto& [key, f] : fonts_)
        if (f != nullptr) TTF_CloseFont(f);
    for (auto& [key, f] : script_fonts_)
        if (f != nullptr) TTF_CloseFont(f);
    for (auto& [language, state] : other_scripts_)
        for (auto& [key, f] : state.fonts)
            if (f != nullptr) TTF_CloseFont(f);
}

// Runs `draw` with the script, faces and fonts of `language` in place of the app's, so that one
// name can be shown in its own writing. follow_language() comes first: the text methods called
// inside `draw` call it again, and it must find nothing changed then, or it would reset the state
// swapped in.
void Renderer::in_script_of(const std::string& language, const std::function<void()>& draw) {
    follow_language();
    const LanguageScript* script = language_script(language);
    // A language without a script entry, or with the one already in use, needs no swap.
    if (script == nullptr || script == script_) return draw();
    // The faces are searched for once per entry; a search that found none is kept as well and not
    // repeated.
    auto [at, fresh] = other_scripts_.try_emplace(std::string(script->language));
    ScriptState& lent = at->second;
    if (fresh) {
        lent.script = script;
        lent.faces = find_script_faces(*script);
    }
    // Without its face the name is drawn as the app's own face draws it.
    if (!lent.faces) return draw();
    // While `draw` runs, `lent` holds the app's own state. The second swap puts that back and
    // leaves the fonts opened meanwhile in `lent`, ready for the next call.
    const auto swap_in = [&] {
        std::swap(script_, lent.script);
        std::swap(faces_, lent.faces);
        std::swap(script_fonts_, lent.fonts);
    };
    swap_in();
    draw();
    swap_in();
}

// Brings faces, fonts and kept text in line with the chosen language. It returns at once when
// nothing has changed, so the text methods can afford to begin with it. Surfaces got from texts_
// or pictures_ before a change of language are gone after it.
void Renderer::follow_language() {
    if (chosen_language() == language_) return;
    language_ = chosen_language();
    // What was set in another language is set again.
    texts_.clear();
    // Sizes and pictures go as well as the texts: the sizes were taken with the old faces, and
    // pictures carry labels.
    metrics_.clear();
    pictures_.clear();
    for (auto& [key, f] : script_fonts_)
        if (f != nullptr) TTF_CloseFont(f);
    // These fonts were opened from the old script's faces. Those in fonts_ stay open, since the
    // app's own face serves whatever the language.
    script_fonts_.clear();
    script_ = text_script();
    faces_ = script_ != nullptr ? find_script_faces(*script_) : std::nullopt;
    if (script_ == nullptr) return;
    // The app's own face shapes the runs it draws in such a language too.
    for (auto& [key, f] : fonts_)
        if (f != nullptr) TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
}

const std::optional<ScriptFaces>& Renderer::script_faces() {
    follow_language();
    return faces_;
}

// Opens a face at most once for each weight and size. A failure is kept as null, so a missing file
// is not tried again at every draw; error_ then holds the latest reason.
TTF_Font* Renderer::script_font(bool bold, int pixels) {
    if (!faces_) return nullptr;
    pixels = std::max(pixels, 1);
    const auto key = std::make_pair(bold, pixels);
    if (auto it = script_fonts_.find(key); it != script_fonts_.end()) return it->second;
    const std::string& path = bold ? faces_->bold : faces_->regular;
    // The index picks one face from a file that may hold several, as font collections do.
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixels, bold ? faces_->bold_index : faces_->regular_index);
    if (f == nullptr) error_ = "cannot open the font " + path + ": " + TTF_GetError();
    script_fonts_[key] = f;
    return f;
}

// Script and direction are settings of the shared font object, not of the text. They are therefore
// set again for each run, and the run must be rendered before the same font is asked for with
// another one.
TTF_Font* Renderer::run_font(const Run& run, bool bold, int pixels) {
    TTF_Font* f = run.script_face ? script_font(bold, pixels) : font(bold, pixels);
    if (f == nullptr) return nullptr;
    // A run of common characters, such as digits or signs, has no script of its own and is shaped
    // as the language's script.
    const std::string tag(
        script_tag(run.script == Script::common && script_ != nullptr ? script_->script : run.script));
    TTF_SetFontScriptName(f, tag.c_str());
    TTF_SetFontDirection(f, run.right_to_left ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return f;
}

// Splits a line into runs of one direction, script and face, listed from left to right as they
// stand on the screen. The text inside a run stays in reading order, as the shaper itself turns a
// right-to-left run. The result is empty when no script face is in use, when the line is empty or
// when FriBidi fails; shaped_surface() then has nothing to draw.
std::vector<Renderer::Run> Renderer::visual_runs(const std::string& line, bool bold, int pixels) {
    follow_language();
    std::vector<Run> runs;
    if (script_ == nullptr || !faces_ || line.empty()) return runs;
    // FriBidi works on code points, not bytes. The arrays below all have one entry per code point
    // and share the same index in reading order.
    const std::u32string text = utf32(line);
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiStrIndex> order(text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // The base direction comes from the language and not from the first letter, so a right-to-left
    // line that begins with a Latin word still starts at the right.
    FriBidiParType base = script_->right_to_left ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // FriBidi returns the highest level plus one, so 0 means failure and not a plain left-to-right
    // line.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) return runs;
    // Starts as reading order and is rearranged in place below: afterwards order[v] is the reading
    // index of the character at visual place v.
    for (FriBidiStrIndex i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    // The marks stay after their letters, as HarfBuzz wants them.
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT & ~FRIBIDI_FLAG_REORDER_NSM, types.data(), n, 0, base, levels.data(),
                             nullptr, order.data()) == 0)
        return runs;
    // Each character's script (a common one takes its run's), and its face:
    // the script's where it has the glyph and the script is the language's
    // or shared by all, else the app's own.
    std::vector<Script> script(text.size(), Script::common);
    for (const ScriptRun& r : script_runs(text))
        for (std::size_t i = r.begin; i < r.end; ++i) script[i] = r.script;
    // A space or a sign that the bidirectional algorithm reads from right
    // to left belongs to the script written so, not to a Latin word before it.
    if (script_->right_to_left)
        for (std::size_t i = 0; i < text.size(); ++i)
            if ((levels[i] & 1) != 0 && script_of(text[i]) == Script::common) script[i] = script_->script;
    // Here `own` is the script's face, not the app's. If it cannot be opened, each character falls
    // to the app's face.
    TTF_Font* own = script_font(bold, pixels);
    std::vector<bool> face(text.size(), false);
    for (std::size_t i = 0; i < text.size(); ++i)
        face[i] = own != nullptr && (script[i] == script_->script || script[i] == Script::common) &&
                  TTF_GlyphIsProvided32(own, static_cast<Uint32>(text[i])) != 0;
    // The run being gathered, as a closed range of reading indices: `last` is part of it.
    std::size_t first = 0;
    std::size_t last = 0;
    // Any character of the run will do for `at`, as all of them share level, face and script.
    const auto close = [&](std::size_t at) {
        Run r;
        r.text = utf8(std::u32string_view(text).substr(first, last - first + 1));
        r.script_face = face[at];
        r.script = script[at];
        r.right_to_left = (levels[at] & 1) != 0;
        runs.push_back(std::move(r));
    };
    // Walks the line in visual order and widens the run while the next character is also its
    // neighbour in reading order. With the order 0 1 2 5 4 3, where 3 to 5 read from right to
    // left, the step from 2 to 5 closes the run 0 to 2; then 4 and 3 widen the next one to first =
    // 3, last = 5.
    for (std::size_t v = 0; v < text.size(); ++v) {
        const auto i = static_cast<std::size_t>(order[v]);
        if (v > 0) {
            const auto p = static_cast<std::size_t>(order[v - 1]);
            // An odd level reads from right to left, so there the next character to the right has
            // the lower index.
            const bool rtl = (levels[p] & 1) != 0;
            const bool next = rtl ? i + 1 == p : p + 1 == i;
            if (next && levels[i] == levels[p] && face[i] == face[p] && script[i] == script[p]) {
                first = std::min(first, i);
                last = std::max(last, i);
                continue;
            }
            close(p);
        }
        first = last = i;
    }
    // No later character closes the last run, so it is closed here.
    close(static_cast<std::size_t>(order.back()));
    return runs;
}

namespace {

// The first and one past the last row of a surface of SDL_ttf's blended
// text that hold ink; {h, h} when none does.
std::pair<int, int> inked_rows(SDL_Surface* s) {
    // The rows are read as 32-bit pixels with an alpha mask, so the surface must be of the kind
    // TTF_RenderUTF8_Blended makes.
    SDL_LockSurface(s);
    int first = s->h;
    int end = s->h;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may exceed the width's worth of pixels, so the row is found
        // in bytes before the cast.
        const auto* p = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((p[x] & s->format->Amask) != 0) {
                if (first == s->h) first = y;
                end = y + 1;
                break;
            }
    }
    SDL_UnlockSurface(s);
    // Ink in rows 4 to 14 gives {4, 15}.
    return {first, first == s->h ? s->h : end};
}

}  // namespace

// Renders each run with its own font, then sets the pieces side by side on one baseline. The
// caller owns the surface. Null means there was nothing to draw or no surface could be made;
// `baseline`, the row count above the baseline, is written only on success.
SDL_Surface* Renderer::shaped_surface(bool bold, int pixels, art::Rgba colour, const std::string& text, int* baseline) {
    const std::vector<Run> runs = visual_runs(text, bold, pixels);
    std::vector<SurfacePtr> pieces;
    std::vector<int> ascents;
    int width = 0;
    // The baseline stands where the app's own face puts it, lower only where
    // a script's ink reaches higher; below it, the own face's room or the
    // deepest ink, whichever is more (a script's face keeps far more room
    // than its ink takes).
    TTF_Font* own = font(bold, pixels);
    // Without the app's own face both start at 0 and the ink alone decides the height.
    int above = own != nullptr ? TTF_FontAscent(own) : 0;
    int below = own != nullptr ? std::max(TTF_FontHeight(own) - TTF_FontAscent(own), 0) : 0;
    for (const Run& r : runs) {
        TTF_Font* f = run_font(r, bold, pixels);
        SDL_Surface* s = f == nullptr ? nullptr
                                      : TTF_RenderUTF8_Blended(f, r.text.c_str(),
                                                               SDL_Color{colour.r, colour.g, colour.b, colour.a});
        // A run that cannot be rendered is left out, and the others close up over its place.
        if (s == nullptr) continue;
        // SDL_ttf puts the baseline of a rendered line at the font's ascent; the cap keeps it
        // inside the surface.
        const int a = std::min(TTF_FontAscent(f), s->h);
        const auto [ink_top, ink_end] = inked_rows(s);
        width += s->w;
        // A piece without ink, such as a space, adds to the width but has no say in the height.
        if (ink_top < s->h) {
            // With 20 rows above and 6 below from the app's face, a piece of ascent 30 with ink
            // from row 6 up to row 35 gives max(20, 24) = 24 above and max(6, 5) = 6 below: a line
            // of 30 rows.
            above = std::max(above, a - ink_top);
            below = std::max(below, ink_end - a);
        }
        ascents.push_back(a);
        pieces.emplace_back(s);
    }
    if (pieces.empty() || width <= 0) return nullptr;
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, above + below, 32, SDL_PIXELFORMAT_ARGB8888);
    if (line == nullptr) return nullptr;
    // A fill writes the pixels without blending, so whatever no piece covers is left at alpha 0
    // and stays transparent on the target.
    SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, colour.r, colour.g, colour.b, 0));
    int x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The runs stand side by side on one baseline; each is copied as it
        // is, the empty rows above and below its ink cut to the line's.
        SDL_SetSurfaceBlendMode(pieces[i].get(), SDL_BLENDMODE_NONE);
        // Rows that reach above the line are skipped in the source. In the example of ascent 30
        // with 24 rows above, the first 6 are cut and the piece lands at row 24 - 30 + 6 = 0; a
        // piece of ascent 20 is not cut and lands at row 4.
        const int cut = std::max(ascents[i] - above, 0);
        // No more rows than the piece has left, and no more than fit between its first row and the
        // line's end.
        const int rows = std::min(pieces[i]->h - cut, above + below - (above - ascents[i] + cut));
        SDL_Rect from{0, cut, pieces[i]->w, rows};
        SDL_Rect at{x, above - ascents[i] + cut, pieces[i]->w, rows};
        SDL_BlitSurface(pieces[i].get(), &from, line, &at);
        x += pieces[i]->w;
    }
    if (baseline != nullptr) *baseline = above;
    return line;
}

// The height depends on the ink, so the line is rendered to learn its size; the colour plays no
// part. That costs as much as drawing it, which is why measure() keeps its results.
std::optional<TextMetrics> Renderer::shaped_measure(const std::string& line, int pixels, bool bold) {
    int baseline = 0;
    SurfacePtr s(shaped_surface(bold, pixels, art::ink_black, line, &baseline));
    if (!s) return std::nullopt;
    return TextMetrics{static_cast<double>(s->w), static_cast<double>(baseline), static_cast<double>(s->h - baseline)};
}

// Gives the byte offsets at which a line may be broken, each the start of the text after the
// break. In "ab cd" the break is allowed after the space, byte 2, so the offset is 3.
std::vector<std::size_t> Renderer::break_points(const std::string& text) {
    follow_language();
    static std::once_flag ready;
    // The line breaker's tables are set up once per process, however many renderers there are.
    std::call_once(ready, [] { init_linebreak(); });
    std::vector<char> breaks(text.size());
    const std::string language = language_.empty() ? std::string("en") : language_;
    // Fills one entry per byte. Bytes inside a multi-byte character get a mark of their own, so no
    // offset taken below splits a character.
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), language.c_str(), breaks.data());
    std::vector<std::size_t> out;
    // breaks[i] tells of the place after byte i; the one after the last is the text's end.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (breaks[i] == LINEBREAK_ALLOWBREAK || breaks[i] == LINEBREAK_MUSTBREAK) out.push_back(i + 1);
    return out;
}

// The app's own face, kept in the same way as in script_font(): null for one that failed. The size
// is raised to 1 before the key is made, so sizes 0 and 1 share an entry.
TTF_Font* Renderer::font(bool bold, int pixels) {
    pixels = std::max(pixels, 1);
    const auto key = std::make_pair(bold, pixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? files_.bold : files_.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (f == nullptr) error_ = "cannot open the font " + path + ": " + TTF_GetError();
    fonts_[key] = f;
    return f;
}

// The surface belongs to texts_ and lasts until that is emptied, so callers copy from it at once
// and neither free nor store it. Null means empty text or a failed render.
SDL_Surface* Renderer::text_surface(bool bold, int pixels, art::Rgba colour, const std::string& text) {
    follow_language();
    if (text.empty()) return nullptr;
    // Packs the colour into one number for the key: opaque black is 255, as only alpha, the lowest
    // byte, is set.
    const std::uint32_t rgba = (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
                               (std::uint32_t{colour.b} << 8) | colour.a;
    // The script is part of the key because in_script_of() may draw the same words with another
    // face.
    const auto key = std::make_tuple(script_, bold, pixels, rgba, text);
    if (auto it = texts_.find(key); it != texts_.end()) return it->second.get();
    TTF_Font* f = font(bold, pixels);
    SDL_Surface* s = nullptr;
    // With script faces in use the shaped way is the only one taken; it draws with the app's own
    // face the runs that the script's face lacks.
    if (faces_)
        s = shaped_surface(bold, pixels, colour, text);
    else if (f != nullptr)
        s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
    if (s != nullptr) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    // A failure is kept as null, so the same text is not tried again until the cache is emptied.
    texts_[key].reset(s);
    return s;
}

// The width of a line at its role's own size, with no window scale applied. Text that is empty or
// cannot be measured counts as 0 wide.
double Renderer::text_width(int role, std::string_view line) {
    const art::FontRole r = art::font_role(role);
    follow_language();
    if (faces_) {
        const auto m = line.empty() ? std::nullopt : shaped_measure(std::string(line), px(r.size), r.bold);
        return m ? m->width : 0;
    }
    TTF_Font* f = font(r.bold, px(r.size));
    int w = 0;
    int h = 0;
    // SDL_ttf needs a terminated string, which a view does not promise, hence the copy.
    if (f == nullptr || line.empty() || TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) != 0) return 0;
    return w;
}

// Rasterises a picture with its labels, or returns the surface kept under its key. On a hit
// `picture` is not looked at, so the key must change with anything that changes the look, apart
// from scale, theme and language, which are dealt with elsewhere. The surface belongs to
// pictures_.
SDL_Surface* Renderer::picture_surface(const std::string& key, const art::Picture& picture, double scale) {
    // The scale is kept in ten-thousandths, as whole numbers compare exactly: 1.23456 becomes
    // 12346.
    const auto cache_key = std::make_pair(key, std::lround(scale * 10000));
    if (auto it = pictures_.find(cache_key); it != pictures_.end()) return it->second.get();
    const art::Raster r = art::rasterise(picture, scale);
    SDL_Surface* s = nullptr;
    // This format has its bytes in the order red, green, blue, alpha on any machine, so the
    // raster's rows can be copied as they are.
    if (r.width > 0 && r.height > 0)
        s = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s != nullptr) {
        SDL_LockSurface(s);
        // Copied row by row, because the surface may pad its rows while the raster's are packed at
        // width * 4 bytes.
        for (int y = 0; y < r.height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                        r.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) * 4,
                        static_cast<std::size_t>(r.width) * 4);
        SDL_UnlockSurface(s);
        // Labels are drawn into the picture's own surface, so they are kept with it and cost
        // nothing at later draws. Each is fitted to the picture's width first.
        for (const art::Label& label : picture.labels) {
            const art::Label l = fitted_label(label, picture.width, scale, *this);
            SDL_Surface* t = text_surface(l.bold, px(l.size * scale), l.colour, l.text);
            const auto m = measure(l.text, l.size * scale, l.bold);
            // A label that cannot be rendered or measured is left out; the picture is still drawn.
            if (t == nullptr || !m) continue;
            const PixelBox b = place_label(l, scale, *m).line;
            SDL_Rect at{b.x, b.y, t->w, t->h};
            SDL_BlitSurface(t, nullptr, s, &at);
        }
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    }
    pictures_[cache_key].reset(s);
    return s;
}

// The position is that of the middle. Halves are dropped: a surface 121 wide centred on 100 starts
// at 40.
void Renderer::draw_picture(SDL_Surface* target, const std::string& key, const art::Picture& picture, double scale,
                            int centre_x, int centre_y) {
    SDL_Surface* s = picture_surface(key, picture, scale);
    if (s == nullptr) return;
    SDL_Rect at{centre_x - s->w / 2, centre_y - s->h / 2, s->w, s->h};
    SDL_BlitSurface(s, nullptr, target, &at);
}

namespace {

// Boxes that only touch do not overlap: one that ends at x 10 and one that starts there are apart.
// An empty box overlaps nothing.
bool overlap(const PixelBox& a, const PixelBox& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// Shared edges count as within.
bool within(const PixelBox& inner, const PixelBox& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Copies an image already blended over the background colour. The copy is opaque and wipes out
// whatever lies under its box, so it may be used only where paint() has found nothing but
// background.
void Renderer::draw_on_background(SDL_Surface* target, const std::string& key, const art::Picture& picture,
                                  double scale, int centre_x, int centre_y) {
    const auto cache_key = std::make_pair("bare:" + key, std::lround(scale * 1000));
    // This reference is held across picture_surface(), which may add to the same map, so the map
    // must be of a kind whose elements stay in place.
    auto& flat = pictures_[cache_key];
    // A target of another pixel format has the copy made again, so that the copying needs no
    // conversion.
    if (!flat || flat->format->format != target->format->format) {
        SDL_Surface* s = picture_surface(key, picture, scale);
        if (s == nullptr) return;
        // The same blend as a blit over the background, done once.
        flat.reset(SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, target->format->format));
        if (!flat) return;
        SDL_FillRect(flat.get(), nullptr, map(flat.get(), art::palette().background));
        SDL_BlitSurface(s, nullptr, flat.get(), nullptr);
        // Without blending the rows are simply copied, which is the gain over draw_picture().
        SDL_SetSurfaceBlendMode(flat.get(), SDL_BLENDMODE_NONE);
    }
    SDL_Rect at{centre_x - flat->w / 2, centre_y - flat->h / 2, flat->w, flat->h};
    SDL_BlitSurface(flat.get(), nullptr, target, &at);
}

// The size of a line in pixels, split at the baseline. An empty line measures zero; no value means
// the line cannot be measured, and that answer is kept too. The size is rounded as text_surface()
// callers round it, so the metrics match the surface drawn.
std::optional<TextMetrics> Renderer::measure(const std::string& line, double pixels, bool bold) {
    follow_language();
    if (line.empty()) return TextMetrics{};
    const auto key = std::make_tuple(script_, bold, std::max(px(pixels), 1), line);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    TTF_Font* f = font(bold, px(pixels));
    int w = 0;
    int h = 0;
    std::optional<TextMetrics> m;
    // The size of the surface TTF_RenderUTF8_Blended makes, which holds its ink.
    if (faces_) {
        m = shaped_measure(line, std::max(px(pixels), 1), bold);
    } else if (f != nullptr && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) {
        // A face may state an ascent above the height of the line; the cap keeps the part below
        // the baseline from going negative.
        const double ascent = std::min(TTF_FontAscent(f), h);
        m = TextMetrics{static_cast<double>(w), ascent, h - ascent};
    }
    metrics_[key] = m;
    return m;
}

// A plain copy ignores the width and height of `at` and takes the surface's own. Only a shrunk
// line is scaled to the box it was given.
void Renderer::draw_line(SDL_Surface* target, const PlacedText& line) {
    SDL_Surface* s = text_surface(line.bold, px(line.size), line.ink, line.text);
    if (s == nullptr) return;
    SDL_Rect at{line.line.x, line.line.y, line.line.w, line.line.h};
    if (line.shrunk)
        SDL_BlitScaled(s, nullptr, target, &at);
    else
        SDL_BlitSurface(s, nullptr, target, &at);
}

// Width and size are scaled together, so the breaking is done with glyphs of the size they are
// drawn in at that scale.
std::vector<std::string> Renderer::wrap(const std::string& text, double size, bool bold, double width, double scale) {
    return break_text(text, width * scale, size * scale, bold, *this);
}

// Centres each line on canvas x 320 by its own width. `top` and `advance` are in canvas units:
// from 52 with 28.6 a line, the third starts at 109.2.
void Renderer::draw_centred_lines(SDL_Surface* target, const Viewport& v, const std::vector<std::string>& lines,
                                  double top, double size, bool bold, art::Rgba colour, double advance) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = text_surface(bold, px(size * v.scale), colour, lines[i]);
        // An empty line has no surface but still takes its advance, so a blank line in the text
        // stays a gap.
        if (s == nullptr) continue;
        SDL_Rect at{px(v.to_window_x(320) - s->w / 2.0), px(v.to_window_y(top + static_cast<double>(i) * advance)),
                    s->w, s->h};
        SDL_BlitSurface(s, nullptr, target, &at);
    }
}

// Darkens the canvas, not the bars beside it. The layer is kept by its pixel size and alpha; its
// colour is the theme's, so follow_theme() drops it when that changes.
void Renderer::shade(SDL_Surface* target, const Viewport& v, std::uint8_t alpha) {
    const auto key = std::make_pair(std::make_pair(v.canvas_pixel_width(), v.canvas_pixel_height()), alpha);
    auto& s = shades_[key];
    if (!s) {
        s.reset(SDL_CreateRGBSurfaceWithFormat(0, key.first.first, key.first.second, 32, SDL_PIXELFORMAT_RGBA32));
        if (!s) return;
        const art::Rgba scrim = art::palette().scrim;
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, scrim.r, scrim.g, scrim.b, alpha));
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_Rect at{v.left, v.top, s->w, s->h};
    SDL_BlitSurface(s.get(), nullptr, target, &at);
}

// Draws from back to front: shade, panel, prompt, field, keys, Cancel and OK, then the focus ring.
// The labels' words are not in the pictures' keys, so a change of language must empty pictures_
// before this runs.
void Renderer::draw_dialog(SDL_Surface* target, const Viewport& v, const DialogView& d) {
    namespace L = dialog_layout;
    const art::Palette& c = art::palette();
    const auto centre = [&](const Box& b) {
        return std::make_pair(px(v.to_window_x((b.x0 + b.x1) / 2)), px(v.to_window_y((b.y0 + b.y1) / 2)));
    };
    const auto put = [&](const std::string& key, const art::Picture& p, const Box& b) {
        const auto [cx, cy] = centre(b);
        draw_picture(target, key, p, v.scale, cx, cy);
    };
    const auto size_of = [](const Box& b) { return std::make_pair(b.x1 - b.x0, b.y1 - b.y0); };
    shade(target, v, 120);
    {
        const auto [w, h] = size_of(L::panel);
        put("dialog-panel", plate(w, h, c.plate, c.panel_edge, 2, 26), L::panel);
    }
    draw_centred_lines(target, v, wrap(d.prompt, L::prompt_size, false, L::prompt_width, v.scale), L::prompt_top,
                       L::prompt_size, false, c.ink_black, L::prompt_size * 1.3);
    {
        const auto [w, h] = size_of(L::field);
        // The field's plate has no label: its digits change with each key pressed and are drawn
        // over it, so one plate serves them all.
        put("dialog-field", plate(w, h, c.field_fill, c.teal, 3, 14), L::field);
        // A number too long for the field (a held key) is drawn smaller, inside it.
        const double size = fitted_label_size(d.field, L::field_size, w - 2 * sheet_layout::label_margin);
        TTF_Font* f = font(true, px(size * v.scale));
        // The font's height is in window pixels; dividing by the scale brings it back to canvas
        // units for the sum below.
        const double line_h = f != nullptr ? TTF_FontHeight(f) / v.scale : size;
        // Centred on the plate without its shadow: (300 + 380 - 4) / 2 = 338, less half a line.
        draw_centred_lines(target, v, {d.field}, (L::field.y0 + L::field.y1 - 4) / 2 - line_h / 2, size, true,
                           c.ink_black, 0);
    }
    for (const KeypadKey& k : L::keypad()) {
        const auto [w, h] = size_of(k.box);
        put(std::string("dialog-key-") + k.label,
            plate(w, h, c.plate, c.grey_line, 2, 16, k.label, L::key_size, c.grey_text), k.box);
    }
    {
        const auto [w, h] = size_of(L::cancel);
        const double size = fitted_label_size(tr("Cancel"), 30, w - 2 * sheet_layout::label_margin);
        put("dialog-cancel", plate(w, h, c.plate, c.teal, 3, 22, tr("Cancel"), size, c.teal_dark), L::cancel);
    }
    {
        const auto [w, h] = size_of(L::ok);
        const art::Rgba fill = d.can_confirm ? c.teal : c.disabled;
        const double size = fitted_label_size(tr("OK"), 30, w - 2 * sheet_layout::label_margin);
        // The two looks of OK need two keys, or the one drawn first would be shown for both.
        put(d.can_confirm ? "dialog-ok" : "dialog-ok-off", plate(w, h, fill, fill, 0, 22, tr("OK"), size, c.on_accent),
            L::ok);
    }
    // Any focus outside the stops, such as a negative one, draws no ring.
    if (d.focus >= 0 && d.focus < L::focus_stops) {
        const Box b = L::focus_stop_box(d.focus);
        // The ring lies just outside the button: the box grown by the ring's width on each side,
        // its radius the plate's (16 for the keypad, 22 for Cancel and OK) grown by the same.
        draw_focus_ring(target, v,
                        RingShape{b.x0 - ring_width, b.y0 - ring_width, b.x1 + ring_width, b.y1 + ring_width,
                                  (d.focus < 12 ? 16.0 : 22.0) + ring_width});
    }
}

void Renderer::draw_message(SDL_Surface* target, const Viewport& v, const std::string& text) {
    namespace L = message_layout;
    const art::Palette& c = art::palette();
    shade(target, v, 120);
    const auto put = [&](const std::string& key, const art::Picture& p, const Box& b) {
        draw_picture(target, key, p, v.scale, px(v.to_window_x((b.x0 + b.x1) / 2)),
                     px(v.to_window_y((b.y0 + b.y1) / 2)));
    };
    // The number of lines sets where OK stands. touch_dialogs() must be given the same number, or
    // touches would miss the button drawn.
    const std::vector<std::string> lines = message_lines(text);
    const L::MessageBox box = L::message_box(lines.size());
    // Kept by its height too: a taller message has a panel of its own.
    put("message-panel-" + std::to_string(std::lround(box.panel.y1 - box.panel.y0)),
        plate(box.panel.x1 - box.panel.x0, box.panel.y1 - box.panel.y0, c.plate, c.panel_edge, 2, 26), box.panel);
    draw_centred_lines(target, v, lines, box.text_top, L::text_size, false, c.ink_black, L::line_advance);
    put("message-ok",
        plate(box.ok.x1 - box.ok.x0, box.ok.y1 - box.ok.y0, c.teal, c.teal, 0, 22, tr("OK"),
              fitted_label_size(tr("OK"), 30, box.ok.x1 - box.ok.x0 - 2 * sheet_layout::label_margin), c.on_accent),
        box.ok);
}

// Wrapped at scale 1 and not at the window's, so the number of lines, and with it the box, stays
// the same at every window size.
std::vector<std::string> Renderer::message_lines(const std::string& text) {
    return wrap(text, message_layout::text_size, false, message_layout::text_width, 1.0);
}

std::vector<std::string> Renderer::prompt_lines(const std::string& prompt) {
    return wrap(prompt, dialog_layout::prompt_size, false, dialog_layout::prompt_width, 1.0);
}

// The lines are broken at scale 1, as for messages, so that resizing the window does not move a
// break.
std::vector<std::string> Renderer::sheet_lines(const std::string& text) {
    return wrap(text, sheet_layout::text_size, false, sheet_layout::text_width, 1.0);
}

// The largest size tried at which bold `text` fits in `room`, or `size` itself when it fits
// already or cannot be measured. At size 30, a width of 250 in a room of 200 gives floor(30 * 200
// / 250) = 24 as the first try.
double Renderer::fitted_label_size(const std::string& text, double size, double room) {
    const auto m = measure(text, size, true);
    if (!m || m->width <= room) return size;
    // A size smaller by the overshoot, then a pixel smaller at a time, as the rounding of glyphs may ask.
    double fitted = std::floor(size * room / m->width);
    // Stops at 8 even if the text is still too wide, so a very long label may come out wider than
    // its room.
    while (fitted > 8) {
        const auto smaller = measure(text, fitted, true);
        if (!smaller || smaller->width <= room) break;
        fitted -= 1;
    }
    return fitted;
}

// Draws the shade, the panel with its text and heading, a plate for each language, OK and the
// focus ring. Its stops are counted as in LanguageSheet: the languages from 0, then OK.
void Renderer::draw_sheet(SDL_Surface* target, const Viewport& v, const SheetView& sheet) {
    namespace L = sheet_layout;
    const art::Palette& c = art::palette();
    shade(target, v, 120);
    const auto put = [&](const std::string& key, const art::Picture& p, const Box& b) {
        draw_picture(target, key, p, v.scale, px(v.to_window_x((b.x0 + b.x1) / 2)),
                     px(v.to_window_y((b.y0 + b.y1) / 2)));
    };
    put("sheet-panel", plate(L::panel.x1 - L::panel.x0, L::panel.y1 - L::panel.y0, c.plate, c.panel_edge, 2, 26),
        L::panel);
    draw_centred_lines(target, v, sheet_lines(sheet.text), L::text_top, L::text_size, false, c.ink_black,
                       L::line_advance);
    draw_centred_lines(target, v, {sheet.heading}, L::heading_top, L::heading_size, true, c.teal_dark, 0);
    for (std::size_t i = 0; i < sheet.choices.size(); ++i) {
        const int index = static_cast<int>(i);
        const Box b = L::choice_box(index);
        // The language in use is a filled plate, the others are outlined; "-on" in the key keeps
        // the two looks of one choice apart.
        const bool current = index == sheet.current;
        const double w = b.x1 - b.x0;
        const double size = fitted_label_size(sheet.choices[i], L::choice_size, w - 2 * L::label_margin);
        const art::Picture p = current
                                   ? plate(w, b.y1 - b.y0, c.teal, c.teal, 0, 16, sheet.choices[i], size, c.on_accent)
                                   : plate(w, b.y1 - b.y0, c.plate, c.grey_line, 2, 16, sheet.choices[i], size,
                                           c.grey_text);
        // A choice without a language listed for it gets an empty code.
        const std::string language = i < sheet.choice_languages.size() ? sheet.choice_languages[i] : std::string();
        // The label is rendered inside put(), when the picture is first made, so the swap of
        // scripts has to surround that call.
        in_script_of(language, [&] { put("sheet-choice-" + std::to_string(i) + (current ? "-on" : ""), p, b); });
    }
    const double ok_size = fitted_label_size(tr("OK"), 30, L::ok.x1 - L::ok.x0 - 2 * L::label_margin);
    put("sheet-ok",
        plate(L::ok.x1 - L::ok.x0, L::ok.y1 - L::ok.y0, c.teal, c.teal, 0, 22, tr("OK"), ok_size, c.on_accent), L::ok);
    const int stops = static_cast<int>(sheet.choices.size());
    // Equality is allowed here, since a focus equal to the number of choices stands for OK.
    if (sheet.focus >= 0 && sheet.focus <= stops) {
        const Box b = sheet.focus == stops ? L::ok : L::choice_box(sheet.focus);
        const double radius = sheet.focus == stops ? 22.0 : 16.0;
        draw_focus_ring(
            target, v,
            RingShape{b.x0 - ring_width, b.y0 - ring_width, b.x1 + ring_width, b.y1 + ring_width, radius + ring_width});
    }
}

// Draws one picture centred on the whole target, without a viewport.
void Renderer::draw_whole_picture(SDL_Surface* target, const art::Picture& picture, double scale) {
    follow_theme();
    const std::string key = "whole-picture";
    draw_picture(target, key, picture, scale, target->w / 2, target->h / 2);
    // The key is the same for any picture, so the entry is dropped after use; the next picture at
    // that scale would otherwise come out as this one.
    std::erase_if(pictures_, [&key](const auto& entry) { return entry.first.first == key; });
}

void Renderer::draw_progress(SDL_Surface* target, const Viewport& v,
                             const std::shared_ptr<const art::Picture>& picture) {
    // The picture fills the canvas but for a line at the bottom that tells how to close it.
    constexpr double hint_room = 44;
    SDL_Rect canvas{v.left, v.top, v.canvas_pixel_width(), v.canvas_pixel_height()};
    SDL_FillRect(target, &canvas, map(target, art::palette().background));
    // The smaller ratio wins, so the whole picture is seen. It stands at the top, centred across.
    const double fit = std::min(canvas_width / picture->width, (canvas_height - hint_room) / picture->height);
    // One picture is up at a time: its surface is kept while it is, and the
    // picture itself, so that no other can take its address.
    const std::string key = "progress";
    // Pictures are told apart by address. While it stays the same, each window scale still gets a
    // surface of its own through the cache's key.
    if (picture != progress_) {
        std::erase_if(pictures_, [&key](const auto& entry) { return entry.first.first == key; });
        progress_ = picture;
    }
    draw_picture(target, key, *picture, v.scale * fit, px(v.to_window_x(canvas_width / 2)),
                 px(v.to_window_y(picture->height * fit / 2)));
    // TRANSLATORS: under the progress picture; Esc stays as it is.
    draw_centred_lines(target, v, {tr("Esc or a click: close")}, canvas_height - hint_room + 8, 22, false,
                       art::palette().grey_text, 26);
}

// The full advertisement is drawn over a darker shade (200 against the dialogs' 120); the banner
// is a strip with no shade. The centres given are the middles of the boxes, (904 + 956) / 2 = 930
// for the banner.
void Renderer::draw_advert(SDL_Surface* target, const Viewport& v, bool full) {
    const art::Palette& c = art::palette();
    if (full) {
        shade(target, v, 200);
        const Box b{60, 260, 580, 700};
        draw_picture(
            target, "advert-full",
            plate(b.x1 - b.x0, b.y1 - b.y0, c.plate, c.panel_edge, 2, 26, tr("Advertisement"), 36, c.grey_text),
            v.scale, px(v.to_window_x(320)), px(v.to_window_y(480)));
        return;
    }
    const Box b{20, 904, 620, 956};
    draw_picture(target, "advert-banner",
                 plate(b.x1 - b.x0, b.y1 - b.y0, c.banner, c.grey_line, 1, 6, tr("Advertisement"), 20, c.grey_text),
                 v.scale, px(v.to_window_x(320)), px(v.to_window_y(930)));
}

// Kept texts may stay when the theme changes, as their colour is part of their key. Pictures and
// shades have no such mark and must go. With progress_ reset, the next draw_progress() takes its
// picture as new.
void Renderer::follow_theme() {
    if (art::theme() == theme_) return;
    // Every picture and shade kept was drawn in the look before.
    theme_ = art::theme();
    pictures_.clear();
    shades_.clear();
    progress_.reset();
}

// Runs before anything of a frame is drawn, because emptying a cache frees surfaces that drawing
// code may be pointing at. It must not be called in the middle of a draw.
void Renderer::trim_caches() {
    // The pictures' words are in the language they were drawn in.
    if (pictures_generation_ != language_generation()) {
        pictures_.clear();
        pictures_generation_ = language_generation();
    }
    follow_theme();
    // A cache past its limit is emptied whole; the next repaint makes again just what it needs.
    // The limits bound memory when texts or window sizes keep changing.
    if (texts_.size() > 800) texts_.clear();
    if (metrics_.size() > 800) metrics_.clear();
    if (pictures_.size() > 400) pictures_.clear();
    if (shades_.size() > 8) shades_.clear();
}

// Trims before resolve_frame() as well, since that is handed this renderer to measure with.
void Renderer::paint(SDL_Surface* target, const Viewport& v, const ShownFrame& frame, const SDL_Rect* clip) {
    trim_caches();
    paint(target, resolve_frame(v, frame, *this), frame, clip);
}

// Draws a frame already laid out, all of it or only what lies in `clip`. `resolved` and `frame`
// must belong together: the same index is the same item in both.
void Renderer::paint(SDL_Surface* target, const ResolvedFrame& resolved, const ShownFrame& frame,
                     const SDL_Rect* clip) {
    trim_caches();
    const Viewport& v = resolved.viewport;
    SDL_Rect canvas{v.left, v.top, v.canvas_pixel_width(), v.canvas_pixel_height()};
    const PixelBox canvas_box{canvas.x, canvas.y, canvas.w, canvas.h};
    // The box of each item, and whether it is an image over the bare
    // background, copied whole already blended over it rather than blended
    // again at every repaint (the menu's figure 7.5 times a second).
    const std::size_t n = std::min(frame.items.size(), resolved.items.size());
    std::vector<PixelBox> boxes(n);
    std::vector<bool> bare(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const PaintItem& item = resolved.items[i];
        // An image the art does not have covers nothing; a line of unknown size, anything.
        std::optional<PixelBox> box;
        if (item.covers) box = item.image ? item.box : item.text.line;
        // A line whose size is unknown is taken to cover the whole canvas, so no image after it
        // counts as bare.
        boxes[i] = box.value_or(item.image ? PixelBox{} : canvas_box);
        // An image is bare when it lies wholly on the canvas and overlaps no earlier item. Later
        // items do not matter, as they are drawn over it. The test of `covers` comes before *box,
        // which has no value without it.
        bare[i] = item.image && item.covers && item.covers->w > 0 && within(*box, canvas_box) &&
                  std::none_of(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(i),
                               [&](const PixelBox& b) { return overlap(b, *box); });
    }
    // A repaint inside one such image needs no background: the copy covers it all.
    bool covered = false;
    for (std::size_t i = 0; clip != nullptr && i < n && !covered; ++i)
        covered = bare[i] && within(PixelBox{clip->x, clip->y, clip->w, clip->h}, boxes[i]);
    // A null clip means the whole surface. The fills below keep to the clip, so a partial repaint
    // leaves the rest of the window as it was.
    SDL_SetClipRect(target, clip);
    if (!covered) {
        // The bars' colour goes over everything, then the canvas over its own part of it.
        SDL_FillRect(target, nullptr, map(target, art::palette().window_bars));
        SDL_FillRect(target, &canvas, map(target, art::palette().background));
    }
    // Nothing the app draws shows outside the canvas.
    SDL_Rect inside = canvas;
    // When the clip lies wholly in the bars, an empty rectangle keeps the items from being drawn
    // at all.
    if (clip != nullptr && !SDL_IntersectRect(clip, &canvas, &inside)) inside = SDL_Rect{0, 0, 0, 0};
    SDL_SetClipRect(target, &inside);
    for (std::size_t i = 0; i < n; ++i) {
        const FrameItem& item = frame.items[i];
        if (!item.is_image()) {
            // A line that could not be measured has no place to be drawn at and is skipped.
            if (resolved.items[i].covers) draw_line(target, resolved.items[i].text);
            continue;
        }
        const art::Picture* p = art::picture(item.image, item.subimage);
        if (p == nullptr) continue;
        const std::string& key = item.key;
        if (bare[i])
            draw_on_background(target, key, *p, v.scale, px(v.to_window_x(item.x)), px(v.to_window_y(item.y)));
        else
            draw_picture(target, key, *p, v.scale, px(v.to_window_x(item.x)), px(v.to_window_y(item.y)));
    }
    const OverlayView& overlays = frame.overlays;
    // The order is the stacking: each overlay lies over those before it, with the language sheet
    // on top.
    if (overlays.banner) draw_advert(target, v, false);
    if (overlays.progress) draw_progress(target, v, overlays.progress);
    if (overlays.dialog) draw_dialog(target, v, *overlays.dialog);
    if (overlays.message) draw_message(target, v, *overlays.message);
    if (overlays.interstitial) draw_advert(target, v, true);
    if (overlays.sheet) draw_sheet(target, v, *overlays.sheet);
    // The clip stays with the surface, so it is lifted for whoever draws on it next.
    SDL_SetClipRect(target, nullptr);
}

// Builds the ring as a transparent picture of two outlines and draws it centred on the ring's box.
// The outlines take their colours from the theme, which is not in the key, so the theme is checked
// first.
void Renderer::draw_focus_ring(SDL_Surface* target, const Viewport& v, const RingShape& ring) {
    follow_theme();
    // A dark ring with a light line inside it, a gap from the button, shows on light and dark buttons alike.
    art::Picture p;
    p.width = static_cast<int>(std::lround(ring.x1 - ring.x0));
    p.height = static_cast<int>(std::lround(ring.y1 - ring.y0));
    // Too small a box would leave the inner line no width or height.
    if (p.width <= 2 * ring_width || p.height <= 2 * ring_width) return;
    art::Shape outer;
    outer.kind = art::Shape::Kind::rounded_rect;
    outer.x1 = p.width;
    outer.y1 = p.height;
    outer.radius = std::min(ring.radius, p.height / 2.0);
    outer.fill = art::Rgba{0, 0, 0, 0};
    outer.outline = ring_width;
    outer.outline_colour = art::palette().focus_ring;
    // Copied once the outer ring is complete, then drawn in by the ring's width on each side. The
    // radius shrinks by as much, so the corners stay parallel.
    art::Shape inner = outer;
    inner.x0 = inner.y0 = ring_width;
    inner.x1 -= ring_width;
    inner.y1 -= ring_width;
    inner.radius = std::max(0.0, outer.radius - ring_width);
    inner.outline = ring_width / 2;
    inner.outline_colour = art::palette().focus_line;
    p.shapes = {outer, inner};
    // Size and radius are all that sets rings apart within a theme, so buttons of one shape share
    // a picture.
    const std::string key = "focus-ring-" + std::to_string(p.width) + "x" + std::to_string(p.height) + "r" +
                            std::to_string(static_cast<int>(outer.radius));
    draw_picture(target, key, p, v.scale, px(v.to_window_x((ring.x0 + ring.x1) / 2)),
                 px(v.to_window_y((ring.y0 + ring.y1) / 2)));
}

// Encodes a surface as PNG in memory; alpha is dropped by the change to 24 bits. On failure there
// is no value and `error` tells why.
std::optional<std::string> png_bytes(SDL_Surface* surface, std::string& error) {
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Deflate never grows the rows by more than a little: room for all of them stored raw, and more.
    std::string out(static_cast<std::size_t>(rgb->h) * (static_cast<std::size_t>(rgb->w) * 3 + 1) * 2 + 65536, '\0');
    // Writes straight into the string's storage, so `out` must not be resized before the stream is
    // closed.
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if (rw == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // The 0 leaves the stream open, because the place it has reached is the number of bytes
    // written.
    const bool saved = IMG_SavePNG_RW(rgb.get(), rw, 0) == 0;
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    if (!saved || size <= 0) {
        error = saved ? std::string("nothing was written") : std::string(IMG_GetError());
        return std::nullopt;
    }
    // Cuts off the unused room: an image of 100 by 10 starts with 10 * 301 * 2 + 65536 = 71556
    // bytes, and only those written are kept.
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// Writes beside the target and renames, so that `path` holds either what it held before or the
// whole new image, never part of one.
bool save_png(SDL_Surface* surface, const std::string& path, std::string& error) {
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) {
        error = SDL_GetError();
        return false;
    }
    // The process id keeps two processes saving to the same path from writing into one file.
    const std::string temp = path + ".part" + std::to_string(getpid());
    if (IMG_SavePNG(rgb.get(), temp.c_str()) != 0) {
        error = IMG_GetError();
        // Either failure removes the partial file, so none is left lying beside the target.
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::string("cannot rename into place: ") + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace trevlo
