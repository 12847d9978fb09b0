#pragma once
// A growable array of AnsiString. Its layout is fixed because plug-ins and the
// program read it in place: a table pointer, the element pointer, the element
// count, the capacity and the growth step, each one pointer-sized slot (20
// bytes in the 32-bit build; numbers sit in the low half of 8-byte slots in the
// 64-bit build).
#include <cstdint>
#include "platform/ansi_string.h"

class AnsiStringArray {
public:
    AnsiStringArray();
    AnsiStringArray(const AnsiStringArray& other);
    AnsiStringArray& operator=(const AnsiStringArray& other);
    virtual ~AnsiStringArray();

    int GetSize() const { return static_cast<int>(size_); }
    bool IsEmpty() const { return size_ == 0; }
    const AnsiString& GetAt(int index) const { return data_[index]; }
    AnsiString& ElementAt(int index) { return data_[index]; }
    const AnsiString& operator[](int index) const { return data_[index]; }
    AnsiString& operator[](int index) { return data_[index]; }
    const AnsiString* GetData() const { return data_; }

    int Add(const AnsiString& text);
    int Add(AnsiString&& text);
    void SetAt(int index, const AnsiString& text);
    void InsertAt(int index, const AnsiString& text);
    void RemoveAt(int index, int count = 1);
    void RemoveAll();
    void SetGrowBy(int growBy) { growBy_ = growBy; }

private:
    void Reserve(intptr_t needed);

    AnsiString* data_;
    intptr_t size_;
    intptr_t capacity_;
    intptr_t growBy_;
};

static_assert(sizeof(AnsiStringArray) == 5 * sizeof(void*), "table, data, count, capacity, growth");
