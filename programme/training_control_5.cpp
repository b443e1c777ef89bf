/*
 * Supplies the fixed text of the done screen as one string with its own line breaks.
 */
#include "programme/training_control_5.h"

namespace trevlo {

std::string TrainingControl5::message() const {
    return "You're done for today!\r\n"
           "Your feedback has been stored to adapt the program\r\n"
           "to your preferences.\r\n"
           "To SPEED UP your progress, download our COMPLETE\r\n"
           "Leg Workout Mobile App.";
}

}  // namespace trevlo
