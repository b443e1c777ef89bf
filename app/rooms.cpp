// The controller of each screen of the screen map (app/screen_map.h), and so
// which controller enters which room.
#include "app/runtime.h"
#include "app/screens/advertising.h"
#include "app/screens/main_menu.h"
#include "programme/closing_screen.h"
#include "programme/day_completion.h"
#include "programme/rest_countdown.h"
#include "programme/set_prompt.h"
#include "programme/training_overview.h"
#include "records/poster.h"
#include "records/record_pages.h"
#include "settings/reset_confirmation.h"
#include "settings/settings_screen.h"

namespace trevlo {

// Only builds the controller: it has no runtime until Runtime::adopt sets one and runs on_create,
// so a constructor must not call rt(), g() or store(). A new Screen needs a case here as well as
// its row in the screen map.
std::unique_ptr<Controller> make_screen(Screen screen) {
    switch (screen) {
        case Screen::start_control: return std::make_unique<MainMenu>();
        case Screen::training_control: return std::make_unique<TrainingOverview>();
        case Screen::training_control_2: return std::make_unique<SetPrompt>();
        case Screen::training_control_3: return std::make_unique<RestCountdown>();
        case Screen::training_control_4: return std::make_unique<DayCompletion>();
        // The three closing screens share one class, and the Closing value passed in tells them
        // apart.
        case Screen::training_control_5: return std::make_unique<ClosingScreen>(Closing::done);
        case Screen::training_control_6: return std::make_unique<ClosingScreen>(Closing::level_completed);
        case Screen::training_control_7: return std::make_unique<ClosingScreen>(Closing::programme_completed);
        // The record pages are one class too, told apart by a page number from 1 to 4.
        case Screen::record_control: return std::make_unique<RecordPage>(1);
        case Screen::record_control2: return std::make_unique<RecordPage>(2);
        case Screen::record_control3: return std::make_unique<RecordPage>(3);
        case Screen::record_control4: return std::make_unique<RecordPage>(4);
        case Screen::setting_control: return std::make_unique<SettingsScreen>();
        case Screen::reset_control: return std::make_unique<ResetConfirmation>();
        case Screen::Facebook_Init: return std::make_unique<Poster>(PosterKind::level);
        case Screen::Facebook_Init_record: return std::make_unique<Poster>(PosterKind::record);
        case Screen::oControl: return std::make_unique<Advertising>();
    }
    // Reached only by a value outside the enumerators. It keeps the result from being null, which
    // the runtime dereferences at once.
    return std::make_unique<MainMenu>();
}

}  // namespace trevlo
