// vCard writing: 3.0 by default and 4.0 on request, converting what the
// versions write differently, keeping every other line as it was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/vcard_contact.h"
#include "kit/formats/vcard_reader.h"
#include "vcard_test_support.h"
#include "kit/formats/vcard_transfer.h"
#include "kit/formats/vcard_writer.h"

namespace {

// Turns a u8 literal into a std::string through Utf8Literal, so Japanese expectations can be
// joined with plain std::string pieces by +.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// Builds the expected form of a line too long to spell out by hand, here the base64 photo, by
// folding it into an empty string; the round-trip expectations count on WriteVCards folding the
// same way, and FoldsLongLinesAt75Octets checks the folding on its own.
std::string Folded(const std::string& line) {
    std::string out;
    AppendFolded(out, line);
    return out;
}

// Reads the data and writes every card it got. The streamed message is only evaluated when the
// check fails, so front() is never called on an empty error list.
std::string Written(const std::string& data, VCardVersion version) {
    VCardReadResult result = ReadVCards(data);
    EXPECT_TRUE(result.errors.empty()) << DescribeFormatError(result.errors.front());
    return WriteVCards(result.cards, version);
}

// One input card with the exact bytes expected when it is written as 3.0 and as 4.0.
struct RoundTrip {
    const char* name;
    std::string input;
    std::string v30;
    std::string v40;
};

// The photo is the base64 of the one-pixel PNG; the 2.1 input splits it at byte 50 over two lines,
// and both outputs hold it whole and folded.
std::vector<RoundTrip> RoundTrips() {
    std::string photo = EncodeBase64(kPng);
    std::vector<RoundTrip> trips;
    // Traced through: the IrMC reading becomes X-PHONETIC-LAST-NAME and X-PHONETIC-FIRST-NAME in
    // 3.0 but SORT-AS on N in 4.0. CELL;PREF becomes TYPE=CELL,PREF in 3.0 and TYPE=CELL;PREF=1 in
    // 4.0. The quoted-printable =0D=0A with its soft break turns into an escaped \n. FN is made as
    // family, space, given, and X-ABLabel comes out as X-ABLABEL.
    trips.push_back(
        {"2.1 phone card: Shift-JIS, quoted-printable, IrMC reading, grouped number, base64 photo",
         "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=SHIFT_JIS:" + Utf8ToAnsi(U8(u8"山田;太郎;;;")) + "\r\n"
         "SOUND;X-IRMC-N;CHARSET=SHIFT_JIS:" + Utf8ToAnsi(U8(u8"ﾔﾏﾀﾞ;ﾀﾛｳ;;;")) + "\r\n"
         "TEL;CELL;PREF:090-1234-5678\r\nitem1.TEL;HOME:03-1234-5678\r\n"
         "item1.X-ABLabel:" + Utf8ToAnsi(U8(u8"実家")) + "\r\n"
         "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=SHIFT_JIS:" + QuotedPrintable(Utf8ToAnsi(U8(u8"メモ"))) + "=0D=0A=\r\n" +
         QuotedPrintable(Utf8ToAnsi(U8(u8"二行目"))) + "\r\n"
         "PHOTO;ENCODING=BASE64;TYPE=PNG:\r\n " + photo.substr(0, 50) + "\r\n " + photo.substr(50) + "\r\n\r\n"
         "X-UNKNOWN;X-P=1:keep\r\nEND:VCARD\r\n",
         U8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:山田 太郎\r\nN:山田;太郎;;;\r\nX-PHONETIC-LAST-NAME:ﾔﾏﾀﾞ\r\n"
            u8"X-PHONETIC-FIRST-NAME:ﾀﾛｳ\r\nTEL;TYPE=CELL,PREF:090-1234-5678\r\nitem1.TEL;TYPE=HOME:03-1234-5678\r\n"
            u8"item1.X-ABLABEL:実家\r\nNOTE:メモ\\n二行目\r\n") +
             Folded("PHOTO;ENCODING=b;TYPE=PNG:" + photo) + "X-UNKNOWN;X-P=1:keep\r\nEND:VCARD\r\n",
         U8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:山田 太郎\r\nN;SORT-AS=\"ﾔﾏﾀﾞ,ﾀﾛｳ\":山田;太郎;;;\r\n"
            u8"TEL;TYPE=CELL;PREF=1:090-1234-5678\r\nitem1.TEL;TYPE=HOME:03-1234-5678\r\n"
            u8"item1.X-ABLABEL:実家\r\nNOTE:メモ\\n二行目\r\n") +
             Folded("PHOTO:data:image/png;base64," + photo) + "X-UNKNOWN;X-P=1:keep\r\nEND:VCARD\r\n"});
    // The 4.0 expectation is the input byte for byte. For 3.0, PREF=1 becomes TYPE=pref, VALUE=uri
    // and the tel: prefix go, --0704 becomes --07-04, and the data: URI becomes ENCODING=b with
    // TYPE=JPEG.
    trips.push_back(
        {"4.0 card: PREF, SORT-AS, tel: URI, date without year, data: photo",
         U8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nEMAIL;PREF=1:a@example.com\r\nFN:A\r\n"
            u8"N;SORT-AS=\"すずき,いちろう\":鈴木;一郎;;;\r\nTEL;VALUE=uri;TYPE=cell:tel:+81-90-0000-0000\r\n"
            u8"BDAY:--0704\r\nPHOTO:data:image/jpeg;base64,/9j/4AAQ\r\nEND:VCARD\r\n"),
         U8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nEMAIL;TYPE=pref:a@example.com\r\nFN:A\r\nN:鈴木;一郎;;;\r\n"
            u8"X-PHONETIC-LAST-NAME:すずき\r\nX-PHONETIC-FIRST-NAME:いちろう\r\nTEL;TYPE=cell:+81-90-0000-0000\r\n"
            u8"BDAY:--07-04\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\r\nEND:VCARD\r\n"),
         U8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nEMAIL;PREF=1:a@example.com\r\nFN:A\r\n"
            u8"N;SORT-AS=\"すずき,いちろう\":鈴木;一郎;;;\r\nTEL;VALUE=uri;TYPE=cell:tel:+81-90-0000-0000\r\n"
            u8"BDAY:--0704\r\nPHOTO:data:image/jpeg;base64,/9j/4AAQ\r\nEND:VCARD\r\n")});
    // The escaped comma and colon and the quoted parameter "a;b" must come out unchanged in both
    // versions.
    trips.push_back(
        {"3.0 card: grouped labels, escapes, X- lines and parameters written back as read",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Greg Dartmouth\r\nN:Dartmouth;Greg;;;\r\n"
         "X-PHONETIC-FIRST-NAME:Grregg\r\nEMAIL;TYPE=INTERNET,PREF:g@example.com\r\n"
         "item1.TEL:555 2222\r\nitem1.X-ABLABEL:GRAND_CENTRAL\r\n"
         "ADR;TYPE=HOME:;;123 Home St\\nHome City\\, HM;;;;\r\nitem2.URL:http\\://example.com\r\n"
         "item2.X-ABLABEL:_$!<HomePage>!$_\r\nBDAY:1960-09-10\r\nX-ABDATE;X-Q=\"a;b\":1970-06-02\r\nEND:VCARD\r\n",
         "", ""});
    // Set after push_back because an element's initializer cannot refer to its own input.
    trips.back().v30 = trips.back().input;
    // Only the first phonetic name exists, so SORT-AS gets an empty family part: ",Grregg".
    // INTERNET,PREF splits into TYPE=INTERNET;PREF=1, and BDAY loses its dashes while X-ABDATE
    // keeps them.
    trips.back().v40 =
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Greg Dartmouth\r\nN;SORT-AS=\",Grregg\":Dartmouth;Greg;;;\r\n"
        "EMAIL;TYPE=INTERNET;PREF=1:g@example.com\r\n"
        "item1.TEL:555 2222\r\nitem1.X-ABLABEL:GRAND_CENTRAL\r\n"
        "ADR;TYPE=HOME:;;123 Home St\\nHome City\\, HM;;;;\r\nitem2.URL:http\\://example.com\r\n"
        "item2.X-ABLABEL:_$!<HomePage>!$_\r\nBDAY:19600910\r\nX-ABDATE;X-Q=\"a;b\":1970-06-02\r\nEND:VCARD\r\n";
    return trips;
}

