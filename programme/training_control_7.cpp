/*
 * Supplies the fixed text shown after too easy on code 831, 832 or 833.
 */
#include "programme/training_control_7.h"

namespace trevlo {

std::string TrainingControl7::message() const {
    return "Congratulations! \r\n"
           "You have justed completed our 8 level program.\r\n"
           "To continue training, download our COMPLETE\r\n"
           "Leg Workout Mobile App.";
}

}  // namespace trevlo
