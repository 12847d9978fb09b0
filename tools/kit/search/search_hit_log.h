#pragma once
// What each hit of a tool's last search stands for, so that a double-click
// on a hit in the search window (TM_SHOWSEARCHHIT with the hit's index) can
// show that item. Searches run on the search's worker thread and the hit is
// shown on the tool thread: the log is guarded, and a search that started
// later replaces the hits of one still sending.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/tool_contract.h"

// The tool's own names for an item: its key (a UID, a memo's file name) and
// a detail of the tool's choosing (where in the item the match lies).
struct SearchHitTarget {
    std::string item;
    size_t detail = 0;
};

class SearchHitLog {
public:
    // A new search: forgets the hits of the last one. Returns its number.
    unsigned Begin();
    // Records hit number Count() of search `search` (ignored when a later
    // search began meanwhile).
    void Add(unsigned search, SearchHitTarget target);
    // The item of hit `index` of the last search; false when there is none.
    bool Find(size_t index, SearchHitTarget* target) const;

private:
    mutable std::mutex lock_;
    unsigned search_ = 0;
    std::vector<SearchHitTarget> hits_;
};

// One search run as the kit hands it to a tool: the normalised key, the
// stop flag and the sending of hits, each recorded in the log.
class SearchRun {
public:
    SearchRun(const SearchJobRecord& job, std::string_view ansiKey, SearchHitLog& log);

    // What the user searched for, as the search window passed it (trimmed).
    const std::string& AnsiKey() const { return ansiKey_; }
    uint16_t Target() const { return job_.target; }
    // True once the user stopped the search: return then.
    bool Stopped() const;
    // Sends one hit (code page 932; cut at 255 bytes, never inside a
    // character) and records its target. False when the search was stopped
    // (nothing sent): return then.
    bool Send(std::string_view ansiText, SearchHitTarget target);
    size_t Sent() const { return sent_; }

private:
    const SearchJobRecord& job_;
    std::string ansiKey_;
    SearchHitLog& log_;
    unsigned search_;
    size_t sent_ = 0;
};
