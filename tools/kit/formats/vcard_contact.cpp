// The address book's fields read from a card's lines and put back.
#include "kit/formats/vcard_contact.h"

#include <algorithm>
#include <map>

#include "kit/formats/vcard_phonetic.h"
#include "kit/formats/vcard_transfer.h"

using namespace std::string_view_literals;

namespace {

// The parts of a structured value, unescaped.
std::vector<std::string> Parts(std::string_view value) {
    // Splitting on unescaped ';' before unescaping keeps an escaped "\;" inside its part.
    std::vector<std::string> parts = SplitEscaped(value, ';');
    for (std::string& part : parts) part = VCardText(part);
    return parts;
}

std::string Part(const std::vector<std::string>& parts, size_t index) {
    // Missing trailing parts read as empty; for example, N:Doe;John gives empty additional, prefix
    // and suffix.
    return index < parts.size() ? parts[index] : std::string();
}

std::string JoinParts(const std::vector<std::string>& parts) {
    // The inverse of Parts: each part is escaped, and empty parts are still written, so
    // {"a","",""} gives "a;;".
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ';';
        out += EscapeText(parts[i]);
    }
    return out;
}

// Text for a value that is not text-escaped (numbers): line breaks become
// spaces, as a line cannot hold them.
std::string OneLine(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '\r', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

struct Kinds {
    // TYPE values are lowered and kept once each, in first-seen order.
    std::vector<std::string> kinds;
    bool preferred = false;
};

// Both repeated TYPE parameters and comma lists inside one value are read; for example,
// TYPE=WORK,pref;TYPE=work gives kinds {"work"} and preferred. For email, "internet" is dropped.
Kinds KindsOf(const ContentLine& line, bool email) {
    Kinds result;
    for (const ContentParameter& parameter : line.parameters) {
        // A PREF parameter marks the item preferred whatever its value.
        if (parameter.name == "PREF"sv) result.preferred = true;
        if (parameter.name != "TYPE"sv) continue;
        for (const std::string& value : parameter.values) {
            for (const std::string& one : SplitEscaped(value, ',')) {
                std::string kind = AsciiLower(one);
                if (kind.empty()) continue;
                if (kind == "pref") {
                    result.preferred = true;
                } else if (!(email && kind == "internet") &&
                           std::find(result.kinds.begin(), result.kinds.end(), kind) == result.kinds.end()) {
                    result.kinds.push_back(kind);
                }
            }
        }
    }
    return result;
}

void PutKinds(ContentLine& line, const std::vector<std::string>& kinds, bool preferred) {
    // Old TYPE and PREF go first, so preference is written only as a TYPE value; for example,
    // {"cell","voice"} with preferred gives TYPE=CELL,VOICE,PREF, and nothing gives no TYPE at
    // all.
    line.RemoveParameter("TYPE");
    line.RemoveParameter("PREF");
    ContentParameter type{"TYPE", {}};
    for (const std::string& kind : kinds)
        if (!kind.empty()) type.values.push_back(AsciiUpper(kind));
    if (preferred) type.values.push_back("PREF");
    if (!type.values.empty()) line.parameters.push_back(std::move(type));
}

std::string MediaTypeOfType(std::string_view type) {
    // A full media type is kept lowered; a bare subtype gets "image/", so "JPG" gives "image/jpeg"
    // and "" stays "".
    std::string lower = AsciiLower(type);
    if (lower.find('/') != std::string::npos) return lower;
    if (lower == "jpg") lower = "jpeg";
    return lower.empty() ? "" : "image/" + lower;
}

ContactPhoto PhotoOf(const ContentLine& line) {
    ContactPhoto photo;
    // Inline base64 with the subtype in TYPE.
    if (line.ParameterHasValue("ENCODING", "b")) {
        DecodeBase64(line.value, &photo.bytes);
        photo.mediaType = MediaTypeOfType(line.Parameter("TYPE"));
    } else if (line.value.compare(0, 5, "data:") == 0) {
        size_t comma = line.value.find(',');
        std::string head = line.value.substr(5, comma == std::string::npos ? std::string::npos : comma - 5);
        std::string data = comma == std::string::npos ? "" : line.value.substr(comma + 1);
        size_t semicolon = head.find(';');
        photo.mediaType = AsciiLower(head.substr(0, semicolon));
        if (head.find(";base64") != std::string::npos) {
            DecodeBase64(data, &photo.bytes);
        } else {
            photo.uri = line.value;
        }
    } else {
        // Anything else is a URI, typed by MEDIATYPE.
        photo.uri = OneLine(line.value);
        photo.mediaType = MediaTypeOfType(line.Parameter("MEDIATYPE"));
    }
    // Decoded bytes without a usable type are typed by their leading bytes.
    if (!photo.bytes.empty() && (photo.mediaType.empty() || photo.mediaType == "image/"))
        photo.mediaType = SniffImageType(photo.bytes);
    if (line.HasParameter("MEDIATYPE") && photo.mediaType.empty()) photo.mediaType = AsciiLower(line.Parameter("MEDIATYPE"));
    return photo;
}

ContentLine PhotoLine(const ContactPhoto& photo) {
    ContentLine line;
    line.name = "PHOTO";
    if (!photo.bytes.empty()) {
        line.parameters.push_back({"ENCODING", {"b"}});
        // Without a slash, find gives npos and npos + 1 wraps to 0, so the whole type is used;
        // "image/png" and "png" both give TYPE=PNG.
        std::string type = photo.mediaType.empty() ? SniffImageType(photo.bytes) : photo.mediaType;
        size_t slash = type.find('/');
        if (!type.empty()) line.parameters.push_back({"TYPE", {AsciiUpper(type.substr(slash + 1))}});
        line.value = EncodeBase64(photo.bytes);
    } else {
        // Without bytes, the photo is written as a URI.
        line.parameters.push_back({"VALUE", {"uri"}});
        line.value = OneLine(photo.uri);
    }
    return line;
}

// ------------------------------------------------------------- putting back
using Lines = std::vector<ContentLine>;

bool GroupUsed(const Lines& lines, const std::string& group, const ContentLine* except) {
    for (const ContentLine& line : lines)
        if (&line != except && line.name != "X-ABLABEL"sv && EqualsIgnoringAsciiCase(line.group, group)) return true;
    return false;
}

// Names for new groups: "item" and a number above every one in use.
class GroupNames {
public:
    explicit GroupNames(const Lines& lines) {
        for (const ContentLine& line : lines) {
            // Only "item" followed by digits counts; "item" alone and "itemA" are skipped.
            if (line.group.size() <= 4 || !EqualsIgnoringAsciiCase(line.group.substr(0, 4), "item")) continue;
            int number = 0;
            bool digits = true;
            for (char c : line.group.substr(4)) {
                // Stopping once the number passes 100000 keeps it from overflowing; such a group
                // is ignored.
                if (c < '0' || c > '9' || number > 100000) {
                    digits = false;
                    break;
                }
                number = number * 10 + (c - '0');
            }
            if (digits) highest_ = std::max(highest_, number);
        }
    }
    // The number rises before use, so each call gives a new name; with item1, ITEM7 and item2x
    // present, the first call gives "item8".
    std::string Next() { return "item" + std::to_string(++highest_); }

private:
    int highest_ = 0;
};

// Sets, adds or removes the X-ABLabel of a group.
void PutGroupLabel(Lines& lines, const std::string& group, const std::string& label) {
    auto found = std::find_if(lines.begin(), lines.end(), [&](const ContentLine& l) {
        return l.name == "X-ABLABEL"sv && EqualsIgnoringAsciiCase(l.group, group);
    });
    if (found != lines.end()) {
        if (label.empty()) {
            // An empty label removes every label line of the group, not just the first.
            lines.erase(std::remove_if(found, lines.end(),
                                       [&](const ContentLine& l) {
                                           return l.name == "X-ABLABEL"sv && EqualsIgnoringAsciiCase(l.group, group);
                                       }),
                        lines.end());
        } else {
            found->value = EscapeText(label);
        }
        return;
    }
    if (label.empty()) return;
    auto owner = std::find_if(lines.begin(), lines.end(),
                              [&](const ContentLine& l) { return EqualsIgnoringAsciiCase(l.group, group); });
    ContentLine line;
    line.group = group;
    line.name = "X-ABLABEL";
    line.value = EscapeText(label);
    // A new label goes right after the first line of its group, or at the end when no line has
    // that group.
    lines.insert(owner == lines.end() ? lines.end() : owner + 1, std::move(line));
}

// A list field over the lines of one name, one item a line in order: items
// that differ rewrite their line (keeping its group and the parameters
// they do not own), items beyond the old ones add lines after the last of
// them, lines beyond the new ones go (with their group's label).
template <class Item, class Write, class LabelOf>
void PutList(Lines& lines, std::string_view name, const std::vector<Item>& before, const std::vector<Item>& after,
             Write write, LabelOf labelOf) {
    // Equal lists leave the lines untouched, order and groups included.
    if (before == after) return;
    // Names are taken from the lines as they stand before any change, so new groups never collide
    // with old ones.
    GroupNames groups(lines);
    // How many lines (labels aside) each group holds: a line that shares
    // its group with others takes a group of its own for a new label.
    std::map<std::string, int> members;
    for (const ContentLine& line : lines)
        if (!line.group.empty() && line.name != "X-ABLABEL"sv) ++members[AsciiUpper(line.group)];
    Lines out;
    std::vector<std::pair<std::string, std::string>> labels;  // group, label to put
    std::vector<std::string> dropped;
    size_t index = 0;
    // Stays npos until a list line is kept; afterwards it points just past that line, or past its
    // label when the label follows at once.
    size_t insertAt = std::string::npos;
    std::string lastGroup;
    for (ContentLine& line : lines) {
        if (line.name != name) {
            // New lines go after the last line of the list and its label.
            bool label = line.name == "X-ABLABEL"sv && !lastGroup.empty() && insertAt == out.size() &&
                         EqualsIgnoringAsciiCase(line.group, lastGroup);
            out.push_back(std::move(line));
            if (label) insertAt = out.size();
            continue;
        }
        // Lines match items by position: the i-th line of the name holds item i, as ReadContact
        // collected them.
        if (index < after.size()) {
            // Unchanged items keep their line as it is.
            if (index >= before.size() || !(before[index] == after[index])) {
                write(line, after[index]);
                std::string label = labelOf(after[index]);
                std::string old = index < before.size() ? labelOf(before[index]) : std::string();
                if (label != old) {
                    // A group with other lines would pass the new label on to them, so the line
                    // leaves it; for example, TEL and EMAIL in item1 labelled "Work", with TEL
                    // relabelled "Home", moves TEL to a fresh group.
                    if (!line.group.empty() && members[AsciiUpper(line.group)] > 1)
                        line.group = label.empty() ? std::string() : groups.Next();
                    if (line.group.empty() && !label.empty()) line.group = groups.Next();
                    // An empty label is queued too, so a sole-member group loses its old label.
                    if (!line.group.empty()) labels.emplace_back(line.group, label);
                }
            }
            lastGroup = line.group;
            out.push_back(std::move(line));
            insertAt = out.size();
        } else if (!line.group.empty()) {
            // Lines beyond the new items are dropped; their groups are noted so their labels can
            // go once nothing else uses them.
            dropped.push_back(line.group);
        }
        ++index;
    }
    Lines added;
    // Here index counts the old lines of the name, so only items past them are added, each
    // labelled one in a fresh group with its label right after it.
    for (size_t i = index; i < after.size(); ++i) {
        ContentLine line;
        line.name = std::string(name);
        write(line, after[i]);
        std::string label = labelOf(after[i]);
        if (!label.empty()) {
            line.group = groups.Next();
            ContentLine labelLine;
            labelLine.group = line.group;
            labelLine.name = "X-ABLABEL";
            labelLine.value = EscapeText(label);
            added.push_back(std::move(line));
            added.push_back(std::move(labelLine));
        } else {
            added.push_back(std::move(line));
        }
    }
    // When no line of the name was kept, new ones go at the end.
    if (insertAt == std::string::npos) insertAt = out.size();
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
    // Labels are put after the insertion, so they land next to the lines in their final places.
    for (const auto& [group, label] : labels) PutGroupLabel(out, group, label);
    for (const std::string& group : dropped)
        if (!GroupUsed(out, group, nullptr)) PutGroupLabel(out, group, "");
    lines = std::move(out);
}

// A field of one line: the first line of the name takes the value;
// `removeOthers` removes the later ones. An empty value removes them all.
void PutSingle(Lines& lines, std::string_view name, const std::string& value, bool removeOthers) {
    // An empty value removes every line of the name.
    if (value.empty()) removeOthers = true;
    bool first = true;
    Lines out;
    for (ContentLine& line : lines) {
        if (line.name != name) {
            out.push_back(std::move(line));
            continue;
        }
        // The first line keeps its group and parameters; only its value changes.
        if (first && !value.empty()) {
            line.value = value;
            out.push_back(std::move(line));
        } else if (!first && !removeOthers) {
            out.push_back(std::move(line));
        }
        first = false;
    }
    // With no line of the name, a new one is added at the end.
    if (first && !value.empty()) {
        ContentLine line;
        line.name = std::string(name);
        line.value = value;
        out.push_back(std::move(line));
    }
    lines = std::move(out);
}

// Items without labels, so URL lines never gain a group.
std::string NoLabel(const std::string&) { return ""; }

}  // namespace

