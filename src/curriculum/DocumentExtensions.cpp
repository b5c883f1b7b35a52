/*
 * Implements the operations on documents that depend on reflection: cloning, and finding, reading
 * and filling the data-source fields of subject rulesets and lesson entries. The field
 * descriptions from ClassInfoOf are filtered by link target once and kept in static lists, and a
 * document's runtime type then selects the matching field. Rulesets hold lists of weighted links,
 * lesson entries hold one link per slot, so each has its own set of helpers. Speaker paths,
 * duplicate removal after loading and short text forms are handled here too.
 */
#include "curriculum/CurriculumDocuments.h"
#include "curriculum/Errors.h"
#include "curriculum/Serialization.h"

namespace Orvane::Curriculum::Data {

namespace Documents {

Engine::Ref<ICurriculumDocument> CloneDocument(const ICurriculumDocument& document) {
    // Describe is virtual, so the description belongs to the actual class and the copy keeps the
    // derived fields.
    const ClassInfo* info = document.Describe();
    if (!info || !info->Clone)
        throw Engine::InvalidOperationError("The document " + document.ToString() + " cannot be cloned");
    // The interface may sit at an offset inside the object. AddressOf turns the interface pointer
    // into the address that Clone expects; passing &document straight on could copy from the wrong
    // place.
    return Engine::Cast<ICurriculumDocument>(info->Clone(info->AddressOf(&document)));
}

// Removes repeated links within each entry and keeps the first of each, in order: A, B, A, C
// becomes A, B, C. The same word under two different entries stays in both.
void LegacyStructureDocument::OnDeserialized() {
    for (auto& [index, links] : InputWords) {
        std::vector<Link<CurriculumWordDocument>> unique;
        for (const auto& link : links) {
            // Get on the reference yields the link itself, whereas -> followed by Get would fetch
            // the document. The comparison therefore works on links.
            bool seen = std::any_of(unique.begin(), unique.end(),
                                    [&](const auto& kept) { return LinksEqual(kept.Get(), link.Get()); });
            if (!seen)
                unique.push_back(link);
        }
        links = std::move(unique);
    }
}

// An empty result has two causes: no subject link is set, or the link does not resolve.
Engine::Ref<Rulesets::SubjectRulesetDocument> SubWeek::ToSubject() const {
    return Subject ? Subject->Get() : Engine::Ref<Rulesets::SubjectRulesetDocument>();
}

namespace AssetDocuments {

// Narrator has two directories, so callers must handle more than one path. Any other speaker gives
// a single entry, the enum member's name.
std::vector<std::string> SpeakerExtensions::GetFilePathName(CurriculumSpeaker speaker) {
    if (speaker == CurriculumSpeaker::Narrator)
        return {"Localised/en-UK", "Localised/en-US"};
    return {Engine::EnumName(speaker)};
}

CurriculumSpeaker SpeakerExtensions::DetermineSpeakerFromFilePath(std::string_view path) {
    std::string directory(path);
    // Backslashes become slashes first, so that the search for the last separator works for both
    // styles: a\b\c.wav is cut to a/b.
    std::replace(directory.begin(), directory.end(), '\\', '/');
    size_t slash = directory.rfind('/');
    // The file name is dropped so that a speaker's name in it cannot match. A path without a
    // separator leaves an empty directory.
    directory = slash == std::string::npos ? std::string() : directory.substr(0, slash);
    for (const auto& member : Engine::EnumType::Of<CurriculumSpeaker>().Members()) {
        auto speaker = static_cast<CurriculumSpeaker>(member.Value);
        // Narrator's directories are named after locales and not after the member, so the result
        // for them is normally None. This makes the function no exact inverse of GetFilePathName.
        if (speaker == CurriculumSpeaker::Narrator || speaker == CurriculumSpeaker::None)
            continue;
        // A case-sensitive match anywhere in the directory, even inside a longer folder name. If
        // several names occur, the first in enum order wins, not the first in the path.
        if (directory.find(member.Name) != std::string::npos)
            return speaker;
    }
    return CurriculumSpeaker::None;
}

} // namespace AssetDocuments

namespace Rulesets {

namespace {
/// The 21 data-source lists: every list property whose elements are links.
const std::vector<const FieldInfo*>& DatasourceFields() {
    // Built on the first call and then reused. The pointers refer to the class description's own
    // fields, so that list must not change afterwards.
    static const std::vector<const FieldInfo*> fields = [] {
        std::vector<const FieldInfo*> result;
        for (const FieldInfo& field : ClassInfoOf<SubjectRulesetDocument>().Fields)
            if (field.LinkTarget && !field.IsLink)
                result.push_back(&field);
        return result;
    }();
    return fields;
}

std::optional<std::vector<Engine::Ref<DocumentLink>>> LinksOf(const FieldInfo& field,
                                                              const SubjectRulesetDocument& subject) {
    Node node = field.GetNode(&subject);
    // Keeps an unset list apart from an empty one: the first gives nullopt, the second an empty
    // vector.
    if (node.NodeKind != Node::Kind::Sequence)
        return std::nullopt;
    std::vector<Engine::Ref<DocumentLink>> links;
    // The node exposes const links, but a Ref needs a mutable pointer, hence the cast. The results
    // are the ruleset's own links, not copies.
    for (const Node& item : node.Items)
        links.push_back(Engine::Ref<DocumentLink>(const_cast<DocumentLink*>(item.Link)));
    return links;
}

[[noreturn]] void NoList(const ICurriculumDocument& document) {
    throw Engine::InvalidArgumentError("No datasource property found for " +
                                       std::string(document.ClassName()));
}
} // namespace

std::vector<const FieldInfo*> SubjectRulesetDocumentExtensions::GetAllDatasourceProperties() {
    return DatasourceFields();
}

void SubjectRulesetDocumentExtensions::Clear(SubjectRulesetDocument& ruleset) {
    // Reads an empty array, not null, into each list. No link is created, so no context is needed.
    for (const FieldInfo* field : DatasourceFields())
        field->Read(&ruleset, Json::array(), nullptr);
}

// Compares exact types, so a class derived from a link target finds nothing. Returns nullptr
// instead of throwing; GetDatasourceList turns that into an error.
const FieldInfo*
SubjectRulesetDocumentExtensions::GetDatasourceProperty(const std::type_info& datasourceType) {
    for (const FieldInfo* field : DatasourceFields())
        if (*field->LinkTarget == datasourceType)
            return field;
    return nullptr;
}

void SubjectRulesetDocumentExtensions::AddDatasource(SubjectRulesetDocument& ruleset,
                                                     const ICurriculumDocument& datasourceDocument,
                                                     const Engine::Ref<DocumentLinkCollection>& collection,
                                                     float weight) {
    bool added = false;
    using Members = boost::describe::describe_members<SubjectRulesetDocument, boost::describe::mod_public>;
    // The checks are nested because each type alias below exists only if the check before it held;
    // joined with && they would not compile for other members. The walk cannot be broken off, so
    // added blocks any later match.
    boost::mp11::mp_for_each<Members>([&](auto descriptor) {
        using M = std::remove_cvref_t<decltype(ruleset.*descriptor.pointer)>;
        if constexpr (Serialization::IsOptional<M>::value) {
            using V = typename M::value_type;
            if constexpr (Serialization::IsVector<V>::value) {
                using E = typename V::value_type;
                if constexpr (Serialization::IsRef<E>::value) {
                    using L = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<E>().Get())>>;
                    if constexpr (std::is_base_of_v<IWeighted, L>) {
                        if (!added && typeid(typename L::Target) == typeid(datasourceDocument)) {
                            auto& list = ruleset.*descriptor.pointer;
                            // An unset list must be created before the push. Repeats are not
                            // filtered: adding a document twice gives two weighted links.
                            if (!list)
                                list.emplace();
                            list->push_back(Engine::New<L>(datasourceDocument.GetID(), collection, weight));
                            added = true;
                        }
                    }
                }
            }
        }
    });
    // Reached without a match only when no list was touched, so the ruleset is unchanged when this
    // throws.
    if (!added)
        NoList(datasourceDocument);
}

std::optional<std::vector<Engine::Ref<DocumentLink>>>
SubjectRulesetDocumentExtensions::GetDatasourceList(const SubjectRulesetDocument& subject,
                                                    const std::type_info& datasourceType) {
    const FieldInfo* field = GetDatasourceProperty(datasourceType);
    if (!field)
        throw Engine::InvalidArgumentError("No datasource property found for " +
                                           std::string(Engine::ShortTypeName(datasourceType)));
    return LinksOf(*field, subject);
}

std::vector<std::optional<std::vector<Engine::Ref<DocumentLink>>>>
SubjectRulesetDocumentExtensions::IterateAllDatasources(const SubjectRulesetDocument& ruleset) {
    std::vector<std::optional<std::vector<Engine::Ref<DocumentLink>>>> lists;
    // Yields one entry per property, unset lists included, so index i here matches index i of
    // GetAllDatasourceProperties.
    for (const FieldInfo* field : DatasourceFields())
        lists.push_back(LinksOf(*field, ruleset));
    return lists;
}

} // namespace Rulesets
} // namespace Documents

