/*
 * Describes who reads, what is read and the takes that result. The documents refer to each other
 * through links: a plan names scripts, an actor and a date, a session links to its plan and its
 * recordings, and a recording leads to an audio asset. The speaker groups in AssetDocuments.h link
 * back to AudioDocument through a forward declaration, because this header already includes that
 * one and the include cannot also go the other way.
 */
#pragma once
#include "curriculum/AssetDocuments.h"

namespace Orvane::AudioDatabase::Data::Documents {

namespace Cd = Orvane::Curriculum::Data;
namespace Docs = Orvane::Curriculum::Data::Documents;

/// A voice actor.
class ActorDocument : public Docs::CurriculumDocument<ActorDocument> {
public:
    static constexpr std::string_view TypeName = "Actor";
    Docs::OptionalString ContactDetails;
    /// The fee per word, in US dollars.
    Cd::Decimal Cost;
    // The loader writes a document from its class description, so a new field must also be added
    // to this list.
    BOOST_DESCRIBE_CLASS(ActorDocument, (Docs::CurriculumDocument<ActorDocument>), (ContactDetails, Cost), (),
                         ())
};

/// A full script.
class ScriptDocument : public Docs::CurriculumDocument<ScriptDocument> {
public:
    static constexpr std::string_view TypeName = "Script";
    Docs::OptionalString Script;
    BOOST_DESCRIBE_CLASS(ScriptDocument, (Docs::CurriculumDocument<ScriptDocument>), (Script), (), ())
};

/// One spoken line: its current take and its earlier ones.
class AudioDocument : public Docs::CurriculumDocument<AudioDocument> {
public:
    static constexpr std::string_view TypeName = "Audio";
    // This link and `Script` start as link objects, while the links of RecordingDocument have no
    // initialiser.
    Docs::Link<Docs::AssetDocuments::AudioAssetDocument> CurrentRevision =
        Engine::New<Cd::DocumentLinkT<Docs::AssetDocuments::AudioAssetDocument>>();
    // A plain vector, not a `List`, so it can be empty but never absent.
    std::vector<Docs::Link<Docs::AssetDocuments::AudioAssetDocument>> Revisions;
    Docs::Link<ScriptDocument> Script = Engine::New<Cd::DocumentLinkT<ScriptDocument>>();
    Docs::OptionalString Notes;
    BOOST_DESCRIBE_CLASS(AudioDocument, (Docs::CurriculumDocument<AudioDocument>),
                         (CurrentRevision, Revisions, Script, Notes), (), ())
};

/// One recording and how it was made.
class RecordingDocument : public Docs::CurriculumDocument<RecordingDocument> {
public:
    static constexpr std::string_view TypeName = "Recording";
    Docs::Link<ActorDocument> Actor;
    Cd::DateTime Date;
    Docs::Link<ScriptDocument> Script;
    Docs::Link<Docs::AssetDocuments::AudioAssetDocument> Asset;
    BOOST_DESCRIBE_CLASS(RecordingDocument, (Docs::CurriculumDocument<RecordingDocument>),
                         (Actor, Date, Script, Asset), (), ())
};

/// What an actor is to read, and when.
class RecordingPlanDocument : public Docs::CurriculumDocument<RecordingPlanDocument> {
public:
    static constexpr std::string_view TypeName = "RecordingPlan";
    Docs::List<Docs::Link<ScriptDocument>> Scripts;
    Docs::Link<ActorDocument> Actor;
    Cd::DateTime Date;
    BOOST_DESCRIBE_CLASS(RecordingPlanDocument, (Docs::CurriculumDocument<RecordingPlanDocument>),
                         (Scripts, Actor, Date), (), ())
};

/// A recording session.
class RecordingSessionDocument : public Docs::CurriculumDocument<RecordingSessionDocument> {
public:
    static constexpr std::string_view TypeName = "RecordingSession";
    Docs::List<Docs::Link<RecordingDocument>> Recordings;
    // Date, actor and scripts are stored here as well as in the linked plan, and nothing in this
    // class keeps the two equal.
    Cd::DateTime Date;
    Docs::Link<ActorDocument> Actor;
    Docs::List<Docs::Link<ScriptDocument>> Scripts;
    Docs::Link<RecordingPlanDocument> Plan;
    BOOST_DESCRIBE_CLASS(RecordingSessionDocument, (Docs::CurriculumDocument<RecordingSessionDocument>),
                         (Recordings, Date, Actor, Scripts, Plan), (), ())
};

} // namespace Orvane::AudioDatabase::Data::Documents
