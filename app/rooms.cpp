// Which controller enters which room.
#include "app/o_control.h"
#include "app/runtime.h"
#include "app/start_control.h"
#include "programme/training_control.h"
#include "records/record_control.h"
#include "settings/setting_control.h"

namespace trevlo {

std::unique_ptr<Controller> make_entry_controller(Room room) {
    switch (room) {
        case Room::rm_start: return std::make_unique<StartControl>();
        case Room::rm_training: return std::make_unique<TrainingControl>();
        case Room::rm_record: return std::make_unique<RecordControl>();
        case Room::rm_setting: return std::make_unique<SettingControl>();
    }
    return std::make_unique<StartControl>();
}

std::unique_ptr<Controller> make_advertising_controller() { return std::make_unique<OControl>(); }

}  // namespace trevlo
