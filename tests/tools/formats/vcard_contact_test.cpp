// The address book's fields of a card: read from every form phones and
// mail programs write, put back into the card touching only their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/vcard_contact.h"
#include "kit/formats/vcard_phonetic.h"
#include "kit/formats/vcard_reader.h"
#include "vcard_test_support.h"
#include "kit/formats/vcard_transfer.h"
#include "kit/formats/vcard_writer.h"

namespace {

// Lets the expected values below be written as u8 literals and compared as std::string.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// Reads data that must hold exactly one card with no errors; when no card came out at all it
// returns an empty VCard, so the caller's ReadContact still gets something to read.
VCard OneCard(const std::string& data) {
    VCardReadResult result = ReadVCards(data);
    // Streamed text is built only when the expectation fails, so front() is reached only when
    // errors is non-empty.
    EXPECT_TRUE(result.errors.empty()) << DescribeFormatError(result.errors.front());
    EXPECT_EQ(result.cards.size(), 1u);
    return result.cards.empty() ? VCard{} : result.cards.front();
}

// A card as a Japanese phone writes it: 2.1, Shift-JIS, quoted-printable
// with a soft line break, the reading in half-width katakana, bare types
// and a base64 photo ended by a blank line.
std::string JapanesePhoneCard() {
    // The Shift-JIS address as quoted-printable; the card below cuts it after 40 characters with a
    // soft break, so the reader must join both halves before it decodes anything.
    std::string address = QuotedPrintable(Utf8ToAnsi(U8(u8"東京都千代田区丸の内1-1")));
    // The photo is split over two indented lines and ended by a blank line, as 2.1 base64 blocks
    // are.
    std::string photo = EncodeBase64(kPng);
    return "BEGIN:VCARD\r\nVERSION:2.1\r\n"
           "N;CHARSET=SHIFT_JIS:" + Utf8ToAnsi(U8(u8"山田;太郎;;;")) + "\r\n"
           "SOUND;X-IRMC-N;CHARSET=SHIFT_JIS:" + Utf8ToAnsi(U8(u8"ﾔﾏﾀﾞ;ﾀﾛｳ;;;")) + "\r\n"
           "TEL;CELL;PREF:090-1234-5678\r\nTEL;HOME;FAX:03-1234-5678\r\n"
           "ADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:;;" + address.substr(0, 40) + "=\r\n" +
           address.substr(40) + ";;;100-0001;\r\n"
           "EMAIL;INTERNET:taro@example.jp\r\n"
           "NOTE;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable(Utf8ToAnsi(U8(u8"メモ"))) + "=0D=0A" +
           QuotedPrintable(Utf8ToAnsi(U8(u8"二行目"))) + "\r\n"
           "BDAY:19800402\r\n"
           "PHOTO;ENCODING=BASE64;PNG:\r\n    " + photo.substr(0, 40) + "\r\n    " + photo.substr(40) + "\r\n\r\n"
           "END:VCARD\r\n";
}

// The 2.1 card must come out as plain fields: charset decoded, soft break joined, bare types made
// kinds, PREF made the preferred flag, an eight-digit BDAY split into parts, and the PNG type
// parameter turned into a media type.
TEST(ContactFields, JapanesePhoneCard) {
    Contact contact = ReadContact(OneCard(JapanesePhoneCard()));
    EXPECT_EQ(contact.name.family, U8(u8"山田"));
    EXPECT_EQ(contact.name.given, U8(u8"太郎"));
    // The half-width katakana reading is not converted to any other form.
    EXPECT_EQ(contact.familyReading, U8(u8"ﾔﾏﾀﾞ")) << "kept as written";
    EXPECT_EQ(contact.givenReading, U8(u8"ﾀﾛｳ"));
    ASSERT_EQ(contact.phones.size(), 2u);
    // Fields in order are number, kinds, label, preferred: PREF leaves kinds and sets the flag,
    // CELL becomes the lower-case kind.
    EXPECT_EQ(contact.phones[0], (ContactPhone{"090-1234-5678", {"cell"}, "", true}));
    // HOME and FAX both stay as kinds; without PREF the flag is false.
    EXPECT_EQ(contact.phones[1], (ContactPhone{"03-1234-5678", {"home", "fax"}, "", false}));
    ASSERT_EQ(contact.addresses.size(), 1u);
    EXPECT_EQ(contact.addresses[0].street, U8(u8"東京都千代田区丸の内1-1"));
    EXPECT_EQ(contact.addresses[0].postalCode, "100-0001");
    EXPECT_EQ(contact.addresses[0].kinds, std::vector<std::string>{"home"});
    ASSERT_EQ(contact.emails.size(), 1u);
    EXPECT_EQ(contact.emails[0].address, "taro@example.jp");
    // INTERNET is left out of the kinds, so an address typed only with it has none.
    EXPECT_TRUE(contact.emails[0].kinds.empty()) << "INTERNET says nothing";
    EXPECT_EQ(contact.note, U8(u8"メモ\n二行目"));
    EXPECT_EQ(contact.birthday, (ContactDate{1980, 4, 2}));
    EXPECT_EQ(contact.photo.bytes, kPng);
    EXPECT_EQ(contact.photo.mediaType, "image/png");
}

// A 3.0 export with grouped labels, several TYPE parameters, a yearless birthday, two CATEGORIES
// lines and backslash escapes in text values.
TEST(ContactFields, AddressBookExport) {
    Contact contact = ReadContact(OneCard(U8(
        u8"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u-1\r\nFN:佐藤 花子\r\nN:佐藤;花子;;様;\r\n"
        u8"ORG:例示商事;営業部;第二課\r\nTITLE:課長\r\n"
        u8"item1.TEL:045-000-1111\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n"
        u8"EMAIL;type=INTERNET;type=WORK;type=pref:h@example.jp\r\n"
        u8"item2.ADR;type=HOME:;ビル 3F;本町1-2-3;横浜市中区;神奈川県;231-0005;日本\r\nitem2.X-ABLabel:実家\r\n"
        u8"BDAY:--04-01\r\nCATEGORIES:仕事,友人\\,知人\r\nCATEGORIES:家族\r\nNOTE:一行目\\n二行目\\; 続き\r\n"
        u8"URL:http\\://example.jp/\r\nREV:2024-01-02T03:04:05Z\r\n"
        u8"PHOTO;VALUE=uri:https://example.jp/p.jpg\r\nEND:VCARD\r\n")));
    EXPECT_EQ(contact.uid, "u-1");
    EXPECT_EQ(contact.formattedName, U8(u8"佐藤 花子"));
    // N parts map in order to family, given, additional, prefix, suffix, so the fourth part lands
    // in prefix.
    EXPECT_EQ(contact.name, (ContactName{U8(u8"佐藤"), U8(u8"花子"), "", U8(u8"様"), ""}));
    EXPECT_EQ(contact.company, U8(u8"例示商事"));
    EXPECT_EQ(contact.department, U8(u8"営業部"));
    EXPECT_EQ(contact.title, U8(u8"課長"));
    ASSERT_EQ(contact.phones.size(), 1u);
    // The label comes from the X-ABLabel of the same group, with its _$!<...>!$_ wrapper taken
    // off.
    EXPECT_EQ(contact.phones[0].label, "Other");
    ASSERT_EQ(contact.emails.size(), 1u);
    // INTERNET is dropped, WORK becomes the kind work, and pref sets the preferred flag instead of
    // becoming a kind.
    EXPECT_EQ(contact.emails[0], (ContactEmail{"h@example.jp", {"work"}, "", true}));
    ASSERT_EQ(contact.addresses.size(), 1u);
    // ADR parts go in order to poBox, extended, street, locality, region, postal code and country;
    // the label comes from the group's X-ABLabel.
    const ContactAddress& a = contact.addresses[0];
    EXPECT_EQ(a.region, U8(u8"神奈川県"));
    EXPECT_EQ(a.locality, U8(u8"横浜市中区"));
    EXPECT_EQ(a.street, U8(u8"本町1-2-3"));
    EXPECT_EQ(a.extended, U8(u8"ビル 3F"));
    EXPECT_EQ(a.country, U8(u8"日本"));
    EXPECT_EQ(a.label, U8(u8"実家"));
    // A date without a year (--04-01) is kept with year 0.
    EXPECT_EQ(contact.birthday, (ContactDate{0, 4, 1}));
    // Values split at unescaped commas only, so \, stays inside one entry, and entries of a later
    // CATEGORIES line follow those of the earlier one.
    EXPECT_EQ(contact.categories, (std::vector<std::string>{U8(u8"仕事"), U8(u8"友人,知人"), U8(u8"家族")}));
    // \n becomes a line break and \; a plain semicolon.
    EXPECT_EQ(contact.note, U8(u8"一行目\n二行目; 続き"));
    // The escaped colon is unescaped in URLs as well.
    EXPECT_EQ(contact.urls, std::vector<std::string>{"http://example.jp/"});
    EXPECT_EQ(contact.revision, "2024-01-02T03:04:05Z");
    // A PHOTO given as a URI fills uri and leaves bytes empty.
    EXPECT_EQ(contact.photo.uri, "https://example.jp/p.jpg");
    EXPECT_TRUE(contact.photo.bytes.empty());
}

// Each case is one way a program writes the name's reading. When X-PHONETIC lines are present they
// alone decide both halves, even when they give only one (family stays "" in the "wins" case). An
// empty value counts as absent and the next form is tried. SORT-AS splits at a comma or a
// semicolon, SORT-STRING at a space including the ideographic one, and a single word is taken as
// the family reading.
TEST(ContactFields, ReadingsInEveryForm) {
    const struct {
        const char* name;
        std::string lines;
        std::string family, given;
    } cases[] = {
        {"X-PHONETIC lines", U8(u8"N:山田;太郎;;;\r\nX-PHONETIC-LAST-NAME:やまだ\r\nX-PHONETIC-FIRST-NAME:たろう\r\n"),
         U8(u8"やまだ"), U8(u8"たろう")},
        {"SORT-AS with a comma", U8(u8"N;SORT-AS=\"やまだ,たろう\":山田;太郎;;;\r\n"), U8(u8"やまだ"), U8(u8"たろう")},
        {"SORT-AS unquoted", U8(u8"N;SORT-AS=やまだ,たろう:山田;太郎;;;\r\n"), U8(u8"やまだ"), U8(u8"たろう")},
        {"SORT-AS with a semicolon", U8(u8"N;SORT-AS=\"あんどう;ろいど\":安藤;ロイド;;;\r\n"), U8(u8"あんどう"),
         U8(u8"ろいど")},
        {"IrMC sound", U8(u8"SOUND;X-IRMC-N:ﾔﾏﾀﾞ;ﾀﾛｳ;;;\r\n"), U8(u8"ﾔﾏﾀﾞ"), U8(u8"ﾀﾛｳ")},
        {"SORT-STRING with an ideographic space", U8(u8"SORT-STRING:やまだ　たろう\r\n"), U8(u8"やまだ"), U8(u8"たろう")},
        {"SORT-STRING of one word", "SORT-STRING:Smith\r\n", "Smith", ""},
        {"X-PHONETIC wins", U8(u8"SORT-STRING:a b\r\nN;SORT-AS=\"c,d\":x;y\r\nX-PHONETIC-FIRST-NAME:e\r\n"), "", "e"},
        {"an empty form leaves it to the next", U8(u8"X-PHONETIC-FIRST-NAME:\r\nSOUND;X-IRMC-N:ﾔﾏﾀﾞ;;;;\r\n"),
         U8(u8"ﾔﾏﾀﾞ"), ""},
        {"none", "N:x;y;;;\r\n", "", ""},
    };
    for (const auto& c : cases) {
        // Each case's lines are wrapped in a minimal 3.0 card so only the reading forms differ.
        Contact contact = ReadContact(OneCard("BEGIN:VCARD\r\nVERSION:3.0\r\n" + c.lines + "END:VCARD\r\n"));
        EXPECT_EQ(contact.familyReading, c.family) << c.name;
        EXPECT_EQ(contact.givenReading, c.given) << c.name;
    }
}

// Parsing takes dates with or without dashes, yearless --MMDD and --MM-DD, and date-times (the
// time is dropped); an invalid month, free text and "" fail. 3.0 output uses dashes and 4.0 the
// basic form, so {0,7,4} gives --07-04 and --0704, and an unset date gives "" in both.
TEST(ContactFields, Dates) {
    const struct {
        const char* text;
        bool ok;
        ContactDate date;
        const char* v30;
        const char* v40;
    } cases[] = {
        {"1999-03-18", true, {1999, 3, 18}, "1999-03-18", "19990318"},
        {"19220310", true, {1922, 3, 10}, "1922-03-10", "19220310"},
        {"--0704", true, {0, 7, 4}, "--07-04", "--0704"},
        {"--07-04", true, {0, 7, 4}, "--07-04", "--0704"},
        {"1980-03-22T00:00:00Z", true, {1980, 3, 22}, "1980-03-22", "19800322"},
        {"1999-13-01", false, {}, "", ""},
        {"March 3", false, {}, "", ""},
        {"", false, {}, "", ""},
    };
    for (const auto& c : cases) {
        // Starts at the default; a failed parse must leave it equal to {}, which then formats as
        // empty text.
        ContactDate date;
        EXPECT_EQ(ParseContactDate(c.text, &date), c.ok) << c.text;
        EXPECT_EQ(date, c.date) << c.text;
        EXPECT_EQ(FormatContactDate(date, VCardVersion::V30), c.v30) << c.text;
        EXPECT_EQ(FormatContactDate(date, VCardVersion::V40), c.v40) << c.text;
    }
}

// ----------------------------------------------------------- putting back
const char* kEditedCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Greg\r\nN:Dartmouth;Greg;;;\r\n"
    "TEL;X-COUCHDB-UUID=\"c2fa\";TYPE=CELL:111\r\n"
    "item1.TEL:222\r\nitem1.X-ABLabel:GRAND_CENTRAL\r\n"
    "EMAIL;TYPE=INTERNET:g@example.com\r\n"
    "item2.EMAIL:old@example.com\r\nitem2.X-ABLabel:Old\r\n"
    "X-CUSTOM;X-P=\"a:b\":kept\\, as is\r\n"
    "ORG:IBM;Accounting;Dungeon\r\nEND:VCARD\r\n";

// Formats each property back into a content line, so the comparisons below also cover groups,
// parameter quoting and escapes, not just values.
std::vector<std::string> Lines(const VCard& card) {
    std::vector<std::string> lines;
    for (const ContentLine& line : card.properties) lines.push_back(FormatContentLine(line));
    return lines;
}

// Putting back exactly what was read must leave every line as it was, including the quoted
// X-COUCHDB-UUID parameter and the unknown X-CUSTOM line.
TEST(ContactPutBack, UnchangedFieldsTouchNothing) {
    VCard card = OneCard(kEditedCard);
    std::vector<std::string> before = Lines(card);
    ApplyContact(card, ReadContact(card));
    EXPECT_EQ(Lines(card), before);
}

// Only the changed fields' lines are rewritten. The new reading line goes right after N. The
// edited phone keeps item1 and its label, and the added phone gets the next free group, item3,
// because item2 was in use when it was added. Removing the email also removes its item2 label. ORG
// keeps its third part. In the formatted output c2fa loses its quotes while "a:b" keeps them, and
// X-ABLabel is written upper-case.
TEST(ContactPutBack, ChangedFieldsReplaceOnlyTheirLines) {
    VCard card = OneCard(kEditedCard);
    Contact contact = ReadContact(card);
    contact.phones[1].number = "333";                                  // keeps its group and label
    contact.phones.push_back({"444", {"home"}, U8(u8"実家"), false});  // a new group with a label
    contact.emails.pop_back();                                         // its label goes with it
    contact.department = "Sales";                                      // the third part stays
    contact.familyReading = U8(u8"だーとます");
    ApplyContact(card, contact);
    EXPECT_EQ(Lines(card), (std::vector<std::string>{
                               "FN:Greg", "N:Dartmouth;Greg;;;", U8(u8"X-PHONETIC-LAST-NAME:だーとます"),
                               "TEL;X-COUCHDB-UUID=c2fa;TYPE=CELL:111", "item1.TEL:333",
                               "item1.X-ABLABEL:GRAND_CENTRAL", "item3.TEL;TYPE=HOME:444",
                               U8(u8"item3.X-ABLABEL:実家"), "EMAIL;TYPE=INTERNET:g@example.com",
                               "X-CUSTOM;X-P=\"a:b\":kept\\, as is", "ORG:IBM;Sales;Dungeon"}));
    // Reading the rewritten card must give the edited contact back, so nothing was lost or added.
    EXPECT_EQ(ReadContact(card), contact);
}

// Fills every field into an empty card of each version, checks ReadContact gives them back, checks
// the same after writing and re-reading in both versions (four combinations), and then applies an
// empty Contact, which must remove every line.
TEST(ContactPutBack, EveryFieldReadsBackAsPut) {
    // A card made from nothing, then emptied again.
    Contact contact;
    contact.uid = "id-1";
    contact.formattedName = U8(u8"鈴木 一郎");
    contact.name = {U8(u8"鈴木"), U8(u8"一郎"), "", "", ""};
    contact.familyReading = U8(u8"すずき");
    contact.givenReading = U8(u8"いちろう");
    // A comma and a semicolon inside the company and title must survive the escaping of structured
    // ORG and TITLE values.
    contact.company = U8(u8"例示, 株式会社");
    contact.title = U8(u8"部長; 兼務");
    contact.phones = {{"080-9999-0000", {"cell"}, "", true}, {"03-0000-0000", {"work", "fax"}, "", false}};
    contact.emails = {{"i@example.jp", {"home"}, U8(u8"私用"), false}};
    // In order: poBox, extended, street, locality, region, postal code, country, kinds and label,
    // then the flag last.
    contact.addresses = {{"", U8(u8"ビル"), U8(u8"1-2"), U8(u8"港区"), U8(u8"東京都"), "105-0000", "", {"work"}, "", true}};
    contact.birthday = {0, 7, 4};
    contact.categories = {U8(u8"仕事"), "a,b"};
    // A line break and a trailing backslash test NOTE escaping both ways.
    contact.note = "line 1\nline 2\\";
    // Bytes with a media type and no URI, so the photo must be written inline.
    contact.photo = {kPng, "image/png", ""};
    // The semicolon inside the URL must come back unchanged.
    contact.urls = {"https://example.jp/a;b"};
    contact.revision = "20240102T030405Z";
    for (VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        VCard card;
        card.version = version;
        ApplyContact(card, contact);
        EXPECT_EQ(ReadContact(card), contact);
        // and through a file of either version
        for (VCardVersion written : {VCardVersion::V30, VCardVersion::V40}) {
            VCardReadResult again = ReadVCards(WriteVCards({card}, written));
            ASSERT_EQ(again.cards.size(), 1u);
            EXPECT_TRUE(again.errors.empty());
            EXPECT_EQ(ReadContact(again.cards[0]), contact) << VCardVersionText(written);
        }
        ApplyContact(card, Contact{});
        // Streamed text is built only when the expectation fails, so front() is called only when
        // lines remain.
        EXPECT_TRUE(card.properties.empty()) << Lines(card).front();
    }
}

// Setting the reading replaces every form it can be read from: the SORT-AS parameter is taken off
// N, the SORT-STRING and SOUND lines go, and one X-PHONETIC line per half is written after N. TEL
// is left alone.
TEST(ContactPutBack, ReadingReplacesEveryForm) {
    VCard card = OneCard(U8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nN;SORT-AS=\"x,y\":山田;太郎;;;\r\nSORT-STRING:x y\r\n"
                            u8"SOUND;X-IRMC-N:ｴｯｸｽ;;;;\r\nTEL:1\r\nEND:VCARD\r\n"));
    Contact contact = ReadContact(card);
    contact.familyReading = U8(u8"やまだ");
    contact.givenReading = U8(u8"たろう");
    ApplyContact(card, contact);
    EXPECT_EQ(Lines(card), (std::vector<std::string>{U8(u8"N:山田;太郎;;;"), U8(u8"X-PHONETIC-LAST-NAME:やまだ"),
                                                     U8(u8"X-PHONETIC-FIRST-NAME:たろう"), "TEL:1"}));
    // ReadNameReading reads the pair straight from the card, without building a whole Contact.
    EXPECT_EQ(ReadNameReading(card), (NameReading{U8(u8"やまだ"), U8(u8"たろう")}));
}

// New bytes replace the URI photo in the same place, between FN and NOTE. On this 4.0 card it is
// written as ENCODING=b with TYPE=PNG, and reading it again gives image/png, found from the bytes.
TEST(ContactPutBack, PhotoReplacesTheFirstPhoto) {
    VCard card = OneCard("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:a\r\nPHOTO:https://example.jp/x.jpg\r\nNOTE:n\r\nEND:VCARD\r\n");
    Contact contact = ReadContact(card);
    contact.photo = {kPng, "", ""};  // the type is found from the bytes
    ApplyContact(card, contact);
    EXPECT_EQ(Lines(card), (std::vector<std::string>{"FN:a", "PHOTO;ENCODING=b;TYPE=PNG:" + EncodeBase64(kPng), "NOTE:n"}));
    EXPECT_EQ(ReadContact(card).photo.mediaType, "image/png");
}

}  // namespace
