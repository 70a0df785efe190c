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

}  // namespace metaweft::formats::misc
