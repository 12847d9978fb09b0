// Reading a calendar file into the component tree, with the problems found
// on the way.
#include <algorithm>
#include <cstdint>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_rrule.h"
#include "kit/formats/icalendar_value.h"

namespace {

// Deeper nesting than this is no calendar; it is read no further.
constexpr size_t kMaxDepth = 32;
// A file that is all damage gives this many errors and a last one that says so.
constexpr size_t kMaxErrors = 100;

// Collects problems for the caller and stops at kMaxErrors entries, a limit that also counts any
// entries the caller's vector already held. Further problems are only counted, and the destructor
// appends one line-0 entry with that count. Because the destructor runs when ReadIcalendar
// returns, after its sort, the count always ends up last. A null vector turns every Add into a
// no-op, and the destructor then does nothing.
class ErrorList {
  public:
    explicit ErrorList(std::vector<FormatError>* errors) : errors_(errors) {}
    ~ErrorList() {
        if (errors_ && dropped_)
            errors_->push_back(FormatError{
                0, Utf8Literal(u8"ほかにも") + std::to_string(dropped_) + Utf8Literal(u8"件の誤りがあります")});
    }
    void Add(size_t line, std::string message) {
        if (!errors_) return;
        if (errors_->size() >= kMaxErrors) {
            ++dropped_;
            return;
        }
        errors_->push_back(FormatError{line, std::move(message)});
    }

  private:
    std::vector<FormatError>* errors_;
    size_t dropped_ = 0;
};

// Trims only spaces and tabs, from both ends; other whitespace is kept.
std::string_view TrimmedValue(std::string_view value) {
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    return value;
}

// A value for a message: at most about 40 bytes, never cut inside a character.
std::string Quoted(std::string_view value) {
    std::string out = Utf8Literal(u8"「");
    if (value.size() > 40) {
        size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        out.append(value.substr(0, cut));
        out += "...";
    } else {
        out.append(value);
    }
    return out + Utf8Literal(u8"」");
}

bool IsDateTimeProperty(const IcalProperty& property) {
    // The single-valued date-time properties; EXDATE and RDATE hold lists and are checked on their
    // own branch.
    static const char* const kNames[] = {"DTSTART", "DTEND",   "DUE",     "RECURRENCE-ID",
                                         "COMPLETED", "DTSTAMP", "CREATED", "LAST-MODIFIED"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* name) { return property.Is(name); });
}