std::string SniffImageType(std::string_view bytes) {
    // Leading bytes are checked against the JPEG, PNG, GIF and BMP signatures; anything else gives
    // "".
    if (bytes.substr(0, 3) == "\xFF\xD8\xFF") return "image/jpeg";
    if (bytes.substr(0, 8) == "\x89PNG\r\n\x1A\n") return "image/png";
    if (bytes.substr(0, 4) == "GIF8") return "image/gif";
    if (bytes.substr(0, 2) == "BM") return "image/bmp";
    return "";
}

bool ParseContactDate(std::string_view text, ContactDate* date) {
    // A time after 'T' is dropped and dashes are skipped; only YYYYMMDD or "--" with MMDD is
    // accepted.
    size_t t = text.find('T');
    if (t != std::string_view::npos) text = text.substr(0, t);
    std::string digits;
    bool noYear = text.substr(0, 2) == "--";
    if (noYear) text.remove_prefix(2);
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c != '-') {
            return false;
        }
    }
    ContactDate parsed;
    auto number = [&](size_t at, size_t length) { return std::stoi(digits.substr(at, length)); };
    // "--0412" and "--04-12" give April 12 with no year; "1985-04-12" gives 1985-04-12.
    if (noYear && digits.size() == 4) {
        parsed.month = number(0, 2);
        parsed.day = number(2, 2);
    } else if (!noYear && digits.size() == 8) {
        parsed.year = number(0, 4);
        parsed.month = number(4, 2);
        parsed.day = number(6, 2);
    } else {
        return false;
    }
    // The check covers 1 to 12 and 1 to 31 only, not the length of each month; on failure *date is
    // left as it was.
    if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > 31) return false;
    *date = parsed;
    return true;
}

