#include "formats/misc.hpp"

namespace metaweft::formats::misc {

Tag mktag(const std::string& group, const std::string& name, const std::string& description,
          Value value) {
  Tag t;
  t.name = name;
  t.description = description;
  t.group = TagGroup{group, group, "Other"};
  t.print_value = value.to_display_string();
  t.id = TagId::text(name);
  t.raw_value = std::move(value);
  t.priority = 0;
  return t;
}

Tag make_tag(TagGroup group, std::string name, std::string description, Value raw, std::string print) {
  Tag t;
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = std::move(group);
  t.print_value = std::move(print);
  t.raw_value = std::move(raw);
  return t;
}

Tag warning_tag(std::string text) {
  Tag t;
  t.name = "Warning";
  t.description = "Warning";
  t.group = TagGroup{"Metaweft", "Metaweft", "Other"};
  t.id = TagId::text("Warning");
  t.print_value = text;
  t.raw_value = Value::string(std::move(text));
  return t;
}

}  // namespace metaweft::formats::misc
