// Draws a frame (the app's draw list and the overlays over it) onto an SDL
// surface: the window's surface, or an off-screen one for PNG screenshots.
// The shared layer places every item and label (resolve_frame); this draws
// them, setting the texts with SDL_ttf and the images from the shared art,
// and measures texts for it with the same fonts.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/draw_list.h"
#include "frontend/art/art.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/overlay.h"
#include "frontend/shared/frame_view.h"
#include "frontend/shared/viewport.h"

namespace trevlo {

// The pixel format of everything drawn: the window's on X11, and the shots'.
inline constexpr Uint32 frame_pixel_format = SDL_PIXELFORMAT_RGB888;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

class Renderer final : public TextMeasure {
public:
    // TTF_Init must have succeeded.
    explicit Renderer(FontFiles fonts);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Paints the whole frame, or only what lies inside `clip` (window pixels).
    void paint(SDL_Surface* target, const Viewport& viewport, const ShownFrame& frame, const SDL_Rect* clip = nullptr);
    // The same with the frame resolved already at the viewport.
    void paint(SDL_Surface* target, const ResolvedFrame& resolved, const ShownFrame& frame,
               const SDL_Rect* clip = nullptr);

    // A line as SDL_ttf sets it at `pixels` (rounded to whole pixels): the
    // size of its surface, its ink inside it.
    std::optional<TextMetrics> measure(const std::string& line, double pixels, bool bold) override;
    // Where a text may break into lines: libunibreak's rules for the
    // language in use (between the characters of a Chinese or Japanese
    // sentence, never inside a word).
    std::vector<std::size_t> break_points(const std::string& text) override;

    // A line as it is drawn in a language of a script of its own (see
    // text_script()): runs of one face, one script and one direction, in
    // visual order from the left (the bidirectional algorithm of
    // libfribidi), each shaped by SDL_ttf's HarfBuzz with its script and
    // direction. Empty in the other languages, whose lines are drawn whole.
    struct Run {
        std::string text;
        // Drawn with the script's face, not the app's own.
        bool script_face = false;
        Script script = Script::common;
        bool right_to_left = false;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> visual_runs(const std::string& line, bool bold, int pixels);
    // The faces of the language in use; none for one the app's face draws or whose faces are missing.
    const std::optional<ScriptFaces>& script_faces();
    // The font a run is drawn with, set to its script and direction.
    TTF_Font* run_font(const Run& run, bool bold, int pixels);

    // The lines a message box shows its text in: wrapped as at scale 1, so
    // that a message has the same lines (and box) at every window size.
    std::vector<std::string> message_lines(const std::string& text);

    // The lines the number dialog shows its prompt in, wrapped as at scale 1.
    std::vector<std::string> prompt_lines(const std::string& prompt);

    // The lines the F1 sheet shows its text in, wrapped as at scale 1.
    std::vector<std::string> sheet_lines(const std::string& text);

    // The size at which a label of `size` (bold) is no wider than `room`, in
    // canvas units as drawn at scale 1: `size` itself where it fits.
    double fitted_label_size(const std::string& text, double size, double room);

    // The width of one line of text in canvas units, as drawn at scale 1.
    double text_width(int role, std::string_view line);

    // A picture of its own (the progress picture) at `scale`, centred on the target; nothing is kept.
    void draw_whole_picture(SDL_Surface* target, const art::Picture& picture, double scale);

    // Whether any font failed to open (then texts are missing).
    const std::string& error() const { return error_; }

private:
    TTF_Font* font(bool bold, int pixels);
    // Empties the caches when the language in use changed since they were filled.
    void follow_language();
    TTF_Font* script_font(bool bold, int pixels);
    // Runs `draw` with the script of `language` in place of the language in
    // use's, where it has one and its face is installed: the F1 sheet names
    // each language in itself.
    void in_script_of(const std::string& language, const std::function<void()>& draw);
    // A line of runs, drawn or measured; `baseline` gets its height above the baseline.
    SDL_Surface* shaped_surface(bool bold, int pixels, art::Rgba colour, const std::string& text,
                                int* baseline = nullptr);
    std::optional<TextMetrics> shaped_measure(const std::string& line, int pixels, bool bold);
    SDL_Surface* text_surface(bool bold, int pixels, art::Rgba colour, const std::string& text);
    SDL_Surface* picture_surface(const std::string& key, const art::Picture& picture, double scale);
    // A picture over nothing but the background, copied already blended over it.
    void draw_on_background(SDL_Surface* target, const std::string& key, const art::Picture& picture, double scale,
                            int centre_x, int centre_y);
    void draw_line(SDL_Surface* target, const PlacedText& line);
    void draw_picture(SDL_Surface* target, const std::string& key, const art::Picture& picture, double scale,
                      int centre_x, int centre_y);
    void draw_centred_lines(SDL_Surface* target, const Viewport& v, const std::vector<std::string>& lines, double top,
                            double size, bool bold, art::Rgba colour, double advance);
    std::vector<std::string> wrap(const std::string& text, double size, bool bold, double width, double scale);
    void shade(SDL_Surface* target, const Viewport& v, std::uint8_t alpha);
    void draw_dialog(SDL_Surface* target, const Viewport& v, const DialogView& d);
    void draw_message(SDL_Surface* target, const Viewport& v, const std::string& text);
    void draw_sheet(SDL_Surface* target, const Viewport& v, const SheetView& sheet);
    void draw_advert(SDL_Surface* target, const Viewport& v, bool full);
    void draw_progress(SDL_Surface* target, const Viewport& v, const std::shared_ptr<const art::Picture>& picture);
    // Drops what was drawn in another look than the one drawn now.
    void follow_theme();
    void trim_caches();

public:
    // The keyboard's focus ring, over what was painted.
    void draw_focus_ring(SDL_Surface* target, const Viewport& v, const RingShape& ring);

private:
    FontFiles files_;
    std::string error_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<std::pair<bool, int>, TTF_Font*> script_fonts_;
    // The language the caches were filled in, and its script's faces.
    std::string language_;
    const LanguageScript* script_ = nullptr;
    std::optional<ScriptFaces> faces_;
    // Texts set and measured, by the script whose faces did it too: a language's
    // name lent its script's faces (the F1 sheet) is not measured as the app's
    // own face measured it.
    std::map<std::tuple<const LanguageScript*, bool, int, std::uint32_t, std::string>, SurfacePtr> texts_;
    std::map<std::tuple<const LanguageScript*, bool, int, std::string>, std::optional<TextMetrics>> metrics_;
    std::map<std::pair<std::string, long>, SurfacePtr> pictures_;
    std::map<std::pair<std::pair<int, int>, std::uint8_t>, SurfacePtr> shades_;
    // The scripts of other languages than the one in use, as in_script_of() lends them.
    struct ScriptState {
        const LanguageScript* script = nullptr;
        std::optional<ScriptFaces> faces;
        std::map<std::pair<bool, int>, TTF_Font*> fonts;
    };
    std::map<std::string, ScriptState> other_scripts_;
    // The progress picture last drawn, whose surface is cached.
    std::shared_ptr<const art::Picture> progress_;
    // The choice of language the pictures kept were drawn in (language_generation).
    std::uint64_t pictures_generation_ = 0;
    // The look of the pictures and shades kept.
    art::Theme theme_ = art::Theme::light;
};

// A surface as the bytes of a PNG file; none, with the reason, when it cannot be encoded.
std::optional<std::string> png_bytes(SDL_Surface* surface, std::string& error);

// Converts a surface to the frame format and writes it as PNG through a
// temporary file renamed into place; false with a reason when it cannot.
bool save_png(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace trevlo
