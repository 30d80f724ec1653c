// The base of the object with which a data model builds its description in the meta registry's
// model. The caller holds the registry's mutex and has thawed that model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/modeling/meta.hpp"

namespace wz::zero::meta {

class AbstractMetaPackage {
 public:
  static Package createPackage(std::u16string_view name, std::string uri);
  static Class createClass(std::u16string_view name, std::string_view qualifiedName, bool abstract,
                           std::string_view uuid);
  static Property createProperty(std::u16string_view name, ValueFlags flags, bool containment,
                                 std::string_view uuid);
  static Operation createOperation(std::u16string_view name, const boost::uuids::uuid& uuid);
  static Argument createArgument(std::u16string_view name, const boost::uuids::uuid& uuid);
  static Enum createEnum(std::u16string_view name, std::string_view uuid);
  static EnumLiteral createEnumLiteral(std::u16string_view name, std::int32_t value,
                                       std::string_view uuid);

  // Before the property gets its owning type.
  static void setPropertyIndex(const Property& property, std::size_t index);

  static void registerRootPackage(const Package& package);
  static void unregisterRootPackage(const std::string& uri);

 protected:
  // Refuses all but the 36-character form.
  static boost::uuids::uuid toUuid(std::string_view text);
};

}  // namespace wz::zero::meta