TEST(VCardWriting, RoundTripsBetweenVersions) {
    for (const RoundTrip& trip : RoundTrips()) {
        std::string v30 = Written(trip.input, VCardVersion::V30);
        std::string v40 = Written(trip.input, VCardVersion::V40);
        EXPECT_EQ(v30, trip.v30) << trip.name;
        EXPECT_EQ(v40, trip.v40) << trip.name;
        // Once written, a file stays as it is, and goes to the other
        // version and back without change.
        EXPECT_EQ(Written(v30, VCardVersion::V30), v30) << trip.name;
        EXPECT_EQ(Written(v40, VCardVersion::V40), v40) << trip.name;
        // Going down to 3.0 from the 4.0 output must give the very bytes the input gave, so
        // nothing the 4.0 form leaves out is needed for 3.0.
        EXPECT_EQ(Written(v40, VCardVersion::V30), v30) << trip.name;
        EXPECT_EQ(Written(Written(v30, VCardVersion::V40), VCardVersion::V30), v30) << trip.name;
        // and the address book's fields survive every step
        Contact original = ReadContact(ReadVCards(trip.input).cards.at(0));
        for (const std::string& written : {v30, v40}) {
            Contact again = ReadContact(ReadVCards(written).cards.at(0));
            again.formattedName = original.formattedName;  // made when the card had none
            EXPECT_EQ(again, original) << trip.name;
        }
    }
}

