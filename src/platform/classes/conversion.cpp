/*
 * Holds a fixed table of scalar types, searched by name, and one process-wide map of installed
 * conversions, keyed by the pair of source and target type. The map owns its conversions, so a
 * pointer from `getConversion` is good only while that pair stays installed.
 */
#include "platform/classes/conversion.hpp"

#include <map>
#include <utility>

#include "platform/arrays/reading.hpp"

namespace hobj {
namespace {

// An `int32_t` of -1 fills all 64 bits of the word, and the way back keeps the low 32, which are
// -1 again.
template <class T>
constexpr ScalarType kScalarType{
    scalarTypeName<T>(),
    [](const jxArray& array) { return toWord(matrix::toNumber<T>(array)); },
    [](Word word) { return jxArray::scalar(fromWord<T>(word)); },
};

constexpr ScalarType kScalarTypes[] = {
    kScalarType<bool>,          kScalarType<double>,        kScalarType<std::uint8_t>,
    kScalarType<std::uint32_t>, kScalarType<std::uint64_t>, kScalarType<std::int32_t>,
};

auto& conversions() {
  // Allocated and not freed, so that conversions can still be removed while static objects are
  // being destroyed at exit.
  static auto& byTypes = *new std::map<std::pair<Name, Name>, std::unique_ptr<HOBConversion>>;
  return byTypes;
}

}  // namespace

const ScalarType* findScalarType(std::string_view typeName) {
  for (const ScalarType& type : kScalarTypes) {
    if (type.name == typeName) return &type;
  }
  return nullptr;
}

Name HOBTypeRepository::anyType() {
  static const Name any = internal::makeInterned("any");
  return any;
}

const HOBConversion* HOBTypeRepository::getConversion(Name from, Name to) {
  const auto found = conversions().find({from, to});
  return found == conversions().end() ? nullptr : found->second.get();
}

bool HOBTypeRepository::addConversion(Name from, Name to,
                                      std::unique_ptr<HOBConversion> conversion) {
  return conversions().try_emplace({from, to}, std::move(conversion)).second;
}

std::unique_ptr<HOBConversion> HOBTypeRepository::removeConversion(Name from, Name to) {
  // Extracting hands the conversion to the caller alive, where erasing would destroy it.
  const auto removed = conversions().extract({from, to});
  return removed ? std::move(removed.mapped()) : nullptr;
}

void HOBTypeRepository::deleteConversions(
    const std::function<bool(Name to, const HOBConversion&)>& matches) {
  std::erase_if(conversions(),
                [&](const auto& entry) { return matches(entry.first.second, *entry.second); });
}

}  // namespace hobj
