/*
 * Builds its text around g().level, which still holds the trained level because TrainingControl4
 * stores only the next code.
 */
#include "programme/training_control_6.h"

#include <string>

#include "app/runtime.h"

namespace trevlo {

std::string TrainingControl6::message() const {
    return "Congratulations! \r\n"
           "You've already completed Level " +
           std::to_string(g().level) +
           " !\r\n"
           "To SPEED  UP your progress, download our COMPLETE\r\n"
           "Leg Workout Mobile App.";
}

}  // namespace trevlo
