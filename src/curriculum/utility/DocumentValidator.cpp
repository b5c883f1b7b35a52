/*
 * Checks one document in two passes, required fields through its reflected ClassInfo and links
 * through a Finder walk, and appends readable messages to the caller's list. Each pass judges
 * itself by whether the list grew, so it also works on a list that already has entries.
 */
#include "curriculum/utility/DocumentValidator.h"

#include "curriculum/DocumentLink.h"
#include "curriculum/utility/Finder.h"

namespace Orvane::Curriculum::Data::Utility {

bool DocumentValidator::Validate(const ICurriculumDocument& document, std::vector<std::string>& errors) {
    std::vector<std::string> messages;
    if (!ValidateRequiredFields(document, messages))
        errors.insert(errors.end(), messages.begin(), messages.end());
    messages.clear();
    if (!ValidateLinks(document, messages))
        errors.insert(errors.end(), messages.begin(), messages.end());
    // Tests the whole list, so messages the caller had in it beforehand also make the result
    // false.
    return errors.empty();
}

bool DocumentValidator::ValidateRequiredFields(const ICurriculumDocument& document,
                                               std::vector<std::string>& errors) {
    const ClassInfo* info = document.Describe();
    // A class without a description has no fields to check and passes.
    if (!info)
        return true;
    const void* address = info->AddressOf(&document);
    size_t before = errors.size();
    for (const FieldInfo& field : info->Fields) {
        if (!field.Required)
            continue;
        switch (field.GetPresence(address)) {
        case Presence::Absent: errors.push_back(std::string(field.Property) + " was null"); break;
        case Presence::EmptyText:
            errors.push_back(std::string(field.Property) + " string was null or empty");
            break;
        case Presence::EmptyList: errors.push_back(std::string(field.Property) + " was an empty list"); break;
        case Presence::Present: break;
        }
    }
    return errors.size() == before;
}

bool DocumentValidator::ValidateLinks(const ICurriculumDocument& document, std::vector<std::string>& errors) {
    // Depth 4 bounds the check: a link property is met at 4, a link inside a list property at 2,
    // since the list and its item each use up a level.
    Finder finder(4);
    auto links = finder.GetLinks(document);
    if (links.empty())
        return true;
    size_t before = errors.size();
    for (const DocumentLink* link : links)
        if (!link->IsValid())
            errors.push_back("Link couldn't be retrieved for " + document.ToString());
    return errors.size() == before;
}

} // namespace Orvane::Curriculum::Data::Utility
