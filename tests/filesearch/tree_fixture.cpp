/*
 * Builds folder trees through the Win32 API and turns a CSerchFiles listing into std::string
 * values for comparisons and failure messages. IndexOf reads the listing through EntriesOf and
 * records a non-fatal test failure when an entry is absent.
 */
#include "tree_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "scratch_folder.h"

void MakeTree(const std::string& root, std::initializer_list<const char*> paths) {
    for (const char* relative : paths) {
        std::string path = root + "\\" + relative;
        // A trailing separator marks a folder and is removed before CreateDirectoryA; the results
        // of both calls go unchecked.
        if (path.back() == '\\') {
            path.pop_back();
            CreateDirectoryA(path.c_str(), nullptr);
        } else {
            // Every file holds the four bytes "data", which is the size 4 the tests expect.
            WriteFileBytes(path, "data");
        }
    }
}

std::vector<std::string> NamesInEnumerationOrder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    // "*.*" matches every name, with or without a dot; a folder that cannot be read gives an empty
    // list.
    HANDLE find = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = entry.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return names;
}

std::vector<std::string> EntriesOf(const CSerchFiles& search) {
    const AnsiStringArray* list = search.gFc_GetListFiles();
    std::vector<std::string> entries;
    // Each AnsiString is copied out through c_str.
    for (int i = 0; i < list->GetSize(); ++i) entries.push_back(list->GetAt(i).c_str());
    return entries;
}

std::string Show(const std::vector<std::string>& entries) {
    std::string shown;
    for (const std::string& entry : entries) {
        for (char c : entry) shown += c == '\t' ? std::string("\\t") : std::string(1, c);
        shown += '\n';
    }
    return shown;
}

int IndexOf(const CSerchFiles& search, const std::string& entry) {
    std::vector<std::string> entries = EntriesOf(search);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == entry) return static_cast<int>(i);
    // ADD_FAILURE lets the test go on, and -1 then lies outside any list.
    ADD_FAILURE() << "no entry \"" << entry << "\" in\n" << Show(entries);
    return -1;
}
