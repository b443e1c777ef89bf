// The desktop's appearance as the settings portal tells it over the session
// bus (org.freedesktop.portal.Settings, namespace org.freedesktop.appearance):
// its colour scheme and its contrast, read at the start and followed as they
// change (SettingChanged). Without a bus or a portal there is nothing to tell,
// and nothing is said.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace trevlo {

struct Appearance {
    // color-scheme: 0 no preference, 1 prefer dark, 2 prefer light.
    std::optional<std::uint32_t> color_scheme;
    // contrast: 0 no preference, 1 higher contrast.
    std::optional<std::uint32_t> contrast;
    bool operator==(const Appearance&) const = default;
};

class PortalAppearance {
public:
    // The user's session bus; or the bus at `address` (a D-Bus address, for
    // the tests' private bus). Reads the appearance at once.
    explicit PortalAppearance(const std::string& address = "");
    ~PortalAppearance();
    PortalAppearance(const PortalAppearance&) = delete;
    PortalAppearance& operator=(const PortalAppearance&) = delete;

    // Whether a bus was reached.
    bool connected() const;
    // The appearance as last told; nothing known without a portal.
    const Appearance& appearance() const { return appearance_; }
    // Takes what the bus has sent without waiting; true when the appearance changed.
    bool poll();

private:
    struct Bus;
    std::unique_ptr<Bus> bus_;
    Appearance appearance_;
    bool changed_ = false;
    static int on_setting_changed(void* message, void* self, void* error);
};

}  // namespace trevlo
