// Which controller enters which room.
#include "app/runtime.h"
#include "app/screens/advertising.h"
#include "app/screens/main_menu.h"
#include "programme/training_overview.h"
#include "records/record_pages.h"
#include "settings/settings_screen.h"

namespace trevlo {

std::unique_ptr<Controller> make_entry_controller(Room room) {
    switch (room) {
        case Room::rm_start: return std::make_unique<MainMenu>();
        case Room::rm_training: return std::make_unique<TrainingOverview>();
        case Room::rm_record: return std::make_unique<RecordPage>(1);
        case Room::rm_setting: return std::make_unique<SettingsScreen>();
    }
    return std::make_unique<MainMenu>();
}

std::unique_ptr<Controller> make_advertising_controller() { return std::make_unique<Advertising>(); }

}  // namespace trevlo
