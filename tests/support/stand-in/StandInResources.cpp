// The resources of the stand-in: an in-memory account that answers as the service does, each
// reply in the result envelope, lists in pages.
#include "support/stand-in/StandInService.h"

namespace Wrenfold::Testing {
namespace {

using nlohmann::json;

// A missing parameter gives the fallback. One that is present must start with a number, since
// std::stoi throws otherwise.
int QueryInt(const SeenRequest& seen, const std::string& name, int fallback) {
    auto found = seen.Query.find(name);
    return found == seen.Query.end() ? fallback : std::stoi(found->second);
}

// Cuts one zero-based page out of the list. With 250 items and a size of 100, PageCount is (250 +
// 99) / 100 = 3 and page 2 holds items 200 to 249. A page past the end has an empty Result, and an
// empty list has a PageCount of 0.
json Page(const json& items, const SeenRequest& seen) {
    int page = QueryInt(seen, "page", 0);
    // At least 1, because the size is a divisor below.
    int size = std::max(1, QueryInt(seen, "pageSize", 100));
    int count = int(items.size());
    int pages = (count + size - 1) / size;
    json slice = json::array();
    // Counted in 64 bits, since a large page number times the size can exceed an int.
    for (int64_t i = int64_t(page) * size; i < std::min<int64_t>(count, int64_t(page + 1) * size); ++i)
        slice.push_back(items[size_t(i)]);
    return {{"Result", slice}, {"PageIndex", page}, {"PageCount", pages}};
}

// Returns a reference into the store, so a change to the list is a change to the record. Asking
// for a list that is absent or not an array leaves an empty array under that name, even on a GET.
json& List(json& records, const std::string& name) {
    if (!records.contains(name) || !records[name].is_array())
        records[name] = json::array();
    return records[name];
}

/// Replaces the first entry whose members `keys` match, or appends.
void ReplaceOrAppend(json& list, const json& entry, std::initializer_list<const char*> keys) {
    for (auto& existing : list) {
        bool same = true;
        // A key missing on both sides counts as a match, because both then read as null. The entry
        // must be a JSON object, or value() throws.
        for (const char* key : keys)
            same = same && existing.value(key, json()) == entry.value(key, json());
        if (same) {
            // The new entry takes the place of the old one whole, at the same position; members
            // are not merged.
            existing = entry;
            return;
        }
    }
    list.push_back(entry);
}

json Parse(const std::string& body) {
    // The false turns off parse exceptions. An empty or malformed body becomes null instead of
    // failing the request.
    json parsed = json::parse(body, nullptr, false);
    return parsed.is_discarded() ? json() : parsed;
}

} // namespace

// Handle calls this with _lock held, which is what guards the records here. False means that no
// resource has this path, and Handle answers 404 without a body. True sends the envelope with
// `status`, so a known resource can still report a missing item as 404.
bool StandInService::Serve(const std::string& service, const SeenRequest& seen, json& envelope, int& status) {
    json& records = _records;
    const std::string& method = seen.Method;
    const std::string& path = seen.Path;
    json body = Parse(seen.Body);

    if (service == "auth") {
        // The same text as Issuer() returns, so a token made with that issuer agrees with the
        // discovery document.
        std::string issuer = "https://127.0.0.1:" + std::to_string(_port) + "/auth";
        if (path == "jwks" && !_keySet.empty()) {
            // Assigned over the whole envelope: the key set and the discovery document go out
            // bare, without Error, RequestID or Result.
            envelope = json::parse(_keySet);
            return true;
        }
        if (path != ".well-known/openid-configuration")
            return false;
        envelope = {{"issuer", issuer}, {"authorization_endpoint", issuer + "/auth"}};
        if (!_keySet.empty())
            envelope["jwks_uri"] = issuer + "/jwks";
        // Laid on last, so an override also wins over the issuer and jwks_uri set above. Until
        // overrides are given the member is null and is skipped.
        if (_discoveryOverrides.is_object())
            envelope.update(_discoveryOverrides);
        return true;
    }
    auto result = [&](json value) { envelope["Result"] = std::move(value); };

    // From here on the service name is not looked at: the same path under "world" and "classroom"
    // reaches the same record.
    if (path == "worlduser/" || path == "classroomuser/") {
        std::string name = path.substr(0, path.size() - 1);
        if (method == "DELETE")
            result("deleted");
        else
            result(records.value(name, json()));
        return true;
    }
    if (path == "devices/" || path == "Avatars/image" || path.starts_with("Analytics/")) {
        // Kept under the full path, slash included, as in "devices/". A POST body that is not JSON
        // is stored as its raw text, and any other method adds a null, so the list grows by one
        // for each call.
        List(records, path).push_back(method == "POST" ? (body.is_null() ? json(seen.Body) : body) : json());
        result("ok");
        return true;
    }
    if (path == "InGameFlags" || path == "StickerbookEntries" || path == "StoryThreads") {
        json& list = List(records, path);
        if (method == "GET") {
            result(list);
        } else {
            // Flags and stickers are told apart by Key alone. A story entry needs thread and point
            // together, so one thread keeps a separate entry for each of its points.
            if (path == "InGameFlags")
                ReplaceOrAppend(list, body, {"Key"});
            else if (path == "StickerbookEntries")
                ReplaceOrAppend(list, body, {"Key"});
            else
                ReplaceOrAppend(list, body, {"StoryThreadId", "StoryPointId"});
            result(body);
        }
        return true;
    }
    if (path == "TrackedElement/") {
        // Stored without the slash of the path, so seeded records belong under "TrackedElement".
        json& list = List(records, "TrackedElement");
        if (method == "GET") {
            envelope["Result"] = Page(list, seen);
            return true;
        }
        for (auto& existing : list) {
            if (existing["Key"] == body["Key"] && existing["Category"] == body["Category"]) {
                // Results accumulate: an element with two stored results that is sent one more
                // ends with three. Only LastMaintained is overwritten.
                for (const auto& r : body["Results"])
                    existing["Results"].push_back(r);
                existing["LastMaintained"] = body["LastMaintained"];
                result(existing);
                return true;
            }
        }
        list.push_back(body);
        result(body);
        return true;
    }
    if (path == "Avatars") {
        // An avatar may arrive before any user is seeded, so the user record is made here to hold
        // it.
        if (!records.contains("worlduser") || records["worlduser"].is_null())
            records["worlduser"] = json::object();
        records["worlduser"]["Avatar"] = body;
        result(body);
        return true;
    }
    if (path == "Avatars/ClassmateAvatars") {
        envelope["Result"] = Page(List(records, "ClassmateAvatars"), seen);
        return true;
    }
    if (path == "Outfits/") {
        json& list = List(records, "Outfits");
        if (method == "GET") {
            result(list);
        } else if (method == "POST") {
            std::string key = body.value("OutfitKey", "");
            // The list holds plain key strings, and adding a key twice leaves one entry.
            if (std::find(list.begin(), list.end(), key) == list.end())
                list.push_back(key);
            result("ok");
        } else {
            // A removal names its outfit in the query, whereas POST names it in the body.
            auto key = seen.Query.count("outfitKey") ? seen.Query.at("outfitKey") : "";
            list.erase(std::remove(list.begin(), list.end(), json(key)), list.end());
            result("ok");
        }
        return true;
    }
    if (path == "learningjourney") {
        // Unlike the avatar, this does not create a user: without a user record the body is echoed
        // but not stored.
        if (records.contains("worlduser") && records["worlduser"].is_object())
            records["worlduser"]["LearningJourney"] = body;
        result(body);
        return true;
    }
    if (path == "school/") {
        result(records.value("school", json()));
        return true;
    }
    if (path == "customlesson/") {
        envelope["Result"] = Page(List(records, "customlesson"), seen);
        return true;
    }
    if (path.starts_with("students/") && method == "GET") {
        // Without a students record this is null, which fails the is_object test and ends in the
        // 404.
        const json& students = records.contains("students") ? records["students"] : json();
        const std::string id = path.substr(9);
        if (students.is_object() && students.contains(id))
            result(students[id]);
        else
            status = 404;
        return true;
    }
    if (path.starts_with("classes/")) {
        // "classes/7/History/h1" gives the id "7" and the tail "History/h1"; "classes/7" gives an
        // empty tail.
        std::string rest = path.substr(8);
        std::string id = rest.substr(0, rest.find('/'));
        std::string tail = rest.size() > id.size() ? rest.substr(id.size() + 1) : "";
        json& classes = records["classes"];
        if (!classes.is_object())
            classes = json::object();
        json& entry = classes[id];
        // Any request that names a class creates its entry, so the enrollment of an unknown class
        // is an empty page and not a 404.
        if (!entry.is_object())
            entry = {{"Class", json()}, {"Enrollment", json::array()}, {"History", json::array()}};
        if (tail.empty() && method == "POST") {
            entry["Class"] = body;
            result(body);
        } else if (tail == "Enrollment") {
            envelope["Result"] = Page(entry["Enrollment"], seen);
        } else if (tail == "History" && method == "GET") {
            envelope["Result"] = Page(entry["History"], seen);
        } else if (tail == "History" && method == "POST") {
            entry["History"].push_back(body);
            result(body);
        } else if (tail.starts_with("History/")) {
            std::string historyId = tail.substr(8);
            for (const auto& h : entry["History"])
                if (h.value("Id", "") == historyId)
                    result(h);
            // Handle passes the envelope in without a Result, so its absence here means that no
            // history entry had the id.
            if (!envelope.contains("Result"))
                status = 404;
        } else {
            return false;
        }
        return true;
    }
    return false;
}

} // namespace Wrenfold::Testing
