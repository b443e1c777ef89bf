#include <gtest/gtest.h>

#include "support/fixture.h"

namespace trevlo::test {
namespace {

TEST(Launch, StartsOnTheMainMenuWithTheAdvertisingController) {
    TestApp app;
    app.launch();
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_NE(app.runtime.find("oControl"), nullptr);
    EXPECT_NE(app.runtime.find("start_control"), nullptr);
}

}  // namespace
}  // namespace trevlo::test
