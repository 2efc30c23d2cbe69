/*
 * Checks parsed JSON values one at a time and converts them to C++ types. A broken rule throws
 * FieldError with the field's path and a phrase that reads on from it, such as "is missing". Need,
 * Object and List return references into the caller's document, which must outlive them. The kind
 * is tested before a value is read, so a wrong type is reported as a FieldError and not as the
 * library's own exception.
 */
#include "shared/JsonFields.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace tw::JsonFields {

std::string Show(double value) {
  char buf[32];
  // %g keeps six significant digits, so 1234567 appears as 1.23457e+06 in a message.
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

const json& Need(const json& obj, const std::string& key, const std::string& path) {
  // A non-empty path must end with its separator: "beams[3]." loses the dot here to name the
  // object itself, and below takes the key directly, giving "beams[3].type".
  if (!obj.is_object()) throw FieldError{path.empty() ? "(top)" : path.substr(0, path.size() - 1), "must be an object"};
  auto it = obj.find(key);
  if (it == obj.end()) throw FieldError{path + key, "is missing"};
  return *it;
}

const json& Object(const json& v, const std::string& field) {
  if (!v.is_object()) throw FieldError{field, "must be an object"};
  return v;
}

const json& List(const json& v, const std::string& field, size_t minItems, size_t maxItems) {
  if (!v.is_array()) throw FieldError{field, "must be a list"};
  if (v.size() < minItems) throw FieldError{field, "must list at least " + std::to_string(minItems)};
  if (v.size() > maxItems) throw FieldError{field, "lists " + std::to_string(v.size()) + ", more than the limit of " + std::to_string(maxItems)};
  return v;
}

float Number(const json& v, const std::string& field, double min, double max) {
  if (!v.is_number()) throw FieldError{field, "must be a number"};
  double d = v.get<double>();
  // NaN passes both comparisons, so it needs the finite test. The range is checked in double,
  // before narrowing to float can round the value.
  if (!std::isfinite(d) || d < min || d > max)
    throw FieldError{field, "is " + Show(d) + ", outside " + Show(min) + " … " + Show(max)};
  return static_cast<float>(d);
}

int Whole(const json& v, const std::string& field, long long min, long long max) {
  std::string range = std::to_string(min) + " … " + std::to_string(max);
  if (!v.is_number_integer()) throw FieldError{field, "must be a whole number in " + range};
  // Read at full width first: a big value must not wrap around into the range.
  bool huge = v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX);
  long long value = huge ? LLONG_MAX : v.get<long long>();
  // 9223372036854775808 is one above LLONG_MAX, so it is refused whatever max is, and dump()
  // prints it as it was read.
  if (huge || value < min || value > max) throw FieldError{field, "is " + v.dump() + ", outside " + range};
  // The caller's min and max must lie within int for this cast to keep the value.
  return static_cast<int>(value);
}

bool Flag(const json& v, const std::string& field) {
  if (!v.is_boolean()) throw FieldError{field, "must be true or false"};
  return v.get<bool>();
}

std::string Text(const json& v, const std::string& field, size_t maxLength) {
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) throw FieldError{field, "must be a text"};
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() > maxLength) throw FieldError{field, "is longer than the limit of " + std::to_string(maxLength) + " bytes"};
  return s;
}

Vec2 Point(const json& v, const std::string& field, float limit) {
  if (!v.is_array() || v.size() != 2) throw FieldError{field, "must be a pair of numbers [x, y]"};
  // Each coordinate carries its own index, so a bad y in "anchors[1].position" is reported as
  // "anchors[1].position[1]".
  return {Number(v[0], field + "[0]", -limit, limit), Number(v[1], field + "[1]", -limit, limit)};
}

}  // namespace tw::JsonFields
