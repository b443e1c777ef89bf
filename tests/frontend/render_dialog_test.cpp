// The number dialog as the renderer paints it: the number typed stays inside
// its field, however long a held key made it.
#include <gtest/gtest.h>

#include <string>

#include "frontend/desktop/overlay.h"
#include "frontend/desktop/renderer.h"
#include "frontend/shared/viewport.h"
#include "support/renderer_fixture.h"

namespace trevlo {
namespace {

using RenderDialog = test::WithRenderer;

TEST_F(RenderDialog, ANumberTooLongForTheFieldIsDrawnInsideIt) {
    namespace L = dialog_layout;
    for (const std::string& field : {std::string("35"), std::string("-9223372036854775807")}) {
        SCOPED_TRACE(field);
        const Viewport v = fit_canvas(640, 960);
        SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, v.window_width, v.window_height, 32, SDL_PIXELFORMAT_XRGB8888));
        ShownFrame frame;
        frame.overlays.dialog = DialogView{"How many?", field, true};
        renderer_->paint(surface.get(), v, frame);
        // The field's own rows, beside the field on the panel: the panel's colour only.
        const auto* panel_row = static_cast<const Uint8*>(surface->pixels) +
                                static_cast<std::ptrdiff_t>((L::field.y0 + L::field.y1) / 2) * surface->pitch;
        const Uint32 panel = *reinterpret_cast<const Uint32*>(panel_row + static_cast<int>(L::panel.x0 + 8) * 4);
        int ink_outside = 0;
        for (int y = static_cast<int>(L::field.y0) + 4; y < static_cast<int>(L::field.y1) - 4; ++y) {
            const auto* row = static_cast<const Uint8*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = static_cast<int>(L::panel.x0) + 8; x < static_cast<int>(L::panel.x1) - 8; ++x) {
                if (x >= L::field.x0 - 2 && x <= L::field.x1 + 2) continue;
                if (*reinterpret_cast<const Uint32*>(row + x * 4) != panel) ++ink_outside;
            }
        }
        EXPECT_EQ(ink_outside, 0);
    }
}

}  // namespace
}  // namespace trevlo
