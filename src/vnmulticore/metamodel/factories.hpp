// The functions through which the framework makes the builders and collections of this data model
// without knowing its types.
#pragma once

#include <string_view>

#include "platform/modeling/meta.hpp"

namespace vnmulticore::metamodel {

struct Factories {
  // A sequence for an ordered property, else a set; never with a far end.
  wz::zero::meta::CollectionFactory collection;
  // Null for an enumeration.
  wz::zero::meta::BuilderFactory builder;
};

// Of a class or an enumeration of the table.
Factories factoriesOf(std::string_view typeName);

}  // namespace vnmulticore::metamodel
