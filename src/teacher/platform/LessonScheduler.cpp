/*
 * Spreads the lessons of a course over a class's teaching days, one lesson per day, and answers
 * questions about that plan. BuildSchedule comes first: it flattens the course into
 * _allPossibleLessons, fills AvailableDays and pairs the lessons after the last one done with the
 * days from today on. The queries read those members without rebuilding them. History, terms and
 * clock come through the replaceable functions in _sources and are read again when a query needs
 * them, so answers can move between two builds. Plain turns service times into local wall-clock
 * time, so that days and terms compare on one scale.
 */
#include "teacher/platform/LessonScheduler.h"

#include "teacher/platform/TeacherPlatform.h"

#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"

#include "framework/flow/Coroutine.h"

#include "engine/core/Clock.h"
#include "engine/core/TrimBlanks.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Client::Teacher::Platform {

using namespace std::chrono;
using ClassroomModels::DayOfWeek;
using ClassroomModels::HistoricalLesson;
using ClassroomModels::SchoolTerms;

namespace {

// The offset that applies at the given moment, not now: where clocks change, a summer date gets
// the summer offset even when asked in winter.
int LocalOffsetSeconds(system_clock::time_point at) {
    const std::time_t t = system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return int(local.tm_gmtoff);
}

// Sunday is 0 and Saturday 6; DayOfWeek values are cast from this number, so they have to follow
// the same order.
int Weekday(PlainTime time) { return int(weekday(floor<days>(time)).c_encoding()); }

bool Matches(const ClassroomLesson& lesson, const HistoricalLesson& entry) {
    return entry.LessonId && *entry.LessonId == lesson.Guid;
}

/// Sorts keeping the order of equal entries, as std::stable_sort would.
template <class T, class Less>
void SortKeepingOrder(std::vector<T>& items, Less less) {
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort runs on positions, and the position breaks ties, so no two elements compare equal
    // and std::sort cannot swap equal items. Keys 3, 1, 3 give the order 1, 0, 2.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (less(items[a], items[b]))
            return true;
        if (less(items[b], items[a]))
            return false;
        return a < b;
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(items[i]);
    items = std::move(sorted);
}

Tech::Fernwick::ClassroomService* Service() { return Tech::Fernwick::Fernwick::ClassroomService(); }

// The store is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the caller has returned.
Tech::Flow::Routine PostCourse(Engine::Ref<Tech::Fernwick::IClassStore> store, Engine::Guid course) {
    co_yield store->UpdateCourse(course);
}

// The service is looked up inside the functions that need it, at each call, so a service or class
// that appears later is picked up.
LessonScheduler::Sources ServiceSources() {
    LessonScheduler::Sources sources;
    sources.Terms = []() -> std::optional<std::vector<SchoolTerms>> {
        auto* service = Service();
        if (!service || !service->School || !service->School->School())
            return std::nullopt;
        return service->School->School()->Terms;
    };
    sources.History = []() -> std::vector<HistoricalLesson> {
        auto* service = Service();
        if (!service || !service->SelectedClass)
            return {};
        return service->SelectedClass->RecentHistory();
    };
    sources.StartingLessons = []() -> std::optional<std::string> {
        auto* service = Service();
        if (!service || !service->ProductFlags)
            return std::nullopt;
        return service->ProductFlags->GetValue("StartingLessons");
    };
    sources.Now = [] { return LessonScheduler::LocalNow(); };
    sources.Choice = [] {
        auto* platform = TeacherPlatform::Instance();
        return platform ? platform->CurriculumChoice : CurriculumChoice::Undefined;
    };
    sources.UpdateCourse = [](const Engine::Ref<CurriculumCourse>& course) {
        auto* service = Service();
        if (!service || !service->SelectedClass || !course)
            return;
        // The store records the course at once; the post answers in later frames.
        Engine::Ref<Tech::Fernwick::IClassStore> store = service->SelectedClass;
        // The routine holds copies: the class selected now still gets the post if another is
        // selected before it runs.
        Engine::New<Tech::Flow::Coroutine>(
            [store, id = course->ID.ToGuid()] { return PostCourse(store, id); }, "", true);
    };
    return sources;
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool ScheduledLesson::IsComplete(const std::vector<HistoricalLesson>& history) const {
    // An entry for the same lesson that is not marked Scheduled does not complete it.
    return Lesson && std::any_of(history.begin(), history.end(), [&](const HistoricalLesson& entry) {
               return entry.Scheduled && Matches(*Lesson, entry);
           });
}

// Falls back in steps: the parent's display name, then the part of the full name before its first
// hyphen, then the whole full name. "Level 3 - Lesson 4" gives "Level 3".
std::string ScheduledLesson::LevelName() const {
    if (!Lesson)
        return {};
    if (auto* parent = Lesson->Parent(); parent && !parent->GetDisplayName().empty())
        return parent->GetDisplayName();
    const std::string& full = Lesson->FullDisplayName;
    if (full.find_first_not_of(" \t\r\n") == std::string::npos)
        return {};
    const size_t hyphen = full.find('-');
    if (hyphen == std::string::npos)
        return full;
    return std::string(Engine::TrimBlanks(std::string_view(full).substr(0, hyphen)));
}

std::string ScheduledLesson::ToFormattedString() const {
    const auto day = year_month_day(floor<days>(LessonDate));
    const hh_mm_ss clock(LessonDate - floor<days>(LessonDate));
    char date[32];
    std::snprintf(date, sizeof date, "%02u/%02u/%04d %02d:%02d:%02d", unsigned(day.day()),
                  unsigned(day.month()), int(day.year()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return "Lesson Title: " + (Lesson ? Lesson->DisplayName : std::string()) +
           " - Lesson Guid:" + (Lesson ? Lesson->Guid.ToString() : std::string()) + " Lesson Date:" + date;
}

// ---------------------------------------------------------------------------------------------

LessonScheduler::LessonScheduler() : LessonScheduler(ServiceSources()) {}

// Every source is filled in here because calling an empty std::function throws, and the other
// methods call them untested.
LessonScheduler::LessonScheduler(Sources sources) : _sources(std::move(sources)) {
    // A source a test leaves out answers as the service would with nothing in it.
    if (!_sources.Terms)
        _sources.Terms = [] { return std::optional<std::vector<SchoolTerms>>(); };
    if (!_sources.History)
        _sources.History = [] { return std::vector<HistoricalLesson>(); };
    if (!_sources.StartingLessons)
        _sources.StartingLessons = [] { return std::optional<std::string>(); };
    if (!_sources.Now)
        _sources.Now = [] { return LocalNow(); };
    if (!_sources.Choice)
        _sources.Choice = [] { return CurriculumChoice::Undefined; };
    if (!_sources.UpdateCourse)
        _sources.UpdateCourse = [](const Engine::Ref<CurriculumCourse>&) {};
}

PlainTime LessonScheduler::Plain(const ClassroomModels::DateTime& time) {
    // The time's own offset wins over the machine's. The shift can change the day: 23:30 UTC with
    // an offset of 60 minutes becomes 00:30 of the next day.
    const int offset = time.OffsetMinutes ? *time.OffsetMinutes * 60 : LocalOffsetSeconds(time.Utc);
    return floor<seconds>(time.Utc) + seconds(offset);
}

PlainTime LessonScheduler::LocalNow() {
    const auto now = Engine::Clock::UtcNow();
    return floor<seconds>(now) + seconds(LocalOffsetSeconds(now));
}

PlainTime LessonScheduler::Today(PlainTime now) { return floor<days>(now); }

void LessonScheduler::BuildSchedule(const ClassroomModels::Class& cl) { BuildSchedule(cl, nullptr); }

void LessonScheduler::BuildSchedule(const ClassroomModels::Class& cl,
                                    Engine::Ref<CurriculumCourse> selectedCourse) {
    ScheduledCourse =
        selectedCourse ? selectedCourse : UserCourseData::GetDefaultCourse(&cl, _sources.Choice());
    ScheduledLessons.clear();
    // Read once, so the term test and the cut at today use the same moment.
    const PlainTime now = _sources.Now();
    // The class record keeps its own days: the defaults go into this copy only.
    AvailableDays = GetDaysAvailable(cl.ClassDays, _sources.Terms(), now);
    // Needed before GetIndexOfHighestLesson, whose result is a position in this list.
    _allPossibleLessons = GetAllLessonLevelPackages(ScheduledCourse.Get());
    std::vector<PlainTime> future;
    const PlainTime today = Today(now);
    // AvailableDays keeps its past days for the counts over a term; only this list is cut.
    // Comparing with midnight keeps today in, whatever the hour.
    std::copy_if(AvailableDays.begin(), AvailableDays.end(), std::back_inserter(future),
                 [&](PlainTime day) { return day >= today; });
    const int highest = GetIndexOfHighestLesson();
    // With highest 2, the first day gets lesson 3 and the second lesson 4, counted from 0; with
    // highest -1 the plan starts at lesson 0. Days left over stay free, and lessons left over get
    // no date.
    for (size_t k = 0; k < future.size(); ++k) {
        const size_t at = size_t(highest + 1) + k;
        if (at >= _allPossibleLessons.size())
            break;
        const auto& package = _allPossibleLessons[at];
        ScheduledLessons.emplace_back(package.Lesson, future[k], package.Level);
    }
}

void LessonScheduler::SetSelectedCourse(const Engine::Ref<CurriculumCourse>& course,
                                        const ClassroomModels::Class& classData, bool buildSchedule) {
    // Passed on even when no build follows; in that case ScheduledCourse and the plan stay as they
    // were.
    _sources.UpdateCourse(course);
    if (buildSchedule)
        BuildSchedule(classData, course);
}

// Lists the teaching days in date order: over the full range of the terms while one of them is
// running, otherwise over 365 days from now.
std::vector<PlainTime> LessonScheduler::GetDaysAvailable(std::vector<DayOfWeek> daysAvailable,
                                                         const std::optional<std::vector<SchoolTerms>>& terms,
                                                         PlainTime now) {
    if (daysAvailable.empty())
        daysAvailable.assign(DefaultDaysOfWeek.begin(), DefaultDaysOfWeek.end());
    auto teaches = [&](PlainTime day) {
        return std::find(daysAvailable.begin(), daysAvailable.end(), DayOfWeek(Weekday(day))) !=
               daysAvailable.end();
    };
    std::vector<PlainTime> result;
    // A term counts as running only strictly between its start and end. An empty list gives false,
    // so terms->front() below has an element to read.
    const bool running = terms && std::any_of(terms->begin(), terms->end(), [&](const SchoolTerms& term) {
                             return Plain(term.Start) < now && Plain(term.End) > now;
                         });
    if (running) {
        // The range runs from the earliest start to the latest end, whatever the order of the
        // list, so past and later terms are covered too. Gaps between terms are dropped by inTerm
        // below.
        PlainTime first = Plain(terms->front().Start), last = Plain(terms->front().End);
        for (const auto& term : *terms) {
            first = std::min(first, Plain(term.Start));
            last = std::max(last, Plain(term.End));
        }
        const auto span = duration_cast<days>(last - first).count();
        if (span < 0)
            return {};
        // Both ends are included: a span of 4 tests 5 days. Each day carries the time of day of
        // the earliest start.
        for (int64_t i = 0; i <= span; ++i) {
            const PlainTime day = first + days(i);
            const bool inTerm = std::any_of(terms->begin(), terms->end(), [&](const SchoolTerms& term) {
                return Plain(term.Start) <= day && day <= Plain(term.End);
            });
            if (teaches(day) && inTerm)
                result.push_back(day);
        }
        return result;
    }
    // Also reached between two terms. The days carry the present time of day, and term dates play
    // no part.
    for (int i = 0; i < 365; ++i)
        if (const PlainTime day = now + days(i); teaches(day))
            result.push_back(day);
    return result;
}

std::vector<LessonScheduler::LessonLevelPackage>
LessonScheduler::GetAllLessonLevelPackages(const CurriculumCourse* course) {
    std::vector<LessonLevelPackage> packages;
    if (!course)
        return packages;
    // A level's own lessons come before those of its sub-levels.
    std::function<void(const Engine::Ref<Teacher::Level>&)> visit =
        [&](const Engine::Ref<Teacher::Level>& level) {
            if (!level)
                return;
            // The position in this flat list is what the index methods work with. An absent lesson
            // still takes a place, so readers test Lesson first.
            for (const auto& lesson : level->Lessons)
                packages.emplace_back(lesson, level);
            for (const auto& sub : level->CurriculumSubLevels)
                visit(sub);
        };
    for (const auto& level : course->Levels)
        visit(level);
    return packages;
}

bool LessonScheduler::LessonPackageMatchesHistoricalLesson(const LessonLevelPackage& package,
                                                           const HistoricalLesson& lesson) {
    return package.Lesson && Matches(*package.Lesson, lesson);
}

bool LessonScheduler::LessonPackagesContainHistoricalLesson(const std::vector<LessonLevelPackage>& packages,
                                                            const HistoricalLesson& lesson) {
    return std::any_of(packages.begin(), packages.end(), [&](const LessonLevelPackage& package) {
        return LessonPackageMatchesHistoricalLesson(package, lesson);
    });
}

// Takes the first id of a comma-separated list that occurs in this course. The result is the
// position before it, as if the lesson before had just been done: found at 4 it gives 3, and the
// plan can begin at 4. Found at 0 gives -1, the same as no match.
int LessonScheduler::GetIndexOfStartingLesson() const {
    const auto value = _sources.StartingLessons();
    if (!value || value->empty())
        return -1;
    size_t start = 0;
    while (true) {
        const size_t comma = value->find(',', start);
        const std::string id =
            value->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        for (size_t p = 0; p < _allPossibleLessons.size(); ++p)
            if (_allPossibleLessons[p].Lesson && _allPossibleLessons[p].Lesson->GetId() == id)
                return int(p) - 1;
        if (comma == std::string::npos)
            return -1;
        start = comma + 1;
    }
}

std::optional<HistoricalLesson> LessonScheduler::GetLastScheduled() const {
    auto history = _sources.History();
    // Newest first; entries without a start time go behind those with one.
    SortKeepingOrder(history, [](const HistoricalLesson& a, const HistoricalLesson& b) {
        if (a.StartedAt.has_value() != b.StartedAt.has_value())
            return a.StartedAt.has_value();
        return a.StartedAt && Plain(*a.StartedAt) > Plain(*b.StartedAt);
    });
    // Entries for lessons outside this course are passed over, so after a change of course its own
    // last lesson is found.
    for (const auto& entry : history)
        if (entry.Scheduled && LessonPackagesContainHistoricalLesson(_allPossibleLessons, entry))
            return entry;
    return std::nullopt;
}

// The position up to which the course counts as done, or -1. Lessons before the most recent
// scheduled one count as done whether or not the history holds them. The starting lesson acts as a
// floor: start 3 with the last lesson at 6 gives 6, with the last at 1 gives 3.
int LessonScheduler::GetIndexOfHighestLesson() const {
    const int start = GetIndexOfStartingLesson();
    const auto last = GetLastScheduled();
    if (!last)
        return start;
    int done = -1;
    for (size_t p = 0; p < _allPossibleLessons.size(); ++p)
        if (LessonPackageMatchesHistoricalLesson(_allPossibleLessons[p], *last)) {
            done = int(p);
            break;
        }
    return std::max(start, done);
}

std::vector<ScheduledLesson> LessonScheduler::GetOrderedSchedule() const {
    const auto history = _sources.History();
    // Everything up to the last completed lesson is dropped, incomplete ones among them: with only
    // the second of four complete, from is 2 and the last two remain. When the final one is
    // complete, nothing does.
    size_t from = 0;
    for (size_t i = 0; i < ScheduledLessons.size(); ++i)
        if (ScheduledLessons[i].IsComplete(history))
            from = i + 1;
    std::vector<ScheduledLesson> rest(ScheduledLessons.begin() + std::ptrdiff_t(from),
                                      ScheduledLessons.end());
    SortKeepingOrder(
        rest, [](const ScheduledLesson& a, const ScheduledLesson& b) { return a.LessonDate < b.LessonDate; });
    return rest;
}

std::optional<ScheduledLesson> LessonScheduler::NextLesson() const {
    auto ordered = GetOrderedSchedule();
    if (ordered.empty())
        return std::nullopt;
    return ordered.front();
}

bool LessonScheduler::IsScheduledSoon(const ClassroomLesson& lesson) const {
    const auto ordered = GetOrderedSchedule();
    const std::string id = lesson.Guid.ToString();
    for (size_t i = 0; i < ordered.size() && i < SoonCount; ++i)
        if (ordered[i].Lesson && ordered[i].Lesson->GetId() == id)
            return true;
    return false;
}

// Both ends are included, and completed lessons stay in.
std::vector<ScheduledLesson> LessonScheduler::GetAllBetweenDates(PlainTime start, PlainTime end) const {
    std::vector<ScheduledLesson> between;
    for (const auto& lesson : ScheduledLessons)
        if (start <= lesson.LessonDate && lesson.LessonDate <= end)
            between.push_back(lesson);
    return between;
}

std::vector<ScheduledLesson> LessonScheduler::GetLessonsForThisWeek() const {
    const PlainTime today = Today(_sources.Now());
    // Goes back to Sunday: on a Wednesday, weekday 3, the start lies three days earlier.
    const PlainTime start = today - days(Weekday(today));
    return GetAllBetweenDates(start, start + days(7));
}

SchoolTerms LessonScheduler::GetCurrentTerm() const {
    const PlainTime now = _sources.Now();
    // When terms overlap, the first in the list that holds the present moment wins.
    if (const auto terms = _sources.Terms())
        for (const auto& term : *terms)
            if (Plain(term.Start) <= now && now <= Plain(term.End))
                return term;
    // Made up, kept nowhere: a year either side of today, written as plain local times.
    const PlainTime today = Today(now);
    SchoolTerms year;
    year.Name = "This Year";
    // The zero offset makes Plain return these times unchanged; without it the local offset would
    // be added to times that are already local.
    year.Start = ClassroomModels::DateTime{system_clock::time_point(today - days(365)), 0};
    year.End = ClassroomModels::DateTime{system_clock::time_point(today + days(365)), 0};
    return year;
}

int LessonScheduler::AvailableDaysCountInCurrentTerm() const {
    const auto term = GetCurrentTerm();
    const PlainTime start = Plain(term.Start), end = Plain(term.End);
    return int(std::count_if(AvailableDays.begin(), AvailableDays.end(),
                             [&](PlainTime day) { return start <= day && day <= end; }));
}

int LessonScheduler::TotalLessonsInTerms() const {
    // One lesson takes one day, so the scarcer of the two sets the total.
    return std::min(AvailableDaysCountInCurrentTerm(), int(_allPossibleLessons.size()));
}

int LessonScheduler::RemainingLessons() const {
    // With 20 lessons and the highest at 4, 15 are left; with -1 all 20 are. The number of
    // available days caps the result.
    return std::min(AvailableDaysCountInCurrentTerm(),
                    int(_allPossibleLessons.size()) - GetIndexOfHighestLesson() - 1);
}

int LessonScheduler::GetLessonCompleteForTerm() const {
    const auto term = GetCurrentTerm();
    const PlainTime start = Plain(term.Start), end = Plain(term.End);
    int count = 0;
    // Counts entries, not distinct lessons: a lesson recorded twice in the term adds 2.
    for (const auto& entry : _sources.History()) {
        if (!entry.Scheduled || !entry.StartedAt ||
            !LessonPackagesContainHistoricalLesson(_allPossibleLessons, entry))
            continue;
        // A lesson on the term's first day, or on its last when the term ends at midnight, counts.
        const PlainTime day = Today(Plain(*entry.StartedAt));
        if (start <= day && day <= end)
            ++count;
    }
    return count;
}

int LessonScheduler::GetIncompleteCount(const std::vector<ScheduledLesson>& lessons) const {
    // Fetched once for the whole list rather than for each lesson.
    const auto history = _sources.History();
    return int(std::count_if(lessons.begin(), lessons.end(),
                             [&](const ScheduledLesson& lesson) { return !lesson.IsComplete(history); }));
}

} // namespace Client::Teacher::Platform
