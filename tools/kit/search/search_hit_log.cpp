/*
 * Records the target of each hit of a tool's search under a mutex, numbered by search; SearchRun
 * logs each hit before sending it, so a hit index can be mapped back to its item.
 */
#include "kit/search/search_hit_log.h"

#include "almanook_sdk/search.h"

unsigned SearchHitLog::Begin() {
    std::lock_guard<std::mutex> guard(lock_);
    hits_.clear();
    return ++search_;
}

void SearchHitLog::Add(unsigned search, SearchHitTarget target) {
    std::lock_guard<std::mutex> guard(lock_);
    // Hits of a search that a later Begin replaced are dropped.
    if (search == search_) hits_.push_back(std::move(target));
}

bool SearchHitLog::Find(size_t index, SearchHitTarget* target) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (index >= hits_.size()) return false;
    *target = hits_[index];
    return true;
}

// Constructing a run begins a new search in the log, clearing the previous hits.
SearchRun::SearchRun(const SearchJobRecord& job, std::string_view ansiKey, SearchHitLog& log)
    : job_(job), ansiKey_(ansiKey), log_(log), search_(log.Begin()) {}

bool SearchRun::Stopped() const { return SearchStopRequested(job_); }

bool SearchRun::Send(std::string_view ansiText, SearchHitTarget target) {
    // Recorded first: the search window may list the hit, and the user
    // double-click it, before SendSearchHit returns.
    if (Stopped()) return false;
    log_.Add(search_, std::move(target));
    if (!SendSearchHit(job_, ansiText)) return false;
    ++sent_;
    return true;
}
