// A poster: carries out one wall post of the user's record through the
// social-network client, beside the screen that created it. It draws nothing
// and takes no touches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/controller.h"

namespace trevlo {

enum class PosterKind {
    level,   // Facebook_Init: after a level; the message names the level
    record,  // Facebook_Init_record: from the record pages
};

class Poster final : public Controller {
public:
    explicit Poster(PosterKind kind);
    void on_create() override;
    void on_timer(int which) override;
    void on_step() override;

private:
    PosterKind poster_kind;
    std::vector<std::string> permissions;
    std::optional<int> request;
};

}  // namespace trevlo
