#pragma once

#include "world/timeline/CutsceneTracks.h"
#include "world/timeline/TimelineSkipBehaviour.h"

#include "engine/animation/Animation.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/Timeline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Client::Timeline {

/// A director on a stage with an empty timeline of ten seconds, stepped as frames are: the
/// scheduler runs, then the playing timeline moves.
class DirectorFixture : public testing::Test {
protected:
    void SetUp() override {
        Engine::Timeline::RegisterComponentKinds();
        Engine::Animation::RegisterComponentKinds();
        RegisterTrackKinds();
        stage = Engine::SceneObject::Create("Stage");
        director = &stage->AddComponent<Engine::PlayableDirector>();
        timeline = Engine::New<Engine::TimelineAsset>("cutscene");
        timeline->SetDuration(10);
    }
    void TearDown() override {
        TimelineSkipBehaviour::PreScrub().Clear();
        TimelineSkipBehaviour::PostScrub().Clear();
        Engine::SceneObject::DestroyImmediate(*stage);
        for (int i = 0; i < 3; ++i)
            Step(0);
        Engine::StaticReset::ResetAll();
    }

    Engine::TimelineClip& AddClip(Engine::TrackAsset& track, double start, double duration,
                                  std::map<std::string, std::string, std::less<>> settings = {}) {
        Engine::TimelineClip clip;
        clip.start = start;
        clip.duration = duration;
        clip.displayName = track.type;
        clip.settings = std::move(settings);
        track.clips.push_back(clip);
        return track.clips.back();
    }
    /// A clip on the last track when it is of the kind, else on a new track named after it.
    Engine::TimelineClip& AddClip(const char* kind, double start, double duration,
                                  std::map<std::string, std::string, std::less<>> settings) {
        auto& track = timeline->Tracks().empty() || timeline->Tracks().back().type != kind
                          ? timeline->AddTrack(kind, kind)
                          : timeline->Tracks().back();
        return AddClip(track, start, duration, std::move(settings));
    }
    void Step(double seconds = 0.1) {
        Tech::Flow::Transient::StepAll();
        if (director && director->IsGraphValid() && director->State() == Engine::PlayState::Playing)
            director->Advance(seconds);
        Engine::Object::FreePending();
    }
    /// Steps until the time is past `seconds` or `limit` steps have run.
    void RunTo(double seconds, int limit = 200) {
        for (int i = 0; i < limit && director->IsGraphValid() && director->Time() < seconds; ++i)
            Step();
    }

    Engine::Ref<Engine::SceneObject> stage;
    Engine::PlayableDirector* director = nullptr;
    Engine::Ref<Engine::TimelineAsset> timeline;
};

} // namespace Client::Timeline
