// SDL_ttf and the fonts, with the desktop's renderer on them, for each test.
#pragma once

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"

namespace trevlo::test {

class WithRenderer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        std::string tried;
        const auto fonts = find_fonts(tried);
        ASSERT_TRUE(fonts) << tried;
        fonts_ = *fonts;
        renderer_ = std::make_unique<Renderer>(*fonts);
    }
    void TearDown() override {
        renderer_.reset();
        TTF_Quit();
    }
    FontFiles fonts_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace trevlo::test
