/*
 * Tests AnsiString copying, appending, moving, formatting, slicing and byte search, and
 * AnsiStringArray order-keeping edits, copies and raw memory layout. Search must skip the trail
 * byte of a double-byte character. The layout test reads the array's object bytes directly, so the
 * field order it checks must not change.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "platform/ansi_string.h"
#include "platform/ansi_string_array.h"

TEST(AnsiString, CopiesJoinsAndCompares) {
    AnsiString a("abc");
    AnsiString b = a;
    b += "def";
    EXPECT_STREQ(a.c_str(), "abc");
    EXPECT_STREQ(b.c_str(), "abcdef");
    EXPECT_EQ(b.Length(), 6u);
    // Appending a string to itself must give the doubled text, so the append cannot read its
    // source after it has changed it.
    b += b;
    EXPECT_STREQ(b.c_str(), "abcdefabcdef");
    EXPECT_TRUE(AnsiString() == "");
    EXPECT_TRUE(AnsiString(nullptr).IsEmpty());
    EXPECT_STREQ((AnsiString("x") + "y" + AnsiString("z")).c_str(), "xyz");
    AnsiString moved(std::move(a));
    EXPECT_STREQ(moved.c_str(), "abc");
    // A moved-from string still yields an empty C string, not a null pointer.
    EXPECT_STREQ(a.c_str(), "");
}

TEST(AnsiString, FormatsAndCuts) {
    AnsiString s;
    // "C:\\data" is 7 bytes, so Left(7) returns it and the backslash at index 7 is followed by
    // "holiday" at 8 to 14. Out-of-range Mid and Left clamp instead of failing.
    s.Format("%s\\holiday\\holiday_%d.dat", "C:\\data", 2011);
    EXPECT_STREQ(s.c_str(), "C:\\data\\holiday\\holiday_2011.dat");
    EXPECT_STREQ(s.Left(7).c_str(), "C:\\data");
    EXPECT_STREQ(s.Mid(8, 7).c_str(), "holiday");
    EXPECT_STREQ(s.Mid(100).c_str(), "");
    EXPECT_STREQ(s.Left(1000).c_str(), s.c_str());
}

// "ソ" is 0x83 0x5C in Shift-JIS: its second byte is a backslash that must not
// count as a path separator.
TEST(AnsiString, FindTreatsDoubleByteCharactersWhole) {
    // Bytes are C, :, backslash, a, backslash at 4, then 0x83 at 5 and 0x5C at 6. ReverseFind
    // therefore returns 4, not 6.
    const char text[] = "C:\\a\\\x83\x5C";
    AnsiString s(text);
    EXPECT_EQ(s.ReverseFind('\\'), 4);
    EXPECT_EQ(s.Find('\\', 3), 4);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find('\\', 100), -1);
}

TEST(AnsiStringArray, AddInsertRemoveKeepOrder) {
    AnsiStringArray list;
    for (const char* word : {"b", "d"}) list.Add(word);
    list.InsertAt(0, "a");
    list.InsertAt(2, "c");
    // An index past the end appends, so "e" lands at 4.
    list.InsertAt(99, "e");
    ASSERT_EQ(list.GetSize(), 5);
    const char* expected[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(list[i].c_str(), expected[i]) << i;
    // Removes two elements from index 1 ("b", "c"), leaving a, d, e.
    list.RemoveAt(1, 2);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_STREQ(list[1].c_str(), "d");
    // Add must still copy the value correctly when its argument lives in the buffer it may grow.
    list.Add(list[0]);  // an element of the array itself
    EXPECT_STREQ(list[3].c_str(), "a");
    AnsiStringArray copy = list;
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(copy.GetSize(), 4);
}

// Plug-ins read the element pointer and the count in place, one slot after
// the table pointer and two slots after it.
TEST(AnsiStringArray, LayoutIsReadableInPlace) {
    AnsiStringArray list;
    for (int i = 0; i < 100; ++i) list.Add("line");
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&list);
    const AnsiString* elements;
    std::memcpy(&elements, raw + sizeof(void*), sizeof elements);
    int32_t count;
    std::memcpy(&count, raw + 2 * sizeof(void*), sizeof count);
    EXPECT_EQ(elements, list.GetData());
    EXPECT_EQ(count, 100);
    // Reads element 99's first pointer-sized field as its text, so AnsiString must keep its
    // character pointer first.
    EXPECT_STREQ(*reinterpret_cast<const char* const*>(&elements[99]), "line");
}
