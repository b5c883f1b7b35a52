#pragma once

#include "curriculum/CurriculumEnums.h"

#include "framework/flow/Future.h"

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <optional>

#include <string>

namespace Engine {
class Sprite;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Storybook {

using Orvane::Curriculum::Data::WrenfoldTopic;

/// The title-page thumbnails of the page-turning books, as a list of books shows them: the
/// picture `TitlePage<Topic>Thumbnail` of the storybook images, where the topics whose title
/// page differs between the two Englishes add the teaching culture ("UK" or "US").
class StoryBookAssetLoader {
public:
    /// The topic's thumbnail, loading into the scope; none when the images have no picture of it.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
    LoadThumbnail(WrenfoldTopic topic, Tech::Vexel::Scope& scope);
    /// The image key of the topic's thumbnail; none when the images have no picture of it.
    static std::optional<Engine::EnumKey> ThumbnailKey(WrenfoldTopic topic);
    /// The topic's name, with the teaching culture's suffix for a topic whose title page has one.
    static std::string GetTopicString(WrenfoldTopic topic);
    /// Whether the topic's title page differs by teaching culture.
    static bool TopicThumbnailIsOverridden(WrenfoldTopic topic);
};

/// The same, for one scope: what it loads goes with the scope.
class StorybookThumbnailLoader : public Engine::Object {
public:
    explicit StorybookThumbnailLoader(Tech::Vexel::Scope& scope);

    Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>> LoadThumbnail(WrenfoldTopic topic) const;
    std::string GetTopicString(WrenfoldTopic topic) const {
        return StoryBookAssetLoader::GetTopicString(topic);
    }
    bool TopicThumbnailIsOverridden(WrenfoldTopic topic) const {
        return StoryBookAssetLoader::TopicThumbnailIsOverridden(topic);
    }

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
};

} // namespace Client::Activities::Storybook
