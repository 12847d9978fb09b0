// The files of other programs (phones, mail programs, address books, banks)
// kept in the shared corpus beside the source tree: every vCard and CSV file
// must read with the right names, readings, numbers, addresses and photos.
// Runs only where the corpus is (its files never come into the project);
// prints what each file gave, for a reader to look over.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/formats/csv_reader.h"
#include "kit/formats/vcard_contact.h"
#include "kit/formats/vcard_reader.h"

#ifndef ALMANOOK_CORPUS_DIR
// Builds that do not set the macro get an empty path, so CorpusFolder returns "" and both tests
// skip.
#define ALMANOOK_CORPUS_DIR ""
#endif

namespace {

// Lets the expected UTF-8 texts be written as u8 literals.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// The corpus folder as this program sees it (under Wine the Unix root is
// drive Z:), or "" when there is none.
std::string CorpusFolder() {
    // The macro comes from the build; empty means no corpus is known.
    std::string folder = ALMANOOK_CORPUS_DIR;
    if (folder.empty()) return "";
#ifdef _WIN32
    // On _WIN32 an absolute Unix path gets the Z: drive prefix.
    if (folder.front() == '/') folder = "Z:" + folder;
#endif
    // The folder counts only when its SOURCES.md opens; otherwise "" is returned, so the tests
    // skip instead of failing on every file.
    std::ifstream probe(folder + "/SOURCES.md");
    return probe ? folder : "";
}

// Reads in binary so CR bytes and non-UTF-8 encodings reach the reader unchanged; returns false
// when the file cannot be opened.
bool Load(const std::string& path, std::string* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream content;
    content << file.rdbuf();
    *bytes = content.str();
    return true;
}

// Comma-joins for printing: {"home","fax"} gives "home,fax", and an empty list gives "".
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

// Width and height from a JPEG's start-of-frame segment (0 0 when none).
std::pair<int, int> JpegSize(const std::string& bytes) {
    for (size_t at = 2; at + 9 < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return {0, 0};
        auto marker = static_cast<unsigned char>(bytes[at + 1]);
        size_t length = static_cast<unsigned char>(bytes[at + 2]) * 256u + static_cast<unsigned char>(bytes[at + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            int height = static_cast<unsigned char>(bytes[at + 5]) * 256 + static_cast<unsigned char>(bytes[at + 6]);
            int width = static_cast<unsigned char>(bytes[at + 7]) * 256 + static_cast<unsigned char>(bytes[at + 8]);
            return {width, height};
        }
        at += 2 + length;
    }
    return {0, 0};
}

// Prints counts, each error and each card's main fields for a person to look over; it asserts
// nothing, so it shows what was read even when the checks later fail.
void Print(const std::string& name, const VCardReadResult& result) {
    std::printf("== %s: %zu cards, %zu errors\n", name.c_str(), result.cards.size(), result.errors.size());
    for (const FormatError& error : result.errors) std::printf("  error %s\n", DescribeFormatError(error).c_str());
    for (const VCard& card : result.cards) {
        Contact c = ReadContact(card);
        std::printf("  [%s] FN=%s | N=%s/%s/%s/%s/%s | reading=%s/%s | ORG=%s/%s\n",
                    std::string(VCardVersionText(card.version)).c_str(), c.formattedName.c_str(), c.name.family.c_str(),
                    c.name.given.c_str(), c.name.additional.c_str(), c.name.prefix.c_str(), c.name.suffix.c_str(),
                    c.familyReading.c_str(), c.givenReading.c_str(), c.company.c_str(), c.department.c_str());
        for (const ContactPhone& p : c.phones)
            std::printf("    TEL %s [%s]%s %s\n", p.number.c_str(), Joined(p.kinds).c_str(), p.preferred ? " pref" : "",
                        p.label.c_str());
        for (const ContactEmail& e : c.emails)
            std::printf("    EMAIL %s [%s]%s %s\n", e.address.c_str(), Joined(e.kinds).c_str(),
                        e.preferred ? " pref" : "", e.label.c_str());
        for (const ContactAddress& a : c.addresses)
            std::printf("    ADR %s|%s|%s|%s|%s|%s|%s [%s] %s\n", a.poBox.c_str(), a.extended.c_str(), a.street.c_str(),
                        a.locality.c_str(), a.region.c_str(), a.postalCode.c_str(), a.country.c_str(),
                        Joined(a.kinds).c_str(), a.label.c_str());
        // Photo lines appear only for cards with bytes or a URI.
        if (!c.photo.Empty())
            std::printf("    PHOTO %zu bytes %s %s\n", c.photo.bytes.size(), c.photo.mediaType.c_str(), c.photo.uri.c_str());
    }
}

// One corpus file: its name under vcf/, the number of cards it must give, the lines of the errors
// expected in order, and a check that gets the cards' contacts in file order.
struct VcfCase {
    const char* file;
    size_t cards;
    std::vector<size_t> errorLines;
    std::function<void(const std::vector<Contact>&)> check;
};

std::vector<VcfCase> VcfCases() {
    return {
        {"android_v21_qp_utf8_multi_photo.vcf", 6, {52, 82},
         [](const std::vector<Contact>& c) {
             // "Ñ" has no form in code page 932, which the checks' own texts use.
             const std::string n = U8(u8"\u00D1");
             // Builds expected values such as five copies of "Ñ " for the formatted name.
             auto repeated = [&](const std::string& piece, int count) {
                 std::string out;
                 for (int i = 0; i < count; ++i) out += piece;
                 return out;
             };
             EXPECT_EQ(c[0].emails.at(0).address, "john.doe@company.com");
             EXPECT_EQ(c[2].formattedName, repeated(n + " ", 5));
             EXPECT_EQ(c[3].phones.size(), 4u);
             EXPECT_EQ(c[4].name.given, repeated(n + " ", 3));
             EXPECT_EQ(c[4].phones.size(), 3u);
             EXPECT_EQ(c[4].emails.at(1).address, repeated(n, 14));
             // Damaged base64 still yields the bytes that could be read, more than 800 here.
             EXPECT_GT(c[4].photo.bytes.size(), 800u) << "what the damaged base64 gives";
             EXPECT_EQ(c[5].company, repeated(n, 44)) << "the stray =80 byte of the second ORG is not this one";
         }},
        {"android_v21_shiftjis_phonetic_qp_address.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].name.family, U8(u8"安藤"));
             EXPECT_EQ(c[0].name.given, U8(u8"ロイド1"));
             // Half-width readings are kept as written, as in the 2.1 card test.
             EXPECT_EQ(c[0].familyReading, U8(u8"ｱﾝﾄﾞｳ"));
             EXPECT_EQ(c[0].givenReading, U8(u8"ﾛｲﾄﾞ1"));
             // The whole address text arrives in the extended part after quoted-printable
             // decoding.
             EXPECT_EQ(c[0].addresses.at(0).extended, U8(u8"東京都渋谷区桜丘町26-1セルリアンタワー6階"));
             EXPECT_EQ(c[0].addresses.at(0).postalCode, "150-8512");
             EXPECT_EQ(c[0].note, U8(u8"メモ"));
         }},
        {"android_v21_shiftjis_three_cards_nec_types.vcf", 3, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].name.family, U8(u8"安藤ロイド3"));
             EXPECT_EQ(c[0].familyReading, U8(u8"ｱﾝﾄﾞｳﾛｲﾄﾞ3"));
             // The fourth phone carries two kinds and no preferred flag.
             EXPECT_EQ(c[0].phones.at(3), (ContactPhone{"12", {"home", "fax"}, "", false}));
             // The modem kind survives as its own kind.
             EXPECT_EQ(c[1].phones.at(0).kinds, std::vector<std::string>{"modem"});
             EXPECT_EQ(c[2].phones.at(3).number, "20");
         }},
        {"android_v40_sort_as_japanese.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].familyReading, U8(u8"あんどう"));
             EXPECT_EQ(c[0].givenReading, U8(u8"ろいど"));
             EXPECT_EQ(c[0].company, U8(u8"グーグル"));
             EXPECT_EQ(c[0].department, U8(u8"検索部門"));
         }},
        {"apple_addressbook_v30_dates_relations.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].birthday, (ContactDate{1999, 3, 18}));
             EXPECT_EQ(c[0].phones.size(), 2u);
             EXPECT_EQ(c[0].addresses.at(0).locality, "Mountain Top");
             EXPECT_EQ(c[0].urls.at(0), "http://www.example.com/~magic");
         }},
        {"apple_addressbook_v30_japanese.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].name.family, U8(u8"バイト"));
             EXPECT_EQ(c[0].formattedName, U8(u8"ダブル バイト"));
             EXPECT_EQ(c[0].note, U8(u8"日本ですよ。"));
         }},
        {"evolution_v30_folded_x_params.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             // A comma inside the additional name stays part of that one field.
             EXPECT_EQ(c[0].name.additional, "Richter, James");
             EXPECT_EQ(c[0].phones.at(0).number, "905-666-1234");
             EXPECT_EQ(c[0].emails.at(0).address, "john.doe@ibm.com");
             EXPECT_EQ(c[0].addresses.at(0).country, "United States of America");
             EXPECT_EQ(c[0].urls.at(0), "http://www.ibm.com");
         }},
        {"gmail_v30_all_field_types.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].phones.size(), 11u);
             EXPECT_EQ(c[0].emails.size(), 5u);
             EXPECT_EQ(c[0].addresses.size(), 5u);
             EXPECT_EQ(c[0].familyReading, "ThePhoneticLastName");
             EXPECT_EQ(c[0].phones.at(10).label, "CustomePhoneCategory");
         }},
        {"gmail_v30_phonetic_grouped.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].familyReading, "Dart-mowth");
             EXPECT_EQ(c[0].givenReading, "Grregg");
             EXPECT_EQ(c[0].phones.at(1).label, "GRAND_CENTRAL");
             // The street keeps a line break inside its value.
             EXPECT_EQ(c[0].addresses.at(0).street, "123 Home St\nHome City, HM 12345");
         }},
        {"gmail_v30_three_contacts_no_final_newline.vcf", 3, {},
         [](const std::vector<Contact>& c) { EXPECT_EQ(c[2].emails.at(0).address, "dwhite@gmail.com"); }},
        {"iphone_ios613_v30_photo_grouped.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             // Two kinds plus the preferred flag, which is not among the kinds.
             EXPECT_EQ(c[0].phones.at(0), (ContactPhone{"(650) 555-1212", {"cell", "voice"}, "", true}));
             EXPECT_EQ(c[0].photo.mediaType, "image/jpeg");
             // A 50 by 50 frame header shows the grouped base64 photo decoded intact at least
             // through its header.
             EXPECT_EQ(JpegSize(c[0].photo.bytes), std::make_pair(50, 50));
         }},
        {"outlook2007_v21_qp_photo_key.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[0].name, (ContactName{"Angstadt", "Michael", "", "Mr.", "Jr."}));
             EXPECT_EQ(c[0].phones.size(), 4u);
             EXPECT_EQ(c[0].birthday, (ContactDate{1922, 3, 10}));
             // The note keeps its tab and turns its line break into a single \n.
             EXPECT_EQ(c[0].note.substr(0, 25), "This is the NOTE field\t\nI");
             EXPECT_EQ(JpegSize(c[0].photo.bytes), std::make_pair(72, 86));
         }},
        {"owncloud_v30_fold_splits_utf8_char.vcf", 1, {},
         [](const std::vector<Contact>& c) {
             // Eight two-byte Greek letters are 16 bytes, so the first 16 must be whole letters
             // even where a fold split one.
             EXPECT_EQ(c[0].formattedName.substr(0, 16), U8(u8"βγδεαβγδ"));
             EXPECT_TRUE(IsValidUtf8(c[0].name.family));
             EXPECT_NE(c[0].note.find(U8(u8"языке, чтобы")), std::string::npos);
         }},
        {"thunderbird_v40_export.vcf", 2, {},
         [](const std::vector<Contact>& c) {
             EXPECT_EQ(c[1].title, "\"worker\"");
             // An email with no kinds but with the preferred flag set.
             EXPECT_EQ(c[1].emails.at(0), (ContactEmail{"contact2@invalid", {}, "", true}));
             EXPECT_EQ(c[1].note, U8(u8"here's some unicode text…"));
         }},
    };
}

