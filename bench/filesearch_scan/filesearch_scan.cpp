// Lists one generated folder tree with CSerchFiles and with a plain recursive
// FindFirstFileExA walk in the same run, and prints both times, their ratio
// and the memory the library's list takes. The walk only counts entries, so
// the ratio is the cost of keeping the list on top of reading the folders.
//
// The tree (folders and files, 100,000 entries by default) is built once in a
// scratch folder below the working folder, read by every round and removed at
// the end. The rounds alternate which of the two reads first.
//
// Usage: filesearch_scan [entries] [rounds]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "rummage/serch_files.h"
#include "scratch_folder.h"

namespace {

constexpr int kFanOut = 10;  // folders in each folder above the deepest level

// The tree: every folder above the deepest level holds kFanOut folders, and
// the files are shared out over all folders, the root included, so that
// folders and files together make exactly the wanted number of entries.
struct TreeShape {
    int depth = 1;
    long folders = kFanOut;
    long filesPerFolder = 0;
    long extraFiles = 0;  // the first this many folders hold one file more
};

long FoldersDownTo(int depth) {
    long folders = 0, level = 1;
    for (int d = 0; d < depth; ++d) {
        level *= kFanOut;
        folders += level;
    }
    return folders;
}

TreeShape ShapeFor(long entries) {
    TreeShape shape;
    // About twenty files or more to a folder, as in an ordinary tree.
    while (FoldersDownTo(shape.depth + 1) * 20 <= entries) ++shape.depth;
    shape.folders = FoldersDownTo(shape.depth);
    long containers = shape.folders + 1;
    long files = entries - shape.folders;
    if (files < 0) files = 0;
    shape.filesPerFolder = files / containers;
    shape.extraFiles = files % containers;
    return shape;
}

class TreeBuilder {
public:
    explicit TreeBuilder(const TreeShape& shape) : shape_(shape) {}

    long Build(const std::string& folder, int depth) {
        long made = 0;
        long files = shape_.filesPerFolder + (containersFilled_++ < shape_.extraFiles ? 1 : 0);
        for (long f = 0; f < files; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "\\entry%05ld.%s", f, f % 3 == 0 ? "dll" : "txt");
            HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE) continue;
            CloseHandle(file);
            ++made;
        }
        if (depth == shape_.depth) return made;
        for (int d = 0; d < kFanOut; ++d) {
            std::string child = folder + "\\folder" + std::to_string(d);
            if (!CreateDirectoryA(child.c_str(), nullptr)) continue;
            ++made;
            made += Build(child, depth + 1);
        }
        return made;
    }

private:
    const TreeShape& shape_;
    long containersFilled_ = 0;
};

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

HANDLE FindFirst(const std::string& folder, WIN32_FIND_DATAA* entry) {
    return FindFirstFileExA((folder + "\\*.*").c_str(), FindExInfoBasic, entry, FindExSearchNameMatch, nullptr,
                            FIND_FIRST_EX_LARGE_FETCH);
}

// The plain walk: every entry of every folder, counted.
long Walk(const std::string& folder) {
    long count = 0;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirst(folder, &entry);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        if (IsDotEntry(entry.cFileName)) continue;
        ++count;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) count += Walk(folder + "\\" + entry.cFileName);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return count;
}

class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double Milliseconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_, start_;
};

