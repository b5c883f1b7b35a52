#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"

#include "learning/ClassroomCurriculumObjects.h"
#include "learning/LearningElement.h"

#include "curriculum/objects/CurriculumObjects.h"

#include "curriculum/DataSourceDocuments.h"

#include "engine/core/Event.h"

#include <optional>

namespace Client::Activities {

namespace Docs = Orvane::Curriculum::Data::Documents;
using Orvane::Curriculum::Data::WrenfoldTopic;

class ISongId {
public:
    virtual ~ISongId() = default;
    virtual std::optional<Orvane::Curriculum::Data::Guid> SongID() const = 0;
};
class ITopicStorybookId {
public:
    virtual ~ITopicStorybookId() = default;
    virtual const std::string& BookID() const = 0;
    virtual void SetBookID(std::string id) = 0;
};
class IVideoData {
public:
    virtual ~IVideoData() = default;
    virtual const std::string& StandardDefinitionURL() const = 0;
    virtual const std::string& HighDefinitionURL() const = 0;
    virtual const std::string& UltraHighDefinitionURL() const = 0;
};

/// A topic of the curriculum, as a lesson entry or a topic document gives it.
class TopicActivityData : public ActivityData {
public:
    /// The topic of the shared default.
    static constexpr WrenfoldTopic DefaultTopicValue = WrenfoldTopic::Animals1;

    explicit TopicActivityData(WrenfoldTopic topic) : Topic(topic) {}
    explicit TopicActivityData(const Docs::TopicDataSourceDocument& document)
        : ActivityData(document.ID.ToString()), Topic(document.Topic) {}
    explicit TopicActivityData(const Classroom::Curriculum::CurriculumTopic& topic)
        : ActivityData(topic.ID.ToString()), Topic(topic.Topic) {}

    WrenfoldTopic Topic;

    /// The shared default: topic Animals1.
    static const Engine::Ref<TopicActivityData>& DefaultTopic();
};

/// The song a song activity plays; none when made without one.
class SongActivityData : public ActivityData, public ISongId {
public:
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    SongActivityData() = default;
    explicit SongActivityData(Orvane::Curriculum::Data::Guid songId) : _songId(songId) {}
    explicit SongActivityData(const Classroom::Curriculum::CurriculumSong& song);
    /// Started from a launcher or a menu: the chosen elements name no song, the child picks one.
    explicit SongActivityData(const ElementList&) {}
    std::optional<Orvane::Curriculum::Data::Guid> SongID() const override { return _songId; }
    /// The song the child picked.
    void SetSongID(std::optional<Orvane::Curriculum::Data::Guid> songId) { _songId = songId; }

private:
    std::optional<Orvane::Curriculum::Data::Guid> _songId;
};

/// The topic storybook a storybook activity opens. Made from a curriculum document, its name
/// and description follow later changes of the teaching culture for as long as it lives.
class TopicStorybookActivityData : public ActivityData, public ITopicStorybookId {
public:
    using ElementList = std::vector<GameWorld::Learning::Core::Elements::ILearningElementOf<
        Orvane::Curriculum::Data::Objects::CurriculumWord>>;

    /// The topic whose book is read when the data comes from chosen words, which name none.
    static constexpr WrenfoldTopic DefaultTopic = TopicActivityData::DefaultTopicValue;

    explicit TopicStorybookActivityData(const Docs::TopicStorybookActivityDataDocument& document);
    explicit TopicStorybookActivityData(const Classroom::Curriculum::CurriculumTopicStorybook& storybook);
    explicit TopicStorybookActivityData(WrenfoldTopic topic);
    /// The default topic's book: the words play no part.
    explicit TopicStorybookActivityData(const ElementList&) : TopicStorybookActivityData(DefaultTopic) {}
    /// The book of a curriculum object, which must be a topic storybook: anything else is
    /// refused with NotImplementedError.
    explicit TopicStorybookActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    ~TopicStorybookActivityData() override;

    const std::string& BookID() const override { return _bookId; }
    void SetBookID(std::string id) override { _bookId = std::move(id); }
    /// The name in the current teaching culture, the description in the interface language.
    void SetLocalisedDisplayValues();

    /// The storybook of a topic: the table's name, else the topic's own name.
    static std::string GetTopicStorybookID(WrenfoldTopic topic);

private:
    std::string _bookId;
    Docs::CultureText _displayNameTranslatable;
    Docs::Text _descriptionTranslatable;
    Engine::Subscription _cultureSet;
};

/// The video a video activity shows, in three qualities; `URL` is the standard one.
class VideoActivityData : public ActivityData, public IVideoData {
public:
    explicit VideoActivityData(const Classroom::Curriculum::CurriculumVideo& video);
    const std::string& StandardDefinitionURL() const override { return _sd; }
    const std::string& HighDefinitionURL() const override { return _hd; }
    const std::string& UltraHighDefinitionURL() const override { return _uhd; }
    const std::string& URL() const { return _sd; }

private:
    std::string _sd, _hd, _uhd;
};

/// The address of a piece of content of the network a classroom activity shows (a live book's
/// folder), and its name.
class URLActivityData : public ActivityData {
public:
    URLActivityData(std::string displayName, std::string url);
    explicit URLActivityData(const Classroom::Curriculum::CurriculumUrl& url);
    std::string ContentUrl;
};

/// Lets classroom lesson entries make the data of songs, topic storybooks, videos and addresses.
void RegisterMediaActivityDataMakers();

} // namespace Client::Activities
