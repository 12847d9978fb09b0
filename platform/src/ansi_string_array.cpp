/*
 * A growable array of AnsiString held in raw malloc'd storage. Elements are built in place with
 * placement new and ended with explicit destructor calls, so size_ counts live elements and
 * capacity_ counts allocated slots. Reserve is the only place the block grows, and it
 * move-constructs each live element into the new block. Add, InsertAt and copy assignment all go
 * through Reserve, and the destructor runs RemoveAll before freeing the block.
 */
#include "platform/ansi_string_array.h"

#include <cstdlib>
#include <new>
#include <utility>

AnsiStringArray::AnsiStringArray() : data_(nullptr), size_(0), capacity_(0), growBy_(0) {}

AnsiStringArray::AnsiStringArray(const AnsiStringArray& other) : AnsiStringArray() { *this = other; }

AnsiStringArray& AnsiStringArray::operator=(const AnsiStringArray& other) {
    if (this == &other) return *this;
    RemoveAll();
    Reserve(other.size_);
    for (intptr_t i = 0; i < other.size_; ++i) Add(other.data_[i]);
    return *this;
}

AnsiStringArray::~AnsiStringArray() {
    RemoveAll();
    std::free(data_);
}

void AnsiStringArray::Reserve(intptr_t needed) {
    if (needed <= capacity_) return;
    // The growth step is growBy_ when positive, otherwise 4 while capacity is under 4, otherwise
    // half the capacity. For example, capacity 10 grows to 15, while a request for 20 jumps
    // straight to 20.
    intptr_t step = growBy_ > 0 ? growBy_ : (capacity_ < 4 ? 4 : capacity_ / 2);
    intptr_t capacity = capacity_ + step;
    if (capacity < needed) capacity = needed;
    auto* grown = static_cast<AnsiString*>(std::malloc(static_cast<size_t>(capacity) * sizeof(AnsiString)));
    if (!grown) throw std::bad_alloc();
    for (intptr_t i = 0; i < size_; ++i) {
        new (&grown[i]) AnsiString(std::move(data_[i]));
        data_[i].~AnsiString();
    }
    std::free(data_);
    data_ = grown;
    capacity_ = capacity;
}

int AnsiStringArray::Add(const AnsiString& text) {
    // The copy must exist before Reserve moves the elements out of the old block.
    AnsiString copy(text);  // text may live in this array
    Reserve(size_ + 1);
    new (&data_[size_]) AnsiString(std::move(copy));
    return static_cast<int>(size_++);
}

int AnsiStringArray::Add(AnsiString&& text) {
    // Reserve moves the elements only when the block is full, so only then must text be taken out
    // first; otherwise it is moved straight into the free slot.
    if (size_ == capacity_) {
        AnsiString taken(std::move(text));  // text may live in this array
        Reserve(size_ + 1);
        new (&data_[size_]) AnsiString(std::move(taken));
    } else {
        new (&data_[size_]) AnsiString(std::move(text));
    }
    return static_cast<int>(size_++);
}

void AnsiStringArray::SetAt(int index, const AnsiString& text) { data_[index] = text; }

void AnsiStringArray::InsertAt(int index, const AnsiString& text) {
    if (index < 0) index = 0;
    if (index >= size_) {
        Add(text);
        return;
    }
    AnsiString copy(text);
    Reserve(size_ + 1);
    // The new last slot is default-constructed so that the shifting loop below only move-assigns
    // into live objects.
    new (&data_[size_]) AnsiString();
    for (intptr_t i = size_; i > index; --i) data_[i] = std::move(data_[i - 1]);
    data_[index] = std::move(copy);
    ++size_;
}

void AnsiStringArray::RemoveAt(int index, int count) {
    if (index < 0 || count <= 0 || index >= size_) return;
    // count is clipped to the tail: index 3 with count 10 on size 5 removes 2.
    if (index + count > size_) count = static_cast<int>(size_ - index);
    for (intptr_t i = index; i + count < size_; ++i) data_[i] = std::move(data_[i + count]);
    // The moved-from tail slots are destroyed but stay allocated for later Adds.
    for (intptr_t i = size_ - count; i < size_; ++i) data_[i].~AnsiString();
    size_ -= count;
}

void AnsiStringArray::RemoveAll() {
    for (intptr_t i = 0; i < size_; ++i) data_[i].~AnsiString();
    size_ = 0;
}