// Bytes in busy blocks of every heap of the process, as the heaps report them
// (block sizes as requested, without the heaps' own headers).
unsigned long long HeapBytesInUse() {
    std::vector<HANDLE> heaps(64);
    DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (count > heaps.size()) {
        heaps.resize(count);
        count = GetProcessHeaps(count, heaps.data());
    }
    unsigned long long busy = 0;
    for (DWORD h = 0; h < count && h < heaps.size(); ++h) {
        PROCESS_HEAP_ENTRY block{};
        while (HeapWalk(heaps[h], &block))
            if (block.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += block.cbData;
    }
    return busy;
}

PROCESS_MEMORY_COUNTERS MemoryCounters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

// The scan happens in the constructor; freeing the list afterwards is timed on
// its own.
long Scan(const std::string& root, double* scanMs, double* freeMs) {
    Stopwatch scanning;
    auto* search = new CSerchFiles(root.c_str(), CSerchFiles::kDepthLimit);
    *scanMs = scanning.Milliseconds();
    long listed = static_cast<long>(search->gFc_GetNumOfDir() + search->gFc_GetNumOfFile());
    Stopwatch freeing;
    delete search;
    *freeMs = freeing.Milliseconds();
    return listed;
}

double Mib(unsigned long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct MemoryFigures {
    long entries = 0;
    unsigned long long textBytes = 0;     // entry texts with their terminating zeros
    unsigned long long slotBytes = 0;     // one array slot per entry
    unsigned long long heapGrowth = 0;    // busy heap bytes while the object lives
    unsigned long long peakWorkingSetBefore = 0, peakWorkingSetAfter = 0;
};

// One scan outside the timed rounds, measured while its object is alive.
MemoryFigures MeasureMemory(const std::string& root) {
    MemoryFigures figures;
    figures.peakWorkingSetBefore = MemoryCounters().PeakWorkingSetSize;
    unsigned long long heapBefore = HeapBytesInUse();
    {
        CSerchFiles search(root.c_str(), CSerchFiles::kDepthLimit);
        unsigned long long heapWith = HeapBytesInUse();
        figures.peakWorkingSetAfter = MemoryCounters().PeakWorkingSetSize;
        figures.heapGrowth = heapWith > heapBefore ? heapWith - heapBefore : 0;
        const AnsiStringArray* list = search.gFc_GetListFiles();
        figures.entries = list->GetSize();
        for (int i = 0; i < list->GetSize(); ++i) figures.textBytes += list->GetAt(i).Length() + 1;
        figures.slotBytes = static_cast<unsigned long long>(list->GetSize()) * sizeof(AnsiString);
    }
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
    long entries = argc > 1 ? std::atol(argv[1]) : 100000;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
    if (entries < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: filesearch_scan [entries] [rounds]\n");
        return 2;
    }

    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    std::string root = std::string(current) + "\\filesearch_scan_tree_" + std::to_string(GetCurrentProcessId());
    RemoveTree(root);
    if (!CreateDirectoryA(root.c_str(), nullptr)) {
        std::fprintf(stderr, "cannot create %s\n", root.c_str());
        return 2;
    }

    TreeShape shape = ShapeFor(entries);
    Stopwatch building;
    long built = TreeBuilder(shape).Build(root, 0);
    double buildMs = building.Milliseconds();
    std::printf("tree: %ld entries (%ld folders, %ld files; %d levels of %d folders), built in %.1f s\n", built,
                shape.folders, built - shape.folders, shape.depth, kFanOut, buildMs / 1000);
    std::fflush(stdout);

    long walked = Walk(root);  // warms the directory cache for both
    MemoryFigures memory = MeasureMemory(root);

    std::vector<double> walkMs, scanMs, freeMs;
    long listed = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            bool walkTurn = (turn == 0) == (round % 2 == 0);
            if (walkTurn) {
                Stopwatch watch;
                walked = Walk(root);
                walkMs.push_back(watch.Milliseconds());
            } else {
                double scan = 0, free = 0;
                listed = Scan(root, &scan, &free);
                scanMs.push_back(scan);
                freeMs.push_back(free);
            }
        }
    }

    Stopwatch removing;
    RemoveTree(root);
    double removeMs = removing.Milliseconds();

    std::printf("rounds: %d, alternating which read goes first (tree removed in %.1f s)\n", rounds,
                removeMs / 1000);
    std::printf("plain FindFirstFileExA walk:    median %.1f ms, best %.1f ms, %ld entries\n", Median(walkMs),
                Best(walkMs), walked);
    std::printf("CSerchFiles scan (constructor): median %.1f ms, best %.1f ms, %ld entries listed\n", Median(scanMs),
                Best(scanMs), listed);
    std::printf("freeing the CSerchFiles object: median %.1f ms (not in the scan time)\n", Median(freeMs));
    std::printf("ratio CSerchFiles/walk: median %.3f, best %.3f\n", Median(scanMs) / Median(walkMs),
                Best(scanMs) / Best(walkMs));
    std::printf("list memory for %ld entries: texts %.2f MiB + slots %.2f MiB = %.2f MiB; "
                "heap in use while the object lives: +%.2f MiB\n",
                memory.entries, Mib(memory.textBytes), Mib(memory.slotBytes),
                Mib(memory.textBytes + memory.slotBytes), Mib(memory.heapGrowth));
    std::printf("process peak working set (whole process): %.1f MiB before that scan, %.1f MiB after\n",
                Mib(memory.peakWorkingSetBefore), Mib(memory.peakWorkingSetAfter));
    return listed == built && walked == built && memory.entries == built ? 0 : 1;
}