// Accepts an optional sign and at most 9 digits, so the value (at most 999999999) cannot overflow
// an int. Example: " 07 " trims to 7 and passes for 0–9; "10" fails that range.
bool IsWholeNumber(std::string_view text, int low, int high) {
    text = TrimmedValue(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    return value >= low && value <= high;
}

// Checks the values of the properties whose meaning this library uses; a
// wrong one is reported and kept as written.
void CheckValue(const IcalProperty& property, ErrorList& errors) {
    const size_t line = property.LineNumber();
    std::string name(property.Name());
    std::string_view value = property.Value();
    // Builds the message from the upper-cased property name, the value quoted and shortened by
    // Quoted, and the given reason.
    auto report = [&](const char8_t* what) {
        errors.Add(line, AsciiUpper(name) + Utf8Literal(u8"の値") + Quoted(value) + Utf8Literal(what));
    };
    IcalDateTime time;
    if (IsDateTimeProperty(property)) {
        // Parsed with an empty time zone, because only the form of the value is checked here.
        if (!ParseIcalDateTime(value, property.Parameter("VALUE"), "", &time))
            report(u8"は日付・時刻として正しくありません");
    } else if (property.Is("EXDATE") || property.Is("RDATE")) {
        std::string valueType = property.Parameter("VALUE");
        for (const std::string& item : SplitEscaped(value, ',')) {
            IcalPeriod period;
            if (!ParseIcalPeriod(item, valueType, "", &period)) {
                // Only the first bad item of a list is reported; the break keeps one line from
                // giving several errors.
                report(u8"は日付・時刻として正しくありません");
                break;
            }
        }
    } else if (property.Is("DURATION")) {
        IcalDuration duration;
        if (!ParseIcalDuration(value, &duration)) report(u8"は期間として正しくありません");
    } else if (property.Is("TRIGGER")) {
        IcalDuration duration;
        // VALUE=DATE-TIME, in any case, selects the absolute form; any other VALUE is read as a
        // duration.
        bool absolute = EqualsIgnoringAsciiCase(property.Parameter("VALUE"), "DATE-TIME");
        if (absolute ? !ParseIcalDateTime(value, "", "", &time) : !ParseIcalDuration(value, &duration))
            report(u8"は通知の時刻として正しくありません");
    } else if (property.Is("RRULE") || property.Is("EXRULE")) {
        RecurrenceRule rule;
        std::string problem;
        // The parser's own explanation is appended, so an RRULE error says what it could not read.
        if (!ParseRecurrenceRule(value, &rule, &problem))
            errors.Add(line, AsciiUpper(name) + Quoted(value) + Utf8Literal(u8"を読めません: ") + problem);
    } else if (property.Is("TZOFFSETFROM") || property.Is("TZOFFSETTO")) {
        int offset = 0;
        if (!ParseUtcOffset(TrimmedValue(value), &offset)) report(u8"は時差として正しくありません");
    } else if (property.Is("PRIORITY")) {
        if (!IsWholeNumber(value, 0, 9)) report(u8"は0〜9の数ではありません");
    } else if (property.Is("PERCENT-COMPLETE")) {
        if (!IsWholeNumber(value, 0, 100)) report(u8"は0〜100の数ではありません");
    } else if (property.Is("SEQUENCE")) {
        if (!IsWholeNumber(value, 0, 999999999)) report(u8"は0以上の数ではありません");
    }
}

// Calendar files are UTF-8; old programs of this country wrote Shift-JIS.
// Each line is looked at on its own, so that a stray byte elsewhere changes
// nothing: one that is not UTF-8 but is Shift-JIS throughout is converted,
// anything else keeps its bytes.
void DecodeLine(std::string& text) {
    bool ascii = true;
    // A line of pure ASCII or valid UTF-8 is left untouched.
    for (char c : text) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii || IsValidUtf8(text)) return;
    size_t at = 0;
    char32_t character;
    // Every character must decode, otherwise the whole line keeps its bytes; a half-converted line
    // is never produced.
    while (at < text.size())
        if (!DecodeAnsi(text, &at, &character)) return;
    text = AnsiToUtf8(text);
}

}  // namespace

