#pragma once
#include "curriculum/ICurriculumDocument.h"
#include "curriculum/Reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvane::Curriculum::Data::Utility {

/// Reports missing required values and broken links of a document. Never throws.
class DocumentValidator {
public:
    using ValidationMethod = std::function<bool(const ICurriculumDocument&, std::vector<std::string>&)>;

    /// Both checks, in order; true when there was no message.
    static bool Validate(const ICurriculumDocument& document, std::vector<std::string>& errors);
    /// "{name} was null", "{name} string was null or empty", "{name} was an empty list".
    static bool ValidateRequiredFields(const ICurriculumDocument& document, std::vector<std::string>& errors);
    /// "Link couldn't be retrieved for {document}" for every link below it that does not resolve.
    static bool ValidateLinks(const ICurriculumDocument& document, std::vector<std::string>& errors);
};

} // namespace Orvane::Curriculum::Data::Utility
