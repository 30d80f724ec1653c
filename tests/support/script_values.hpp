// For tests that use the script's face: ways to make unusual values, and to look behind objects.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/arrays/reading.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/scripting/elements.hpp"
#include "platform/scripting/host.hpp"

namespace host {

inline void PrintTo(const Value& value, std::ostream* out) {
  const jxArray& plain = *ejGetUnderlyingArray(&value.array());
  *out << matrix::describe(value.array());
  if (matrix::isText(plain))
    *out << " '" << bq::i18n::ustring_to_utf8(matrix::toText(plain)) << "'";
}

}  // namespace host

namespace support {

// An array of any contents, such as `arrayOf(matrix::Strings{u"a"})`.
inline host::Value arrayOf(matrix::Contents contents) {
  return host::Value(jxArray(std::move(contents)));
}

// Objects of an enumeration, with values that need name no literal.
inline host::Value enumObjects(const char* className, matrix::Numbers<std::int32_t> values) {
  const jxArray underlying(std::move(values));
  return host::Value(*matrix::from_keldar(ejCreateBuiltinBasedArrayFromUnderlyingArray(
      hobj::internal::makeInterned(className), &underlying)));
}

template <class X = wz::zero::ModelElement>
X native(const host::Value& object) {
  return wz::zero::bx::arrayTo<X>(&object.array());
}

inline host::Value scripted(const wz::zero::ModelElement& element) {
  return host::Value(*wz::zero::bx::announceElement(element, wz::zero::ModelElement::metaClass()));
}

inline std::vector<host::Value> entriesOf(const host::Value& sequence) {
  std::vector<host::Value> entries;
  for (int i = 1; i <= sequence.call("size").as<int>(); ++i)
    entries.push_back(sequence.call("at", i));
  return entries;
}

}  // namespace support
