/*
 * Looks up the two intro strip texts in the localised strings on each call and keeps no copy of
 * either between calls.
 */
#include "activities/findfive/Find5ActivitySettings.h"

#include "localisation/Strings.h"

namespace Client::Activities::Activities2D::Find5 {

std::string Find5ActivitySettings::ColouringIntroText() {
    return Client::Strings::Activity::Find5::ColouringIntro();
}

std::string Find5ActivitySettings::SpotTheDifferenceIntroText() {
    return Client::Strings::Activity::Find5::SpotTheDifferenceIntro();
}

} // namespace Client::Activities::Activities2D::Find5
