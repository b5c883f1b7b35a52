#include "activities/fishing/FishingTutorial.h"

#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingTutorialSequences.h"

namespace Client::Activities::Fishing {

FishingTutorial::FishingTutorial(FishingActivity& activity)
    : UITutorialSpots(activity), _activity(&activity) {
    // Each later one needs an empty queue, so at most one is queued here.
    MonkeyIntroducesFishingListenUnderstandWord::TryAdd(*this, activity);
    MonkeyOffersFishingTutorial::TryAdd(*this, activity);
    MonkeyEncouragesFishing::TryAdd(*this, activity);
}

void FishingTutorial::OnSequenceEmpty() {
    UITutorialSpots::OnSequenceEmpty();
    // Only a new sequence moves the queue on: an empty one would come straight back here.
    if (auto* activity = _activity.Get(); activity && !activity->IsDeleted() && !IsDeleted())
        if (MonkeyEncouragesFishing::TryAdd(*this, *activity))
            NextSequence();
}

} // namespace Client::Activities::Fishing