std::string FormatContactDate(const ContactDate& date, VCardVersion version) {
    if (date.Empty()) return "";
    // Each call writes the last two digits of n.
    auto two = [](int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); };
    bool basic = version == VCardVersion::V40;
    std::string monthDay = two(date.month) + (basic ? "" : "-") + two(date.day);
    if (date.year == 0) return "--" + monthDay;
    // The year is written as two pairs, so it always has four digits; 985 gives "0985", and 4.0
    // gives "19850412" where 3.0 gives "1985-04-12".
    std::string year = two(date.year / 100) + two(date.year % 100);
    return year + (basic ? "" : "-") + monthDay;
}

Contact ReadContact(const VCard& card) {
    Contact contact;
    NameReading reading = ReadNameReading(card);
    contact.familyReading = reading.family;
    contact.givenReading = reading.given;
    bool haveUid = false, haveFn = false, haveN = false, haveOrg = false, haveTitle = false, haveBday = false,
         havePhoto = false, haveRev = false;
    // Single fields take the first line of their name; list fields gather every line in order,
    // which PutList's matching by position relies on.
    for (const ContentLine& line : card.properties) {
        const std::string& name = line.name;
        if (name == "UID"sv && !haveUid) {
            contact.uid = VCardText(line.value), haveUid = true;
        } else if (name == "FN"sv && !haveFn) {
            contact.formattedName = VCardText(line.value), haveFn = true;
        } else if (name == "N"sv && !haveN) {
            std::vector<std::string> parts = Parts(line.value);
            contact.name = {Part(parts, 0), Part(parts, 1), Part(parts, 2), Part(parts, 3), Part(parts, 4)};
            haveN = true;
        } else if (name == "ORG"sv && !haveOrg) {
            std::vector<std::string> parts = Parts(line.value);
            contact.company = Part(parts, 0);
            contact.department = Part(parts, 1);
            haveOrg = true;
        } else if (name == "TITLE"sv && !haveTitle) {
            contact.title = VCardText(line.value), haveTitle = true;
        } else if (name == "TEL"sv) {
            Kinds kinds = KindsOf(line, false);
            std::string number = OneLine(line.value);
            // A tel: address (VALUE=uri, as 4.0 writes numbers) without its scheme.
            if (EqualsIgnoringAsciiCase(line.Parameter("VALUE"), "uri") &&
                EqualsIgnoringAsciiCase(std::string_view(number).substr(0, 4), "tel:"))
                number = number.substr(4);
            contact.phones.push_back({number, kinds.kinds, card.GroupLabel(line), kinds.preferred});
        } else if (name == "EMAIL"sv) {
            Kinds kinds = KindsOf(line, true);
            contact.emails.push_back({VCardText(line.value), kinds.kinds, card.GroupLabel(line), kinds.preferred});
        } else if (name == "ADR"sv) {
            std::vector<std::string> parts = Parts(line.value);
            Kinds kinds = KindsOf(line, false);
            contact.addresses.push_back({Part(parts, 0), Part(parts, 1), Part(parts, 2), Part(parts, 3), Part(parts, 4),
                                         Part(parts, 5), Part(parts, 6), kinds.kinds, card.GroupLabel(line),
                                         kinds.preferred});
        } else if (name == "BDAY"sv && !haveBday) {
            // A BDAY that does not parse leaves the birthday empty but still stops later BDAY
            // lines from being read.
            ParseContactDate(line.value, &contact.birthday);
            haveBday = true;
        } else if (name == "CATEGORIES"sv) {
            for (const std::string& category : SplitEscaped(line.value, ',')) {
                std::string text = VCardText(category);
                if (!text.empty()) contact.categories.push_back(text);
            }
        } else if (name == "NOTE"sv) {
            // NOTE lines are joined with newlines.
            if (!contact.note.empty()) contact.note += '\n';
            contact.note += VCardText(line.value);
        } else if (name == "PHOTO"sv && !havePhoto) {
            contact.photo = PhotoOf(line), havePhoto = true;
        } else if (name == "URL"sv) {
            contact.urls.push_back(VCardText(line.value));
        } else if (name == "REV"sv && !haveRev) {
            contact.revision = OneLine(line.value), haveRev = true;
        }
    }
    return contact;
}

