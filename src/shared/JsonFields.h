#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/Vec3.h"

namespace tw {

/// A field of outside data that breaks a rule: which field and what is wrong with it.
struct FieldError {
  std::string field;
  std::string problem;
};

/// Typed reads of the fields of a JSON document, each checked against its kind and its
/// limits; a field that breaks one throws `FieldError`. `field` is the dotted path shown
/// to the author ("anchors[1].position").
namespace JsonFields {

using json = nlohmann::json;

/// The member `key` of the object `obj` (whose own path is `path`, "" at the top).
const json& Need(const json& obj, const std::string& key, const std::string& path);
/// Checks that `v` is an object (a string where an object belongs is not quietly ignored).
const json& Object(const json& v, const std::string& field);
/// A list of at most `maxItems` entries (and at least `minItems`).
const json& List(const json& v, const std::string& field, size_t minItems, size_t maxItems);
/// A finite number in [min, max].
float Number(const json& v, const std::string& field, double min, double max);
/// A whole number in [min, max] (no fraction, no wrap-around of big values).
int Whole(const json& v, const std::string& field, long long min, long long max);
bool Flag(const json& v, const std::string& field);
/// A text of 1 to `maxLength` bytes.
std::string Text(const json& v, const std::string& field, size_t maxLength);
/// [x, y] with both coordinates within ±`limit`.
Vec2 Point(const json& v, const std::string& field, float limit);

/// "beams[3]"
inline std::string At(const std::string& field, size_t index) { return field + "[" + std::to_string(index) + "]"; }
/// A number as a short text for messages ("1e+06", "0.5").
std::string Show(double value);

}  // namespace JsonFields
}  // namespace tw
