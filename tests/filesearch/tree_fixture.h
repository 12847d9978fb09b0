#pragma once
// Folder trees for the file search tests, and readable forms of a listing.
#include <initializer_list>
#include <string>
#include <vector>

#include "rummage/serch_files.h"

// Creates each path below root: a path ending with "\" is a folder, any other
// a file holding a few bytes. Parents must come before their contents.
void MakeTree(const std::string& root, std::initializer_list<const char*> paths);

// Names in the order the system's directory enumeration returns them,
// without "." and "..".
std::vector<std::string> NamesInEnumerationOrder(const std::string& folder);

std::vector<std::string> EntriesOf(const CSerchFiles& search);

// Entries as one line each, tabs shown as "\t", for failure messages.
std::string Show(const std::vector<std::string>& entries);

// Position of the entry in the list; a test failure and -1 when absent.
int IndexOf(const CSerchFiles& search, const std::string& entry);