void ApplyContact(VCard& card, const Contact& contact) {
    // The card's current reading is taken before any change; only fields that differ from it are
    // rewritten, so the rest keep their lines and unknown parameters.
    const Contact now = ReadContact(card);
    Lines& lines = card.properties;
    // An empty value removes every UID line.
    if (contact.uid != now.uid) PutSingle(lines, "UID", EscapeText(contact.uid), false);
    if (contact.formattedName != now.formattedName) PutSingle(lines, "FN", EscapeText(contact.formattedName), false);
    // The reading first: it may add N (4.0) or take SORT-AS off it.
    if (contact.familyReading != now.familyReading || contact.givenReading != now.givenReading)
        PutNameReading(card, {contact.familyReading, contact.givenReading},
                       card.version == VCardVersion::V40 ? VCardVersion::V40 : VCardVersion::V30);
    if (!(contact.name == now.name)) {
        const ContactName& n = contact.name;
        bool empty = n.family.empty() && n.given.empty() && n.additional.empty() && n.prefix.empty() && n.suffix.empty();
        // N is kept even when empty when it carries the reading (SORT-AS).
        bool keep = HasSortAsReading(card);
        PutSingle(lines, "N", empty && !keep ? "" : JoinParts({n.family, n.given, n.additional, n.prefix, n.suffix}),
                  false);
    }
    if (contact.company != now.company || contact.department != now.department) {
        const ContentLine* org = card.Find("ORG");
        // ORG parts after the department are kept from the existing line, and trailing empty parts
        // are trimmed; for example, "Acme;Sales;East" with no department gives "Acme;;East".
        std::vector<std::string> parts = org ? Parts(org->value) : std::vector<std::string>();
        if (parts.size() < 2) parts.resize(2);
        parts[0] = contact.company;
        parts[1] = contact.department;
        while (parts.size() > 1 && parts.back().empty()) parts.pop_back();
        bool empty = parts.size() == 1 && parts[0].empty();
        PutSingle(lines, "ORG", empty ? "" : JoinParts(parts), false);
    }
    if (contact.title != now.title) PutSingle(lines, "TITLE", EscapeText(contact.title), false);

    PutList(
        lines, "TEL", now.phones, contact.phones,
        [](ContentLine& line, const ContactPhone& phone) {
            line.value = OneLine(phone.number);
            // A number that no longer starts with "tel:" loses VALUE=uri, so it is not written as
            // a URI.
            if (EqualsIgnoringAsciiCase(line.Parameter("VALUE"), "uri") &&
                !EqualsIgnoringAsciiCase(std::string_view(line.value).substr(0, 4), "tel:"))
                line.RemoveParameter("VALUE");
            PutKinds(line, phone.kinds, phone.preferred);
        },
        [](const ContactPhone& phone) { return phone.label; });
    PutList(
        lines, "EMAIL", now.emails, contact.emails,
        [](ContentLine& line, const ContactEmail& email) {
            line.value = EscapeText(email.address);
            PutKinds(line, email.kinds, email.preferred);
        },
        [](const ContactEmail& email) { return email.label; });
    PutList(
        lines, "ADR", now.addresses, contact.addresses,
        [](ContentLine& line, const ContactAddress& a) {
            // The seven ADR parts, in the order Parts reads them.
            line.value = JoinParts({a.poBox, a.extended, a.street, a.locality, a.region, a.postalCode, a.country});
            PutKinds(line, a.kinds, a.preferred);
        },
        [](const ContactAddress& address) { return address.label; });
    PutList(
        lines, "URL", now.urls, contact.urls,
        [](ContentLine& line, const std::string& url) { line.value = EscapeText(url); }, NoLabel);

    if (!(contact.birthday == now.birthday))
        PutSingle(lines, "BDAY", FormatContactDate(contact.birthday, VCardVersion::V30), false);
    if (contact.categories != now.categories) {
        std::string value;
        for (const std::string& category : contact.categories) {
            if (category.empty()) continue;
            if (!value.empty()) value += ',';
            value += EscapeText(category);
        }
        // All categories collapse into the first CATEGORIES line; an empty list removes them all.
        PutSingle(lines, "CATEGORIES", value, true);
    }
    // All notes merge into one line, as ReadContact joined them.
    if (contact.note != now.note) PutSingle(lines, "NOTE", EscapeText(contact.note), true);
    if (!(contact.photo == now.photo)) {
        // Only the first PHOTO line is replaced or removed, as ReadContact reads only that one; a
        // replacement keeps its group.
        auto first = std::find_if(lines.begin(), lines.end(), [](const ContentLine& l) { return l.name == "PHOTO"sv; });
        if (contact.photo.Empty()) {
            if (first != lines.end()) lines.erase(first);
        } else if (first != lines.end()) {
            ContentLine line = PhotoLine(contact.photo);
            line.group = first->group;
            *first = std::move(line);
        } else {
            lines.push_back(PhotoLine(contact.photo));
        }
    }
    if (contact.revision != now.revision) PutSingle(lines, "REV", OneLine(contact.revision), false);
}
