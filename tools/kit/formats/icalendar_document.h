#pragma once
// An iCalendar file as a tree of components (VCALENDAR, VEVENT, VTODO,
// VJOURNAL, VTIMEZONE with STANDARD and DAYLIGHT, VALARM, and whatever else
// a file holds) whose properties are kept as the logical lines that were
// read. A property that nobody changes is written back exactly as it came;
// changing one rewrites that line only. Pointers and references into the
// tree are valid until a component is added to or removed from the vector
// that holds it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/content_line.h"
#include "kit/formats/format_error.h"

class IcalProperty {
  public:
    IcalProperty() = default;
    // A new line NAME:value. The value is as it goes into the file (text
    // escapes are the caller's, see EscapeText); line breaks in it are
    // written as "\n" so that the file keeps its lines.
    static IcalProperty Make(std::string_view name, std::string_view rawValue);
    // A line read from a file; false (with *error) when it has no name or
    // no ":" after its parameters.
    static bool FromLine(LogicalLine line, IcalProperty* out, FormatError* error);

    std::string_view Name() const { return std::string_view(line_).substr(nameStart_, nameEnd_ - nameStart_); }
    // Whether the property has this name, ignoring ASCII case.
    bool Is(std::string_view name) const;
    // The value as written: text escapes are still in it.
    std::string_view Value() const { return std::string_view(line_).substr(valueStart_); }
    // The first value of a parameter, or "" (names ignore case).
    std::string Parameter(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // Every part, parsed.
    ContentLine Parts() const;
    // The whole logical line as it is written.
    const std::string& Line() const { return line_; }
    // The physical line it was read from (0 for lines made here).
    size_t LineNumber() const { return lineNumber_; }

    // A new value; the name and parameters stay as they were written.
    void SetValue(std::string_view rawValue);
    void SetParameter(std::string_view name, std::string_view value);
    void RemoveParameter(std::string_view name);

  private:
    void Rebuild(const ContentLine& parts);

    std::string line_;
    uint32_t nameStart_ = 0;
    uint32_t nameEnd_ = 0;
    uint32_t valueStart_ = 0;
    uint32_t lineNumber_ = 0;  // a file of more lines than this is no calendar
};

struct IcalComponent {
    // After every property of the parent (for components made here).
    static constexpr size_t kAfterProperties = SIZE_MAX;

    std::string name;                       // upper case: "VEVENT", "X-FOO"
    std::vector<IcalProperty> properties;   // in the order read
    std::vector<IcalComponent> components;  // in the order read
    size_t lineNumber = 0;                  // of its BEGIN line; 0 when made here
    // How many of the parent's properties came before this component in
    // the file, so that a file that mixes them is written back in its order.
    size_t propertiesBefore = kAfterProperties;

    static IcalComponent Make(std::string_view name);

    bool Is(std::string_view componentName) const;
    const IcalProperty* Find(std::string_view propertyName) const;
    IcalProperty* Find(std::string_view propertyName);
    std::vector<const IcalProperty*> FindAll(std::string_view propertyName) const;
    // Sets the value of the first property of the name (its parameters
    // stay), or adds the property when there is none.
    IcalProperty& Set(std::string_view propertyName, std::string_view rawValue);
    IcalProperty& Add(IcalProperty property);
    // Removes every property of the name.
    void Remove(std::string_view propertyName);

    IcalComponent& AddComponent(IcalComponent component);
    std::vector<const IcalComponent*> Children(std::string_view componentName) const;
    std::vector<IcalComponent*> Children(std::string_view componentName);
};

struct IcalDocument {
    // The top-level components: normally one VCALENDAR.
    std::vector<IcalComponent> components;

    // The first VCALENDAR, or null.
    IcalComponent* Calendar();
    const IcalComponent* Calendar() const;
};

// A new document: a VCALENDAR with VERSION:2.0 and the given PRODID.
IcalDocument NewIcalDocument(std::string_view productId);

// Reads a file's bytes. UTF-8 (with or without byte-order mark) is read as
// it is; a line that is not UTF-8 but is Shift-JIS throughout is taken as
// Shift-JIS (other bytes are kept as they are). Damaged input is read as far as it can be; each problem goes
// into *errors with its line (a line without ":", END without BEGIN, a
// component never ended, a date, duration, offset, number or repeat rule
// that cannot be read). Damaged lines are left out; a property whose value
// is wrong is kept as written.
IcalDocument ReadIcalendar(std::string_view data, std::vector<FormatError>* errors);

// The file: CR LF line ends, lines folded at 75 octets.
std::string WriteIcalendar(const IcalDocument& document);
// One component and what it holds, the same way.
void AppendIcalComponent(std::string& out, const IcalComponent& component);