std::string LessonEntry::ToString() const {
    if (!Activity)
        return "Empty";
    // The activity's ID stands in for the name when the link does not resolve.
    auto activity = Activity->Get();
    return activity ? activity->GetName() : Activity->ID().ToString();
}

namespace {
/// The data-source slots: every link property of the entry but Activity, in declaration order.
const std::vector<const FieldInfo*>& SlotFields() {
    static const std::vector<const FieldInfo*> fields = [] {
        std::vector<const FieldInfo*> result;
        for (const FieldInfo& field : ClassInfoOf<LessonEntry>().Fields)
            if (field.IsLink && field.Property != "Activity")
                result.push_back(&field);
        return result;
    }();
    return fields;
}

Engine::Ref<DocumentLink> LinkIn(const FieldInfo& field, const LessonEntry& entry) {
    Node node = field.GetNode(&entry);
    return Engine::Ref<DocumentLink>(const_cast<DocumentLink*>(node.Link));
}
} // namespace

Engine::Ref<DocumentLink> LessonEntryExtensions::GetDatasource(const LessonEntry& entry,
                                                               ActivityDataSourceType kind) {
    // Goes from kind to document class to slot. A kind without a class throws, while a class
    // without a slot, or an empty slot, gives an empty link.
    const ClassInfo* info = Documents::ActivityDataSourceTypeExtensions::GetDatasourceDocumentType(kind);
    if (!info)
        throw ArgumentOutOfRangeError(
            "Specified argument was out of the range of valid values. (Parameter 'type')");
    const FieldInfo* field = GetDatasourceProperty(*info->Type);
    return field ? LinkIn(*field, entry) : Engine::Ref<DocumentLink>();
}

