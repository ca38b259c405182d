// A problem's names and dependencies as the JSON document writes them: in
// UTF-8, each set in the order the report lists it.
#pragma once

#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/json.h"
#include "problem/names.h"
#include "problem/tableau.h"

namespace morvelin {

struct JsonNames {
  const Schema& schema;
  Encoding encoding;  // the input's, in which the schema's names are
  std::string name(int c) const { return json_string(convert(schema.columns[c], encoding, Encoding::kUtf8)); }
  std::string names(std::vector<int> set) const {
    sort_names(schema, set);
    return json_array(set, [&](int c) { return name(c); });
  }
  std::string dependency(const std::vector<int>& lhs, const std::vector<int>& rhs) const {
    return Json().field("lhs", names(lhs)).field("rhs", names(rhs)).done();
  }
  // Text of the input's, in UTF-8 and quoted.
  std::string text(const std::string& written) const {
    return json_string(convert(written, encoding, Encoding::kUtf8));
  }
};

}  // namespace morvelin