IcalDocument ReadIcalendar(std::string_view data, std::vector<FormatError>* errors) {
    // Lines are unfolded, decoded and parsed into properties one at a time. BEGIN and END push and
    // pop the `open` stack, each property goes to the innermost open component, and close() hands
    // a finished component to its parent or to the document. Damage is reported and reading
    // continues, so the caller always gets a document.
    ErrorList problems(errors);
    IcalDocument document;
    std::vector<IcalComponent> open;  // the components begun and not yet ended, outermost first
    size_t skippedDepth = 0;          // components begun inside one nested too deeply
    bool reportedOutside = false;

    // Pops the innermost open component and attaches it to its parent, or to the document's top
    // level when it was outermost.
    auto close = [&]() {
        IcalComponent done = std::move(open.back());
        open.pop_back();
        // A calendar of many events stays in memory while a tool runs: no spare room.
        done.properties.shrink_to_fit();
        done.components.shrink_to_fit();
        if (open.empty())
            document.components.push_back(std::move(done));
        else
            open.back().components.push_back(std::move(done));
    };

    for (LogicalLine& logical : UnfoldLines(data)) {
        const size_t lineNumber = logical.lineNumber;
        // Decoding comes before FromLine, so the name and value are parsed as UTF-8.
        DecodeLine(logical.text);
        IcalProperty property;
        FormatError error;
        // A line that does not parse as a property is reported and dropped.
        if (!IcalProperty::FromLine(std::move(logical), &property, &error)) {
            problems.Add(error.line, std::move(error.message));
            continue;
        }
        bool begin = property.Is("BEGIN"), end = property.Is("END");
        if (begin || end) {
            // Names are trimmed and upper-cased, so "end:vevent " closes "BEGIN:VEVENT".
            std::string name = AsciiUpper(TrimmedValue(property.Value()));
            // An END or BEGIN with an empty name is reported before the depth count below, so it
            // never changes skippedDepth.
            if (name.empty()) {
                problems.Add(lineNumber, Utf8Literal(begin ? u8"BEGINの後に部品の名前がありません"
                                                           : u8"ENDの後に部品の名前がありません"));
                continue;
            }
            // Inside a component begun too deep, BEGIN and END only move the counter, whatever
            // their names. Example: BEGIN sets 1, a nested BEGIN 2, then two ENDs bring it back to
            // 0, and reading resumes.
            if (skippedDepth) {
                skippedDepth += begin ? 1 : -1;
                continue;
            }
            if (begin) {
                if (open.size() >= kMaxDepth) {
                    problems.Add(lineNumber, Utf8Literal(u8"部品の入れ子が深すぎるため、BEGIN:") + name +
                                                 Utf8Literal(u8"から先を読みません"));
                    skippedDepth = 1;
                    continue;
                }
                IcalComponent component;
                component.name = std::move(name);
                component.lineNumber = lineNumber;
                // Records how many properties the parent held when this child began, that is,
                // where among the parent's lines it starts.
                component.propertiesBefore = open.empty() ? 0 : open.back().properties.size();
                open.push_back(std::move(component));
                continue;
            }
            // Searches from the innermost component outward. An END that matches no open component
            // is reported and otherwise ignored.
            auto match = std::find_if(open.rbegin(), open.rend(), [&](const IcalComponent& c) { return c.name == name; });
            if (match == open.rend()) {
                problems.Add(lineNumber,
                             Utf8Literal(u8"END:") + name + Utf8Literal(u8"に対応するBEGIN:") + name + Utf8Literal(u8"がありません"));
                continue;
            }
            // Components begun inside the one that ends here and never ended.
            size_t unclosed = static_cast<size_t>(match - open.rbegin());
            for (size_t i = 0; i < unclosed; ++i) {
                const IcalComponent& inner = open.back();
                problems.Add(inner.lineNumber, Utf8Literal(u8"BEGIN:") + inner.name + Utf8Literal(u8"がEND:") + inner.name +
                                                   Utf8Literal(u8"で閉じられていません"));
                close();
            }
            close();
            continue;
        }
        // Properties inside a skipped component are dropped.
        if (skippedDepth) continue;
        if (open.empty()) {
            // Every property outside all components is dropped, but only the first one is
            // reported.
            if (!reportedOutside)
                problems.Add(lineNumber, Utf8Literal(u8"BEGIN:VCALENDARとEND:VCALENDARの外に項目があります"));
            reportedOutside = true;
            continue;
        }
        // A bad value is reported but the property is still kept as written.
        CheckValue(property, problems);
        open.back().properties.push_back(std::move(property));
    }
    // Components still open at the end are reported and closed innermost first, which keeps their
    // nesting.
    while (!open.empty()) {
        const IcalComponent& inner = open.back();
        problems.Add(inner.lineNumber, Utf8Literal(u8"BEGIN:") + inner.name + Utf8Literal(u8"がEND:") + inner.name +
                                           Utf8Literal(u8"で閉じられていません"));
        close();
    }
    // Reports a line-0 error when document.Calendar() yields nothing.
    if (!document.Calendar()) problems.Add(0, Utf8Literal(u8"BEGIN:VCALENDARがありません"));
    // In the order of the file; what concerns the whole file last.
    if (errors)
        std::stable_sort(errors->begin(), errors->end(), [](const FormatError& a, const FormatError& b) {
            return (a.line == 0 ? SIZE_MAX : a.line) < (b.line == 0 ? SIZE_MAX : b.line);
        });
    return document;
}
