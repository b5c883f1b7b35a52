/*
 * Maps a topic to the image key of its title-page thumbnail and starts loading that sprite. The
 * name is built first, with a culture suffix for the listed topics, then looked up among the
 * storybook images, and only a key that exists is loaded. The culture is read on each call, so a
 * later call can give a different key for the same topic. The loader object adds a weakly held
 * scope to the static functions.
 */
#include "activities/storybook/StorybookThumbnails.h"

#include "activities/activities2d/SpriteLoading.h"
#include "app/localisation/LocalisationManager.h"
#include "assets/Activities.h"

#include "framework/assets/AssetNames.h"
#include "framework/scene/Scope.h"

#include "engine/core/Enum.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <map>

namespace Client::Activities::Storybook {

namespace {

using Tech::Localisation::TeachingCulture;

/// The topics whose title page is drawn once for each English.
constexpr std::array TopicsToAppendTeachingCulture{WrenfoldTopic::ColouredThings,
                                                   WrenfoldTopic::IntroToColours};

const std::map<TeachingCulture, std::string>& TeachingCultureSuffix() {
    static const std::map<TeachingCulture, std::string> suffixes{{TeachingCulture::EnglishUk, "UK"},
                                                                 {TeachingCulture::EnglishUs, "US"}};
    return suffixes;
}

} // namespace

bool StoryBookAssetLoader::TopicThumbnailIsOverridden(WrenfoldTopic topic) {
    return std::ranges::find(TopicsToAppendTeachingCulture, topic) != TopicsToAppendTeachingCulture.end();
}

std::string StoryBookAssetLoader::GetTopicString(WrenfoldTopic topic) {
    std::string name = Engine::EnumName(topic);
    if (TopicThumbnailIsOverridden(topic)) {
        // A culture outside the suffix table leaves the name bare. With English UK, ColouredThings
        // becomes "ColouredThingsUK"; a topic outside the list skips this lookup.
        const auto found =
            TeachingCultureSuffix().find(Client::Localisation::LocalisationManager::CurrentTeachingCulture());
        if (found != TeachingCultureSuffix().end())
            name += found->second;
    }
    return name;
}

std::optional<Engine::EnumKey> StoryBookAssetLoader::ThumbnailKey(WrenfoldTopic topic) {
    const auto member =
        Tech::General::AssetHelper::SanitizeMemberName("TitlePage-" + GetTopicString(topic) + "_thumbnail");
    const auto& images = Engine::EnumType::Of<Client::Assets::Activities::Storybook::Images>();
    const auto value = images.ValueOf(member, true);
    if (!value)
        return std::nullopt;
    return Engine::EnumKey(images, *value);
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
StoryBookAssetLoader::LoadThumbnail(WrenfoldTopic topic, Tech::Vexel::Scope& scope) {
    const auto key = ThumbnailKey(topic);
    // The caller gets a null reference here, not a future that fails, so it must test the result
    // before waiting on it.
    if (!key)
        return nullptr;
    return Activities2D::LoadSpriteAsync(Tech::Vexel::Assets::AssetKey(*key), scope);
}

StorybookThumbnailLoader::StorybookThumbnailLoader(Tech::Vexel::Scope& scope) : _scope(&scope) {}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
StorybookThumbnailLoader::LoadThumbnail(WrenfoldTopic topic) const {
    // Null therefore has two causes: the scope has gone, or the images have no picture of the
    // topic.
    auto* scope = _scope.Get();
    return scope ? StoryBookAssetLoader::LoadThumbnail(topic, *scope) : nullptr;
}

} // namespace Client::Activities::Storybook
