#include "curriculum/objects/CurriculumObjects.h"

#include "curriculum/objects/AssetObjects.h"
#include "curriculum/objects/DataSourceObjects.h"

namespace Orvane::Curriculum::Data::Objects {

void CurriculumPhonic::Initialize(const Documents::PhonicDocument& document) {
    Grapheme = document.GraphemeDocument ? document.GraphemeDocument->GetObjectAs<CurriculumGrapheme>()
                                         : Engine::Ref<CurriculumGrapheme>();
    Phoneme = document.PhonemeDocument ? document.PhonemeDocument->GetObjectAs<CurriculumPhoneme>()
                                       : Engine::Ref<CurriculumPhoneme>();
}

std::string CurriculumPhonic::ElementName() const { return Grapheme ? Grapheme->Symbol : std::string(); }

void CurriculumWord::Initialize(const Documents::CurriculumWordDocument& document, TeachingCulture culture) {
    _text = Translatables::Lookup(document.Text, culture);
    _pluralText.reset();
    if (document.Plural) {
        // The plural is read from its document; a plural that is not loaded has no text.
        if (auto plural = document.Plural->Get())
            _pluralText = Translatables::Lookup(plural->Text, culture);
    }
    _partOfSpeech = document.PartOfSpeech;
    if (!document.Phonics)
        return;
    const auto* links = document.Phonics->Find(culture);
    if (!links) {
        _phonics.reset();
        return;
    }
    std::vector<Engine::Ref<CurriculumPhonic>> phonics;
    phonics.reserve(links->size());
    for (const auto& link : *links)
        phonics.push_back(link ? link->GetObjectAs<CurriculumPhonic>() : Engine::Ref<CurriculumPhonic>());
    _phonics = std::move(phonics);
}

std::vector<MasterableRef> CurriculumWord::GetMasterableElements() const {
    std::vector<MasterableRef> elements{
        MasterableRef(Engine::Ref<CurriculumWord>(const_cast<CurriculumWord*>(this)))};
    if (_phonics)
        for (const auto& phonic : *_phonics)
            if (phonic)
                for (auto& element : phonic->GetMasterableElements())
                    elements.push_back(element);
    return elements;
}

void CurriculumIcon::Initialize(const Documents::IconDocument& document) {
    Name = document.GetName();
    ID = document.ID;
    Description = document.Description.value_or("");
}

Engine::Ref<CurriculumIcon> CurriculumIcon::FromLink(const Documents::Link<Documents::IconDocument>& link) {
    if (!link)
        return {};
    auto document = link->Get();
    if (!document)
        return {};
    auto icon = Engine::New<CurriculumIcon>();
    icon->Initialize(*document);
    return icon;
}

void CopyIdentity(CurriculumObject& object, const ICurriculumDocument& document) {
    object.ID = document.GetID();
    object.Name = document.GetName();
    object.Tags = document.GetTags();
}

namespace CurriculumAssetObjects {

void CurriculumSpeech::Initialize(const Documents::AssetDocuments::SpeechDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    SpeakerGroups.clear();
    for (const auto& group : document.SpeakerGroups)
        SpeakerGroups.push_back(Convert(group));
}

Engine::Ref<CurriculumSpeakerGroup>
CurriculumSpeech::Convert(const Documents::AssetDocuments::SpeakerGroup& speakerGroup) {
    auto group = Engine::New<CurriculumSpeakerGroup>();
    group->CurriculumSpeaker = speakerGroup.CurriculumSpeaker;
    for (const auto& link : speakerGroup.AudioFiles)
        group->AudioFiles.push_back(link ? link->GetObjectAs<CurriculumAudioAsset>()
                                         : Engine::Ref<CurriculumAudioAsset>());
    group->PlaybackTiming = speakerGroup.PlaybackTiming;
    return group;
}

} // namespace CurriculumAssetObjects
} // namespace Orvane::Curriculum::Data::Objects
