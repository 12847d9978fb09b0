// The component tree of a calendar file, its properties kept as written,
// and the writer.
#include "kit/formats/icalendar_document.h"

#include <algorithm>

namespace {

// Line breaks in a value would end the line: they become "\n".
std::string WithoutLineBreaks(std::string_view value) {
    // Most values hold no line break and are copied as they are.
    if (value.find_first_of("\r\n") == std::string_view::npos) return std::string(value);
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' || value[i] == '\n') {
            // CR LF is one break, so "a\r\nb" becomes a\nb with a single escape, not two.
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += "\\n";
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

// The name is upper-cased and line breaks in the value are escaped. Rebuild then formats the line
// and finds its spans; lineNumber_ stays 0.
IcalProperty IcalProperty::Make(std::string_view name, std::string_view rawValue) {
    ContentLine parts;
    parts.name = AsciiUpper(name);
    parts.value = WithoutLineBreaks(rawValue);
    IcalProperty property;
    property.Rebuild(parts);
    return property;
}

bool IcalProperty::FromLine(LogicalLine line, IcalProperty* out, FormatError* error) {
    ContentLineSpans spans;
    if (!LocateContentLine(line, &spans, error)) return false;
    // The offsets are kept as uint32_t. A line longer than that is refused after it has been
    // located, so a line without ":" reports that problem first.
    if (line.text.size() > UINT32_MAX) {
        *error = FormatError{line.lineNumber, Utf8Literal(u8"行が長すぎます")};
        return false;
    }
    // The logical line is kept whole and only the offsets of the name and value are stored. Name()
    // and Value() are then views into it without parsing again, and an untouched property is
    // written back byte for byte.
    out->line_ = std::move(line.text);
    out->nameStart_ = static_cast<uint32_t>(spans.nameStart);
    out->nameEnd_ = static_cast<uint32_t>(spans.nameEnd);
    out->valueStart_ = static_cast<uint32_t>(spans.valueStart);
    out->lineNumber_ = static_cast<uint32_t>(line.lineNumber);
    return true;
}

bool IcalProperty::Is(std::string_view name) const { return EqualsIgnoringAsciiCase(Name(), name); }

// Parses the stored line again on every call; parse errors are dropped.
ContentLine IcalProperty::Parts() const {
    ContentLine parts;
    FormatError ignored;
    ParseContentLine(LogicalLine{line_, lineNumber_}, &parts, &ignored);
    return parts;
}

std::string IcalProperty::Parameter(std::string_view name) const {
    // Without parameters the value begins right after the ":" that follows the name. For
    // NAME:value the name ends at 4 and the value starts at 5.
    if (valueStart_ == nameEnd_ + 1) return "";  // no parameters at all
    // Only the part before the value is parsed.
    ContentLine parts;
    FormatError ignored;
    // The prefix ends with ":" and an empty value, so a long value is never scanned for a
    // parameter lookup.
    if (!ParseContentLine(LogicalLine{line_.substr(0, valueStart_), lineNumber_}, &parts, &ignored)) return "";
    return parts.Parameter(name);
}

bool IcalProperty::HasParameter(std::string_view name) const {
    if (valueStart_ == nameEnd_ + 1) return false;
    ContentLine parts;
    FormatError ignored;
    if (!ParseContentLine(LogicalLine{line_.substr(0, valueStart_), lineNumber_}, &parts, &ignored)) return false;
    return parts.HasParameter(name);
}

void IcalProperty::SetValue(std::string_view rawValue) {
    // The value is the last part of the line, so cutting at valueStart_ and appending leaves the
    // name, the parameters and every stored offset as they were.
    line_.resize(valueStart_);
    line_ += WithoutLineBreaks(rawValue);
}

// The whole line is formatted again by FormatContentLine, not just the one parameter.
void IcalProperty::SetParameter(std::string_view name, std::string_view value) {
    ContentLine parts = Parts();
    parts.SetParameter(name, value);
    Rebuild(parts);
}

void IcalProperty::RemoveParameter(std::string_view name) {
    // A property without the parameter keeps its line as written instead of being reformatted.
    if (!HasParameter(name)) return;
    ContentLine parts = Parts();
    parts.RemoveParameter(name);
    Rebuild(parts);
}

// lineNumber_ is kept, so a rewritten property still reports the line it was read from.
void IcalProperty::Rebuild(const ContentLine& parts) {
    LogicalLine line{FormatContentLine(parts), lineNumber_};
    ContentLineSpans spans;
    FormatError ignored;
    LocateContentLine(line, &spans, &ignored);
    line_ = std::move(line.text);
    nameStart_ = static_cast<uint32_t>(spans.nameStart);
    nameEnd_ = static_cast<uint32_t>(spans.nameEnd);
    valueStart_ = static_cast<uint32_t>(spans.valueStart);
}

IcalComponent IcalComponent::Make(std::string_view name) {
    IcalComponent component;
    component.name = AsciiUpper(name);
    return component;
}

bool IcalComponent::Is(std::string_view componentName) const { return EqualsIgnoringAsciiCase(name, componentName); }

// Returns the first property of the name only; later ones of the same name are reached through
// FindAll.
const IcalProperty* IcalComponent::Find(std::string_view propertyName) const {
    for (const IcalProperty& property : properties)
        if (property.Is(propertyName)) return &property;
    return nullptr;
}

IcalProperty* IcalComponent::Find(std::string_view propertyName) {
    for (IcalProperty& property : properties)
        if (property.Is(propertyName)) return &property;
    return nullptr;
}

std::vector<const IcalProperty*> IcalComponent::FindAll(std::string_view propertyName) const {
    std::vector<const IcalProperty*> found;
    for (const IcalProperty& property : properties)
        if (property.Is(propertyName)) found.push_back(&property);
    return found;
}

// An equal value leaves the line untouched; a different one replaces only the value text.
IcalProperty& IcalComponent::Set(std::string_view propertyName, std::string_view rawValue) {
    if (IcalProperty* existing = Find(propertyName)) {
        if (existing->Value() != rawValue) existing->SetValue(rawValue);
        return *existing;
    }
    return Add(IcalProperty::Make(propertyName, rawValue));
}

IcalProperty& IcalComponent::Add(IcalProperty property) {
    properties.push_back(std::move(property));
    return properties.back();
}

// keptBefore[i] is the number of kept properties among the first i. Removing A from A,B,A,C gives
// [0,0,1,1,2], so a child written after A,B,A (count 3) is afterwards written after B (count 1).
// std::min clamps counts larger than the property list, and children placed after every property
// are left alone.
void IcalComponent::Remove(std::string_view propertyName) {
    // Components placed between properties keep their place among the rest.
    size_t kept = 0;
    std::vector<size_t> keptBefore(properties.size() + 1, 0);
    for (size_t i = 0; i < properties.size(); ++i) {
        keptBefore[i] = kept;
        if (!properties[i].Is(propertyName)) ++kept;
    }
    keptBefore[properties.size()] = kept;
    for (IcalComponent& child : components)
        if (child.propertiesBefore != kAfterProperties)
            child.propertiesBefore = keptBefore[std::min(child.propertiesBefore, properties.size())];
    // The properties are erased only after the remapping, because the remapping needs their old
    // positions.
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [&](const IcalProperty& p) { return p.Is(propertyName); }),
                     properties.end());
}