// The count is asserted before the check runs because the checks index c[i] directly. Printing
// comes first so a mismatch still shows what was read. A file that cannot be loaded stops the
// whole test.
TEST(Corpus, EveryVCardReads) {
    std::string folder = CorpusFolder();
    if (folder.empty()) GTEST_SKIP() << "no corpus beside the source tree";
    for (const VcfCase& c : VcfCases()) {
        std::string bytes;
        ASSERT_TRUE(Load(folder + "/vcf/" + c.file, &bytes)) << c.file;
        VCardReadResult result = ReadVCards(bytes);
        Print(c.file, result);
        ASSERT_EQ(result.cards.size(), c.cards) << c.file;
        std::vector<size_t> errorLines;
        for (const FormatError& error : result.errors) errorLines.push_back(error.line);
        EXPECT_EQ(errorLines, c.errorLines) << c.file;
        std::vector<Contact> contacts;
        for (const VCard& card : result.cards) contacts.push_back(ReadContact(card));
        c.check(contacts);
    }
}

// Each case names the encoding ReadCsv must detect, the row count, the column count every row must
// have, and one field at a zero-based row and column. One case expects a bare CR kept inside a
// field.
TEST(Corpus, EveryCsvReads) {
    std::string folder = CorpusFolder();
    if (folder.empty()) GTEST_SKIP() << "no corpus beside the source tree";
    const struct {
        const char* file;
        TextFileEncoding encoding;
        size_t rows, columns;
        size_t row, column;
        std::string field;
    } cases[] = {
        {"jabank_statement_shiftjis_yen_0x5c.csv", TextFileEncoding::ShiftJis, 3, 9, 1, 5, "\\7,000"},
        {"rakuten_bank_statement_shiftjis_minus_dakuten.csv", TextFileEncoding::ShiftJis, 3, 4, 2, 3,
         U8(u8"ラクテンカ－ト゛サ－ヒ゛ス")},
        {"rakuten_card_statement_utf8_bom.csv", TextFileEncoding::Utf8WithBom, 2, 10, 0, 0, U8(u8"利用日")},
        {"sumishin_netbank_statement_shiftjis_no_final_eol.csv", TextFileEncoding::ShiftJis, 3, 6, 2, 1,
         U8(u8"ＡＴＭ　イーネット")},
        {"thunderbird_contacts_export.csv", TextFileEncoding::Utf8, 3, 37, 2, 34, "custom\r3"},
        {"thunderbird_layout_contacts_shiftjis.csv", TextFileEncoding::ShiftJis, 2, 38, 1, 4,
         U8(u8"名無しの権兵衛@host.invalid")},
    };
    for (const auto& c : cases) {
        std::string bytes;
        ASSERT_TRUE(Load(folder + "/csv/" + c.file, &bytes)) << c.file;
        // ReadCsv detects the encoding itself; the test only compares what it reports.
        CsvReadResult result = ReadCsv(bytes);
        std::printf("== %s: %zu rows\n", c.file, result.rows.size());
        // Prints at most the first three rows, each with the source line it started on, for
        // inspection.
        for (size_t i = 0; i < result.rows.size() && i < 3; ++i) {
            std::string row;
            for (const std::string& field : result.rows[i]) row += "[" + field + "]";
            std::printf("  line %zu: %s\n", result.rowLines[i], row.c_str());
        }
        EXPECT_EQ(result.encoding, c.encoding) << c.file;
        EXPECT_TRUE(result.errors.empty()) << c.file;
        // Asserted before rows[c.row] is indexed.
        ASSERT_EQ(result.rows.size(), c.rows) << c.file;
        for (const CsvRow& row : result.rows) EXPECT_EQ(row.size(), c.columns) << c.file;
        EXPECT_EQ(result.rows[c.row][c.column], c.field) << c.file;
    }
}

}  // namespace
