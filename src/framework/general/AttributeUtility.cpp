/*
 * Keeps attributes in one global table keyed by declaring type and member name, and visits those
 * of a member together with those of its base classes. AttachAny fills the table and ForEach reads
 * it under the same lock.
 */
#include "framework/general/AttributeUtility.h"

#include "framework/general/TypeCatalogue.h"

#include <map>
#include <mutex>
#include <typeindex>
#include <vector>

namespace Tech::General {

namespace {
struct Attributes {
    std::mutex Lock;
    std::map<std::pair<std::type_index, std::string>, std::vector<std::any>> ByMember;
};
Attributes& TheAttributes() {
    // Never deleted, so the table outlives static objects that may still use it during shutdown.
    static auto* attributes = new Attributes();
    return *attributes;
}
} // namespace

void AttributeUtility::AttachAny(const MemberKey& member, std::any attribute) {
    auto& a = TheAttributes();
    std::lock_guard lock(a.Lock);
    a.ByMember[{std::type_index(*member.Owner), member.Name}].push_back(std::move(attribute));
}

void AttributeUtility::ForEach(const MemberKey& member, const std::function<void(std::any&)>& visit) {
    std::vector<const std::type_info*> owners{member.Owner};
    // Inherited attributes: the same member name declared on a base class.
    if (const TypeEntry* entry = TypeCatalogue::Find(*member.Owner)) {
        std::vector<const TypeEntry*> pending(entry->Bases.begin(), entry->Bases.end());
        while (!pending.empty()) {
            // Taken from the front, so nearer bases come before farther ones, after the member's
            // own class.
            const TypeEntry* base = pending.front();
            pending.erase(pending.begin());
            if (base->Info)
                owners.push_back(base->Info);
            pending.insert(pending.end(), base->Bases.begin(), base->Bases.end());
        }
    }
    auto& a = TheAttributes();
    // Held while `visit` runs, and the mutex is not recursive: a visitor must not call AttachAny
    // or ForEach.
    std::lock_guard lock(a.Lock);
    for (const auto* owner : owners) {
        auto found = a.ByMember.find({std::type_index(*owner), member.Name});
        if (found != a.ByMember.end())
            for (auto& attribute : found->second)
                visit(attribute);
    }
}

} // namespace Tech::General
