// vCard reading and writing against a plain split of the same bytes into
// lines (and a plain join of them), 5,000 generated cards with Japanese
// names, readings, several numbers, an address and a folded note.
// Goal: each within 3x the plain split / join, measured in one run.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/format_error.h"
#include "kit/formats/vcard_reader.h"
#include "kit/formats/vcard_writer.h"
#include "plain_lines.h"

namespace {

// Turns a u8 literal into std::string through Utf8Literal, so the char8_t text can be joined with
// plain strings.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// Family names cycle every 5 cards and given names every 4, so pairs repeat every 20 cards; the
// card number appended to the given name and UID keeps each card distinct. The phone suffix 1000 +
// i % 9000 gives card 42 the number 1042.
std::string GeneratedCards(int count) {
    const std::string families[] = {U8(u8"山田"), U8(u8"佐藤"), U8(u8"鈴木"), U8(u8"高橋"), U8(u8"田中")};
    const std::string familyReadings[] = {U8(u8"やまだ"), U8(u8"さとう"), U8(u8"すずき"), U8(u8"たかはし"), U8(u8"たなか")};
    const std::string givens[] = {U8(u8"太郎"), U8(u8"花子"), U8(u8"一郎"), U8(u8"美咲")};
    const std::string givenReadings[] = {U8(u8"たろう"), U8(u8"はなこ"), U8(u8"いちろう"), U8(u8"みさき")};
    std::string out;
    for (int i = 0; i < count; ++i) {
        const std::string& family = families[i % 5];
        const std::string& given = givens[i % 4];
        std::string n = std::to_string(i);
        std::string lines = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:card-" + n + "\r\nFN:" + family + " " + given + n +
                            "\r\nN:" + family + ";" + given + n + ";;;\r\nX-PHONETIC-LAST-NAME:" + familyReadings[i % 5] +
                            "\r\nX-PHONETIC-FIRST-NAME:" + givenReadings[i % 4] + "\r\nTEL;TYPE=CELL,PREF:090-" +
                            std::to_string(1000 + i % 9000) + "-5678\r\nTEL;TYPE=HOME:03-1234-" +
                            std::to_string(1000 + i % 9000) + "\r\nitem1.TEL:045-000-1111\r\nitem1.X-ABLABEL:" +
                            U8(u8"実家") + "\r\nEMAIL;TYPE=INTERNET,WORK:user" + n + "@example.jp\r\nADR;TYPE=HOME:;" +
                            U8(u8"ビル 3F;本町1-2-3;横浜市中区;神奈川県") + ";231-0005;" + U8(u8"日本") + "\r\nORG:" +
                            U8(u8"例示商事;営業部") + "\r\nBDAY:1985-04-01\r\n";
        lines += "NOTE:" + U8(u8"打ち合わせのメモ\\n次回は来週の火曜日\\, 午後二時から。資料を忘れずに持参すること。") + n +
                 "\r\nEND:VCARD\r\n";
        // Folded at 75 octets, as the writer folds.
        size_t at = 0;
        // Each line ends in CR LF because the card text is built that way, so find always
        // succeeds. The line goes to AppendFolded without its CR LF, and at skips those two bytes.
        while (at < lines.size()) {
            size_t end = lines.find("\r\n", at);
            AppendFolded(out, std::string_view(lines).substr(at, end - at));
            at = end + 2;
        }
    }
    return out;
}

}  // namespace

int main() {
    const int kCards = 5000;
    const int kRounds = 9;
    // Made once, outside every timing, so all rounds work on the same bytes.
    std::string data = GeneratedCards(kCards);
    size_t sink = 0;

    // Each measurement adds its result's size to sink, so every piece of timed work feeds the exit
    // code.
    double split = MedianTime(kRounds, [&] { sink += SplitLines(data).size(); });
    double read = MedianTime(kRounds, [&] {
        VCardReadResult result = ReadVCards(data);
        // A mismatch is only printed and the timing still counts, so this message is what flags a
        // wrong read.
        if (result.cards.size() != kCards || !result.errors.empty()) std::printf("wrong read\n");
        sink += result.cards.size();
    });

    // The lines and cards are prepared outside the timings, so the join and the writes measure
    // only their own work.
    std::vector<std::string> lines = SplitLines(data);
    VCardReadResult cards = ReadVCards(data);
    double join = MedianTime(kRounds, [&] { sink += JoinLines(lines).size(); });
    std::string written;
    // written keeps the last round's output for the byte comparison printed at the end; the 4.0
    // output is only timed.
    double write = MedianTime(kRounds, [&] {
        written = WriteVCards(cards.cards);
        sink += written.size();
    });
    double write40 = MedianTime(kRounds, [&] { sink += WriteVCards(cards.cards, VCardVersion::V40).size(); });

    std::printf("vCard: %d cards, %zu bytes, %zu lines (median of %d rounds)\n", kCards, data.size(), lines.size(),
                kRounds);
    std::printf("  plain split into lines   %8.2f ms\n", split * 1e3);
    std::printf("  read                     %8.2f ms   %.2fx the split (goal 3x)\n", read * 1e3, read / split);
    std::printf("  plain join of the lines  %8.2f ms\n", join * 1e3);
    std::printf("  write 3.0                %8.2f ms   %.2fx the split (goal 3x), %.2fx the join\n", write * 1e3,
                write / split, write / join);
    std::printf("  write 4.0                %8.2f ms   %.2fx the split, %.2fx the join\n", write40 * 1e3,
                write40 / split, write40 / join);
    // The cards were made in the form the writer gives: written back, they
    // are the same bytes.
    std::printf("  written 3.0 equals the input: %s\n", written == data ? "yes" : "no");
    // Returns 1 only when nothing at all was counted.
    return sink == 0;
}
