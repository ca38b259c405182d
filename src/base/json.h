// JSON as the program writes it: strings in UTF-8, objects field by field.
#pragma once

#include <string>
#include <vector>

namespace morvelin {

// A JSON string literal for UTF-8 text; control bytes escaped.
std::string json_string(const std::string& utf8);

// Standard base64 of raw bytes (for bytes that are not UTF-8).
std::string base64(const std::string& bytes);

// A JSON object written field by field; `raw` is JSON already.
class Json {
 public:
  Json& field(const char* name, const std::string& raw) {
    text_ += (text_.empty() ? "{" : ",") + json_string(name) + ":" + raw;
    return *this;
  }
  std::string done() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

template <typename T, typename Fn>
std::string json_array(const std::vector<T>& items, Fn&& each) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + each(items[i]);
  return out + "]";
}

inline std::string json_number(long long n) { return std::to_string(n); }
inline std::string json_bool(bool b) { return b ? "true" : "false"; }

}  // namespace morvelin
