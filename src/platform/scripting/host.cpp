#include "platform/scripting/host.hpp"

#include <vector>

#include "platform/classes/dispatch.hpp"

namespace host {
namespace {

std::vector<const jxArray*> addresses(std::initializer_list<Value> values) {
  std::vector<const jxArray*> arrays;
  arrays.reserve(values.size());
  for (const Value& value : values) arrays.push_back(&value.array());
  return arrays;
}

}  // namespace

Value Value::get(std::string_view property) const {
  return Value(hobj::getProperty(m_array, property));
}

void Value::set(std::string_view property, const Value& value) const {
  hobj::setProperty(m_array, property, value.m_array);
}

Value Value::callWith(std::string_view method, std::initializer_list<Value> selfAndArguments) {
  return Value(hobj::callMethodOfFirst(method, addresses(selfAndArguments)));
}

Value detail::construct(std::string_view className, std::initializer_list<Value> arguments) {
  return Value(hobj::construct(hobj::HOBClass::require(className), nullptr, addresses(arguments)));
}

Value detail::call(std::string_view className, std::string_view method,
                   std::initializer_list<Value> arguments) {
  return Value(hobj::callMethod(hobj::HOBClass::require(className), method, addresses(arguments)));
}

Value literal(std::string_view enumeration, std::string_view name) {
  return Value(*hobj::HOBClass::require(enumeration).getLiteral(name).getLiteralObject());
}

Value structure(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  matrix::Structures one(1);
  for (const auto& [name, value] : fields)
    one.front().push_back({std::string(name), value.array()});
  return Value(jxArray(std::move(one)));
}

Value cell(std::initializer_list<Value> values) {
  matrix::Cells cells;
  for (const Value& value : values) cells.push_back(value.array());
  return Value(jxArray(std::move(cells)));
}

}  // namespace host