// Takes the kind from the entry's activity. No activity, an unresolved one and one that requires
// no data source all give the same empty link.
Engine::Ref<DocumentLink> LessonEntryExtensions::GetDatasource(const LessonEntry& entry) {
    if (!entry.Activity)
        return {};
    auto activity = entry.Activity->Get();
    if (!activity || !activity->RequiredDataSource)
        return {};
    return GetDatasource(entry, *activity->RequiredDataSource);
}

const FieldInfo* LessonEntryExtensions::GetDatasourceProperty(const std::type_info& datasourceType) {
    // Searches all link fields, including Activity, which SlotFields leaves out. IsLink is tested
    // first because LinkTarget is dereferenced right after.
    for (const FieldInfo& field : ClassInfoOf<LessonEntry>().Fields)
        if (field.IsLink && *field.LinkTarget == datasourceType)
            return &field;
    return nullptr;
}

void LessonEntryExtensions::SetDatasource(LessonEntry& entry, const ICurriculumDocument& datasourceDocument,
                                          const Engine::Ref<DocumentLinkCollection>& collection) {
    const FieldInfo* field = GetDatasourceProperty(typeid(datasourceDocument));
    if (!field)
        throw Engine::InvalidArgumentError("No datasource property found for " +
                                           std::string(datasourceDocument.ClassName()));
    // The slot is filled by reading the document's ID as JSON, the way a stored link is read; the
    // context supplies the collection for the new link. Other slots keep their links.
    DocumentLinkContext context{collection, nullptr};
    field->Read(&entry, Json(datasourceDocument.GetID().ToString()), &context);
}

std::vector<Engine::Ref<ICurriculumDocument>>
LessonEntryExtensions::GetAllDatasources(const LessonEntry& entry) {
    std::vector<Engine::Ref<ICurriculumDocument>> documents;
    // Empty slots are skipped, but a link that does not resolve still adds an empty entry, so
    // callers must test each document.
    for (const FieldInfo* field : SlotFields())
        if (auto link = LinkIn(*field, entry))
            documents.push_back(link->Get());
    return documents;
}

} // namespace Orvane::Curriculum::Data
