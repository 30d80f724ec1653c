// The description of the data model in the modeling framework's terms. The first use builds it in
// the meta registry; from then on it is only read, by any thread, until the process ends.
#pragma once

#include <array>

#include "platform/modeling/meta_package.hpp"
#include "platform/modeling/meta_registry.hpp"
#include "platform/modeling/serializer.hpp"
#include "vnmulticore/metamodel/table.hpp"

namespace vnmulticore {

class MetaPackageLibkrvnmulticore : public wz::zero::meta::AbstractMetaPackage {
 public:
  // Never null. If the build throws, nothing is registered, and the next call builds again.
  static MetaPackageLibkrvnmulticore* getInstance();

  // Builds the metamodel, in place of one that an earlier load of the library left behind.
  MetaPackageLibkrvnmulticore() { initialize(); }

  void initialize();
  // The two passes of the build: the first creates the meta elements, the second connects and
  // registers them.
  void instantiate_vnmulticore(wz::zero::meta::MetaRegistry* registry);
  void weave_vnmulticore(wz::zero::meta::MetaRegistry* registry,
                         wz::zero::meta::PropertySerializerRegistry* serializers);

  wz::zero::meta::Package rootPackage;
  wz::zero::meta::Package package;
  // Each array runs parallel to the table of the same name.
  std::array<wz::zero::meta::Class, metamodel::kClasses.size()> classes;
  std::array<wz::zero::meta::Property, metamodel::kProperties.size()> properties;
  wz::zero::meta::Operation operation;
  wz::zero::meta::Argument argument;
  wz::zero::meta::PrimitiveType uinteger64;
  wz::zero::meta::PrimitiveType uinteger8;
  std::array<wz::zero::meta::Enum, metamodel::kEnums.size()> enums;
  std::array<wz::zero::meta::EnumLiteral, metamodel::kLiterals.size()> literals;
};

}  // namespace vnmulticore
