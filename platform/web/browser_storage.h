// The browser's localStorage as a key-value store; every call catches what
// the browser throws (storage turned off, quota exceeded) and reports it.
#pragma once

#include "platform/web/local_storage_file_ops.h"

namespace trevlo {

class BrowserLocalStorage final : public KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override;
    bool set(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string error() override;
};

}  // namespace trevlo
