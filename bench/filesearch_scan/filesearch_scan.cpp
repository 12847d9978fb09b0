// Lists a generated folder tree with CSerchFiles and with a bare recursive
// directory walk, and prints the ratio of the two times. The walk only counts
// entries, so the ratio is the cost of keeping the list on top of reading the
// folders. Usage: filesearch_scan [folders-per-level] [files-per-folder] [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rummage/serch_files.h"

namespace {

void Fill(const std::string& folder, int depth, int fanOut, int files) {
    for (int f = 0; f < files; ++f) {
        std::string path = folder + "\\file" + std::to_string(f) + (f % 2 ? ".dll" : ".txt");
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    if (depth == 0) return;
    for (int d = 0; d < fanOut; ++d) {
        std::string child = folder + "\\dir" + std::to_string(d);
        CreateDirectoryA(child.c_str(), nullptr);
        Fill(child, depth - 1, fanOut, files);
    }
}

void Remove(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = folder + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                Remove(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

unsigned long Walk(const std::string& folder) {
    unsigned long count = 0;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        if (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0) continue;
        ++count;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) count += Walk(folder + "\\" + entry.cFileName);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return count;
}

double Seconds(LARGE_INTEGER start, LARGE_INTEGER end, LARGE_INTEGER frequency) {
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    int fanOut = argc > 1 ? std::atoi(argv[1]) : 6;
    int files = argc > 2 ? std::atoi(argv[2]) : 20;
    int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    const int depth = 3;

    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    std::string root = std::string(current) + "\\filesearch_scan_tree";
    Remove(root);
    CreateDirectoryA(root.c_str(), nullptr);
    Fill(root, depth, fanOut, files);

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    unsigned long walked = Walk(root);  // warms the directory cache for both

    double walkTime = 0, scanTime = 0, filteredTime = 0;
    unsigned long listed = 0, kept = 0;
    for (int round = 0; round < rounds; ++round) {
        QueryPerformanceCounter(&start);
        walked = Walk(root);
        QueryPerformanceCounter(&end);
        walkTime += Seconds(start, end, frequency);

        QueryPerformanceCounter(&start);
        {
            CSerchFiles search(root.c_str(), depth);
            listed = search.gFc_GetNumOfDir() + search.gFc_GetNumOfFile();
        }
        QueryPerformanceCounter(&end);
        scanTime += Seconds(start, end, frequency);

        QueryPerformanceCounter(&start);
        {
            CSerchFiles search(root.c_str(), "dll", depth);
            kept = search.gFc_GetNumOfFile();
        }
        QueryPerformanceCounter(&end);
        filteredTime += Seconds(start, end, frequency);
    }
    Remove(root);

    std::printf("tree: %lu entries (%d folders per level, %d files per folder, depth %d), %d rounds\n", walked,
                fanOut, files, depth, rounds);
    std::printf("bare walk:        %.1f ms per round\n", 1000 * walkTime / rounds);
    std::printf("CSerchFiles all:  %.1f ms per round, %lu entries listed\n", 1000 * scanTime / rounds, listed);
    std::printf("CSerchFiles dll:  %.1f ms per round, %lu files kept\n", 1000 * filteredTime / rounds, kept);
    std::printf("ratio all/walk: %.2f, dll/walk: %.2f\n", scanTime / walkTime, filteredTime / walkTime);
    return listed == walked ? 0 : 1;
}
