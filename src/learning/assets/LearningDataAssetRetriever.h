#pragma once

#include "curriculum/CurriculumEnums.h"

#include "framework/flow/Future.h"
#include "framework/general/EnumUtil.h"
#include "framework/general/Log.h"

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace Engine {
class Texture;
}
namespace Tech::Vexel {
class Scope;
}

namespace GameWorld::Learning::Assets {

/// Turns topics and picture keys into the asset keys that belong with them.
class LearningDataAssetRetriever {
public:
    using WrenfoldTopic = Orvane::Curriculum::Data::WrenfoldTopic;

    /// The topic's tag picture, by the topic's name, loaded into the scope. A topic without a
    /// tag picture is an argument error.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Texture>>>
    GetUnitTagImage(WrenfoldTopic topic, Tech::Vexel::Scope& scope);
    /// A content picture's narrator line of the same name. A key of any other kind would be a
    /// storybook's voice, and there are no storybook voices to turn it into: that is logged and
    /// gives an empty key, as a name the narrator lacks does.
    static Engine::EnumKey PictureToSound(const Engine::EnumKey& picture);

    /// The member of T that the value's text names, ignoring case, recorded as a needed asset;
    /// T's zero value, logged, when T has no such member.
    template <class T, class V>
    static T Convert(const V& value) {
        const std::string text = Engine::ToText(value);
        T key{};
        if (!Tech::General::EnumUtil::TryParse(text, key))
            Tech::General::Log::Error("Tried to find a non-existant asset: " +
                                      std::string(Engine::EnumType::Of<T>().Name()) + "." + text);
        return key;
    }
};

} // namespace GameWorld::Learning::Assets
