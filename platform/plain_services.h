// Small services that need nothing of the device: a system fixed at start,
// and the developer's log on standard error.
#pragma once

#include <iostream>
#include <string>

#include "platform/services.h"

namespace trevlo {

class FixedOs final : public DeviceOs {
public:
    explicit FixedOs(bool ios) : ios_(ios) {}
    bool is_ios() const override { return ios_; }

private:
    bool ios_;
};

class StderrLog final : public DebugLog {
public:
    void debug_log(const std::string& line) override { std::cerr << line << '\n'; }
};

}  // namespace trevlo
