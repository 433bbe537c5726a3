// MainTexts: the comments under the project's tables.
#include "MainTexts.h"

namespace mainlogic {

namespace {
// Builds the explanatory texts as single strings whose lines are separated by "\r", with no break
// after the last line. Each call assembles a new string from fixed wording, and the soil text
// alone starts its points with this bullet. Being a namespace-scope string, the bullet is
// constructed at program start, so static initializers elsewhere must not rely on it.
const std::string kBullet = "\u00B7 ";
}  // namespace

std::string SoilComments() {
    return "Max. Side Friction and Max. End Bearing:\r" + kBullet +
           "If entries are left as zero, the program assumes no limits in side transfer\r" +
           kBullet +
           "Use a very small number (eg. 0.001) for layers where load transfer should be "
           "ignored\r" +
           kBullet +
           "The bottom of the last layer has to be deeper than the pile tip by 2 pile "
           "diameters.\r" +
           kBullet +
           "The user can use the reduction factors for LRFD requirement or other design "
           "considerations such as "
           "driving strength loss.";
}

// Adjacent literals join before any "+" is applied, so a sentence split over several source lines
// stays one line unless it holds "\r". The first piece is wrapped in std::string because two plain
// literals can't be added.
std::string SandComments() {
    return std::string(
               "Friction Angle may be computed from Blow Counts if Blow Counts is a value other "
               "than zero\r") +
           "API recommendations for Ko (coefficient of lateral earth pressure) are:\r" +
           "Ko = 1 for full-displacement piles, and Ko = 0.8 for open-ended pipe piles\r" +
           "API recommendations for Nq (bearing capacity factor) may vary from 8 to 50 according "
           "to the density of "
           "sand\r" +
           "Ko and Nq are required input, but only used by the API method \r" +
           "These values may be different for other computation methods (FHWA, USACE, etc.)\r" +
           "The interface friction angle is 5 degrees less than the inputted internal friction "
           "angle";
}

// The breaks here fall inside sentences, so the wrapping is fixed by hand; rewording a line means
// moving the "\r" marks too.
std::string ClayBaseComments() {
    return std::string(
               "Remolded Shear Strength is only used for open-ended pipe piles to compute\r") +
           "the resistance in skin friction along the inner surface of the pipe as the\r" +
           "soil plug enters the pipe.  A reduced strength may account for the fact\r" +
           "that the internal plug may be highly disturbed as it enters the pile.";
}

}  // namespace mainlogic
