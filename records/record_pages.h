// record_control, record_control2, record_control3 and record_control4: the
// four record pages of rm_record. Page 1 shows the totals, the next training
// day and the five newest log entries, and the room starts on it; pages 2 to
// 4 show ten log entries each, newest first, up to the 35th.
#pragma once

#include "app/controller.h"

namespace trevlo {

class RecordPage final : public Controller {
public:
    // `page` from 1 to 4.
    explicit RecordPage(int page);
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    void turn_to(int page);

    int page_;
};

}  // namespace trevlo