// The note is 40 copies of a 10-character sentence at 3 bytes a character, 1200 bytes; with
// "NOTE:" that is 1205 bytes, which needs at least 17 lines of 75 octets. BEGIN, VERSION, FN and
// END bring that to at least 21, which is why the count must be above 20.
TEST(VCardWriting, FoldsLongLinesAt75Octets) {
    std::string note;
    for (int i = 0; i < 40; ++i) note += U8(u8"長い備考の文章です。");
    Contact contact;
    contact.formattedName = "A";
    contact.note = note;
    VCard card;
    ApplyContact(card, contact);
    std::string written = WriteVCards({card});
    size_t start = 0;
    size_t lines = 0;
    while (start < written.size()) {
        // The last line must end in CR LF too, so start reaches exactly written.size() and the
        // loop stops without a leftover piece.
        size_t end = written.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        std::string line = written.substr(start, end - start);
        // The 75-octet limit excludes CR LF, which substr leaves out.
        EXPECT_LE(line.size(), 75u);
        // Each character is 3 bytes, so a fold made on a byte count alone would cut one in two.
        EXPECT_TRUE(IsValidUtf8(line)) << "no character split at line " << lines;
        start = end + 2;
        ++lines;
    }
    EXPECT_GT(lines, 20u);
    // Unfolding must give back the note exactly, with no space or break added where lines were
    // joined.
    EXPECT_EQ(ReadContact(ReadVCards(written).cards.at(0)).note, note);
}

// FN is made from the e-mail address, from the name in given-family order, or from the company.
// Only 3.0 also gains an empty N:;;;; line.
TEST(VCardWriting, RequiredLinesAreMade) {
    const struct {
        const char* name;
        std::string input;
        std::string v30;
        std::string v40;
    } cases[] = {
        {"only an e-mail", "BEGIN:VCARD\r\nVERSION:2.1\r\nEMAIL;PREF:john@example.com\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:john@example.com\r\nN:;;;;\r\nEMAIL;TYPE=PREF:john@example.com\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:john@example.com\r\nEMAIL;PREF=1:john@example.com\r\nEND:VCARD\r\n"},
        {"Latin name in given-family order", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;John;;;\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:John Doe\r\nN:Doe;John;;;\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:John Doe\r\nN:Doe;John;;;\r\nEND:VCARD\r\n"},
        {"company", U8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nORG:例示商事\r\nEND:VCARD\r\n"),
         U8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:例示商事\r\nN:;;;;\r\nORG:例示商事\r\nEND:VCARD\r\n"),
         U8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:例示商事\r\nORG:例示商事\r\nEND:VCARD\r\n")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written(c.input, VCardVersion::V30), c.v30) << c.name;
        EXPECT_EQ(Written(c.input, VCardVersion::V40), c.v40) << c.name;
    }
    // An empty list writes nothing at all, not an empty card.
    EXPECT_EQ(WriteVCards({}), "");
}

}  // namespace