IcalComponent& IcalComponent::AddComponent(IcalComponent component) {
    // Whatever count the argument carried is replaced, so an added child is written after every
    // property.
    component.propertiesBefore = kAfterProperties;
    components.push_back(std::move(component));
    return components.back();
}

std::vector<const IcalComponent*> IcalComponent::Children(std::string_view componentName) const {
    std::vector<const IcalComponent*> found;
    for (const IcalComponent& child : components)
        if (child.Is(componentName)) found.push_back(&child);
    return found;
}

std::vector<IcalComponent*> IcalComponent::Children(std::string_view componentName) {
    std::vector<IcalComponent*> found;
    for (IcalComponent& child : components)
        if (child.Is(componentName)) found.push_back(&child);
    return found;
}

IcalComponent* IcalDocument::Calendar() {
    for (IcalComponent& component : components)
        if (component.Is("VCALENDAR")) return &component;
    return nullptr;
}

const IcalComponent* IcalDocument::Calendar() const {
    for (const IcalComponent& component : components)
        if (component.Is("VCALENDAR")) return &component;
    return nullptr;
}

// The calendar's properties come in the order VERSION, then PRODID.
IcalDocument NewIcalDocument(std::string_view productId) {
    IcalDocument document;
    IcalComponent calendar = IcalComponent::Make("VCALENDAR");
    calendar.Add(IcalProperty::Make("VERSION", "2.0"));
    calendar.Add(IcalProperty::Make("PRODID", productId));
    document.components.push_back(std::move(calendar));
    return document;
}

void AppendIcalComponent(std::string& out, const IcalComponent& component) {
    out += "BEGIN:";
    out += component.name;
    out += "\r\n";
    // Children are written in vector order; propertiesBefore decides only how many properties go
    // before each. With three properties and children counting 0 and 2, the output is child, P0,
    // P1, child, P2. A child with a smaller count than an earlier sibling waits behind that
    // sibling.
    size_t child = 0;
    for (size_t i = 0; i < component.properties.size(); ++i) {
        while (child < component.components.size() && component.components[child].propertiesBefore <= i)
            AppendIcalComponent(out, component.components[child++]);
        // Line() is the logical line without folding; AppendFolded splits it into physical lines
        // as it writes.
        AppendFolded(out, component.properties[i].Line());
    }
    while (child < component.components.size()) AppendIcalComponent(out, component.components[child++]);
    out += "END:";
    out += component.name;
    out += "\r\n";
}

// Top-level components are written in their order, one after another.
std::string WriteIcalendar(const IcalDocument& document) {
    std::string out;
    for (const IcalComponent& component : document.components) AppendIcalComponent(out, component);
    return out;
}
