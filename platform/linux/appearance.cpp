#include "platform/linux/appearance.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace trevlo {

namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* settings_interface = "org.freedesktop.portal.Settings";
constexpr const char* appearance_namespace = "org.freedesktop.appearance";
// A portal that does not answer in this time is taken to be none.
constexpr std::uint64_t call_timeout_us = 700 * 1000;

// A uint32 inside any number of variants (Read wraps its value in one more
// than ReadOne); none for anything else.
std::optional<std::uint32_t> unwrap_uint(sd_bus_message* m) {
    for (int depth = 0; depth < 4; ++depth) {
        char type = 0;
        const char* contents = nullptr;
        if (sd_bus_message_peek_type(m, &type, &contents) <= 0) return std::nullopt;
        if (type == SD_BUS_TYPE_UINT32) {
            std::uint32_t v = 0;
            if (sd_bus_message_read_basic(m, SD_BUS_TYPE_UINT32, &v) < 0) return std::nullopt;
            return v;
        }
        if (type != SD_BUS_TYPE_VARIANT || sd_bus_message_enter_container(m, SD_BUS_TYPE_VARIANT, contents) < 0)
            return std::nullopt;
    }
    return std::nullopt;
}

// `answered` is false when no portal answered at all.
std::optional<std::uint32_t> read_setting(sd_bus* bus, const char* key, bool& answered) {
    answered = false;
    // ReadOne where the portal has it (version 2), else Read.
    for (const char* method : {"ReadOne", "Read"}) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const int r = sd_bus_call_method(bus, portal_name, portal_path, settings_interface, method, &error, &reply,
                                         "ss", appearance_namespace, key);
        const bool no_method = r < 0 && sd_bus_error_has_name(&error, SD_BUS_ERROR_UNKNOWN_METHOD);
        // The portal itself says it has no such setting.
        answered = r >= 0 || no_method || sd_bus_error_has_name(&error, "org.freedesktop.portal.Error.NotFound");
        sd_bus_error_free(&error);
        if (r >= 0) {
            const auto v = unwrap_uint(reply);
            sd_bus_message_unref(reply);
            return v;
        }
        if (!no_method) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

struct PortalAppearance::Bus {
    sd_bus* bus = nullptr;
    sd_bus_slot* match = nullptr;
    ~Bus() {
        sd_bus_slot_unref(match);
        sd_bus_flush_close_unref(bus);
    }
};

PortalAppearance::PortalAppearance(const std::string& address) : bus_(std::make_unique<Bus>()) {
    sd_bus* bus = nullptr;
    int r = 0;
    if (address.empty()) {
        r = sd_bus_open_user(&bus);
    } else {
        r = sd_bus_new(&bus);
        if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
        if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
        if (r >= 0) r = sd_bus_start(bus);
    }
    if (r < 0) {
        sd_bus_unref(bus);
        return;
    }
    bus_->bus = bus;
    sd_bus_set_method_call_timeout(bus, call_timeout_us);
    // Asked for before the first read, so that no change falls between the two.
    sd_bus_match_signal(
        bus, &bus_->match, nullptr, portal_path, settings_interface, "SettingChanged",
        [](sd_bus_message* m, void* self, sd_bus_error* error) { return on_setting_changed(m, self, error); }, this);
    bool answered = false;
    appearance_.color_scheme = read_setting(bus, "color-scheme", answered);
    // No portal: not asked again, so that a missing one costs one wait at most.
    if (answered) appearance_.contrast = read_setting(bus, "contrast", answered);
}

PortalAppearance::~PortalAppearance() = default;

bool PortalAppearance::connected() const { return bus_->bus != nullptr; }

int PortalAppearance::on_setting_changed(void* message, void* self, void*) {
    auto* m = static_cast<sd_bus_message*>(message);
    auto* me = static_cast<PortalAppearance*>(self);
    const char* space = nullptr;
    const char* key = nullptr;
    if (sd_bus_message_read(m, "ss", &space, &key) < 0 || std::strcmp(space, appearance_namespace) != 0) return 0;
    const auto v = unwrap_uint(m);
    if (!v) return 0;
    std::optional<std::uint32_t>* field = nullptr;
    if (std::strcmp(key, "color-scheme") == 0) field = &me->appearance_.color_scheme;
    if (std::strcmp(key, "contrast") == 0) field = &me->appearance_.contrast;
    if (field != nullptr && *field != v) {
        *field = v;
        me->changed_ = true;
    }
    return 0;
}

bool PortalAppearance::poll() {
    if (bus_->bus == nullptr) return false;
    // Every message waiting, none waited for.
    for (int i = 0; i < 64 && sd_bus_process(bus_->bus, nullptr) > 0; ++i) {
    }
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace trevlo
