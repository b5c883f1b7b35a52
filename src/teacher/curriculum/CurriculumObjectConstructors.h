/*
 * Splits the making of curriculum objects into two steps, so that objects can refer to each other
 * whatever order their documents come in. Create makes an object, gives it its identity and
 * registers it, then returns an initializer that fills it later. The caller keeps these
 * initializers and runs them once Create has been called for all documents of the load.
 */
#pragma once
#include "curriculum/CurriculumObject.h"
#include "curriculum/DocumentLinkCollection.h"
#include "engine/core/OrderedMap.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace Client::Teacher {

namespace Data = Orvane::Curriculum::Data;

/// Fills one object from its document once every object of the load exists.
class IDelayedInitializer {
public:
    virtual ~IDelayedInitializer() = default;
    virtual void Initialize() = 0;
};

/// Makes the object of one document and registers it; filling it is delayed.
class ICurriculumObjectConstructor {
public:
    virtual ~ICurriculumObjectConstructor() = default;
    // Const, because one constructor serves all documents of its type; what belongs to a single
    // document goes into the returned initializer.
    virtual std::unique_ptr<IDelayedInitializer>
    Create(const Engine::Ref<Data::ICurriculumDocument>& doc,
           Data::DocumentLinkCollection& curriculumObjects) const = 0;
};

template <class TObject, class TDocument>
class CurriculumObjectConstructor : public ICurriculumObjectConstructor {
public:
    using Action = std::function<void(TObject&, const TDocument&)>;
    explicit CurriculumObjectConstructor(Action initializerAction)
        : _initializerAction(std::move(initializerAction)) {}

    std::unique_ptr<IDelayedInitializer>
    Create(const Engine::Ref<Data::ICurriculumDocument>& doc,
           Data::DocumentLinkCollection& curriculumObjects) const override {
        auto document = Engine::Cast<TDocument>(doc);
        // The table is keyed by type at run time, so a constructor looked up under the wrong key
        // is caught here, before anything is registered.
        if (!document)
            throw Engine::InvalidArgumentError("The document " + doc->ToString() + " is not a " +
                                               std::string(Engine::ShortTypeName(typeid(TDocument))));
        auto object = Engine::New<TObject>();
        object->ID = document->GetID();
        object->Name = document->GetName();
        object->Tags = document->GetTags();
        // Registered while still unfilled, so that the Initialize of another object can already
        // find it. Until its own initializer has run, only ID, Name and Tags are set here.
        curriculumObjects.Register(object);
        return std::make_unique<Delayed>(object, document, _initializerAction);
    }

private:
    // Holds its own references and its own copy of the action, so it still works after the
    // constructor and its table are gone.
    struct Delayed : IDelayedInitializer {
        Delayed(Engine::Ref<TObject> object, Engine::Ref<TDocument> doc, Action action)
            : curriculumObject(std::move(object)), doc(std::move(doc)), initializerAction(std::move(action)) {
        }
        void Initialize() override { initializerAction(*curriculumObject, *doc); }
        Engine::Ref<TObject> curriculumObject;
        Engine::Ref<TDocument> doc;
        Action initializerAction;
    };
    Action _initializerAction;
};

using ConstructorTable = Engine::OrderedMap<std::type_index, std::shared_ptr<ICurriculumObjectConstructor>>;

/// Which document type becomes which object class.
struct CurriculumObjectContructors {
    static ConstructorTable LearningElements();
    static ConstructorTable Datasources();
    static ConstructorTable Content();
    /// The three groups in that order.
    static ConstructorTable All();
};

} // namespace Client::Teacher
