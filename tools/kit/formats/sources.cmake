# The platform-free sources of the tools' formats: the kit's library builds
# them for Windows, and tests/fuzz builds them natively for the fuzzers and
# bench/formats for the benchmarks. Paths are relative to the source root.
set(ALMANOOK_FORMAT_SOURCES
  sdk/src/text_codec.cpp
  sdk/src/cp932_table.cpp
  sdk/src/search_text.cpp
  tools/kit/formats/content_line.cpp
  tools/kit/formats/icalendar_document.cpp
  tools/kit/formats/icalendar_item.cpp
  tools/kit/formats/icalendar_reader.cpp
  tools/kit/formats/icalendar_recurrence.cpp
  tools/kit/formats/icalendar_rrule.cpp
  tools/kit/formats/icalendar_series.cpp
  tools/kit/formats/icalendar_series_edit.cpp
  tools/kit/formats/icalendar_value.cpp
  tools/kit/formats/icalendar_vtimezone.cpp
  tools/kit/formats/icalendar_zone.cpp
  tools/kit/formats/icalendar_zone_table.cpp
  tools/kit/formats/icalendar_zones.cpp
  tools/kit/formats/vcard_transfer.cpp
  tools/kit/formats/vcard_lines.cpp
  tools/kit/formats/vcard_reader.cpp
  tools/kit/formats/vcard_phonetic.cpp
  tools/kit/formats/vcard_contact.cpp
  tools/kit/formats/vcard_writer.cpp
  tools/kit/formats/csv_reader.cpp
  tools/kit/formats/csv_writer.cpp
  tools/kit/formats/csv_columns.cpp
  tools/kit/formats/text_file.cpp
)
