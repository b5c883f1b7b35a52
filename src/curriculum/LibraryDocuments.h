#pragma once
#include "curriculum/LessonEntry.h"

namespace Orvane::Curriculum::Data::Documents::Library {

class LibraryCategoryDocument;
class LibraryResourceEntryDocument;

/// The default layout of the classroom library.
class LibraryDocument : public CurriculumDocument<LibraryDocument> {
public:
    static constexpr std::string_view TypeName = "Library";
    List<Link<LibraryCategoryDocument>> Categories = EmptyList<Link<LibraryCategoryDocument>>();
    BOOST_DESCRIBE_CLASS(LibraryDocument, (CurriculumDocument<LibraryDocument>), (Categories), (), ())
};

/// A category of the library: sub-categories, or entries a teacher can start.
class LibraryCategoryDocument : public CurriculumDocument<LibraryCategoryDocument> {
public:
    static constexpr std::string_view TypeName = "LibraryCategory";
    Text DisplayName = NewText();
    Link<IconDocument> Icon;
    List<LessonEntry> CategoryActivityEntries = EmptyList<LessonEntry>();
    List<Link<LibraryCategoryDocument>> SubCategories = EmptyList<Link<LibraryCategoryDocument>>();
    List<Link<LibraryResourceEntryDocument>> Resources = EmptyList<Link<LibraryResourceEntryDocument>>();
    BOOST_DESCRIBE_CLASS(LibraryCategoryDocument, (CurriculumDocument<LibraryCategoryDocument>),
                         (DisplayName, Icon, CategoryActivityEntries, SubCategories, Resources), (), ())
};

/// A resource of the library that opens a web address.
class LibraryResourceEntryDocument : public CurriculumDocument<LibraryResourceEntryDocument> {
public:
    static constexpr std::string_view TypeName = "LibraryResourceEntry";
    Text DisplayName = NewText();
    Link<IconDocument> Icon;
    /// One address per interface language.
    Text ResourceURL = NewText();
    BOOST_DESCRIBE_CLASS(LibraryResourceEntryDocument, (CurriculumDocument<LibraryResourceEntryDocument>),
                         (DisplayName, Icon, ResourceURL), (), ())
};

} // namespace Orvane::Curriculum::Data::Documents::Library
