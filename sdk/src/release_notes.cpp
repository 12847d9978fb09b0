// Release notes in the contract's string array: an array of text pointers
// with its count, capacity and growth step, as the about box reads it.
#include <cstdlib>
#include <cstring>

#include "sdk/src/tool_instance.h"

bool AppendReleaseNote(ContractStringArray& notes, const char* line) {
    if (!line) line = "";
    if (notes.count == notes.capacity) {
        ContractSlot growBy = notes.growBy ? notes.growBy : 4;
        ContractSlot capacity = notes.capacity + growBy;
        auto** grown = static_cast<char**>(std::realloc(notes.elements, capacity * sizeof(char*)));
        if (!grown) return false;
        notes.elements = grown;
        notes.capacity = capacity;
        notes.growBy = growBy;
    }
    char* copy = _strdup(line);
    if (!copy) return false;
    notes.elements[notes.count++] = copy;
    return true;
}

void FreeReleaseNotes(ContractStringArray& notes) {
    for (ContractSlot i = 0; i < notes.count; ++i) std::free(notes.elements[i]);
    std::free(notes.elements);
    notes.elements = nullptr;
    notes.count = 0;
    notes.capacity = 0;
}
