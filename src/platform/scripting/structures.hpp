// The arguments with which a script creates an element: a structure of initial values, and an
// identifier. Reading them changes no model. For the host's thread only.
#pragma once

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>
#include <cstddef>
#include <memory>

#include "platform/arrays/array.hpp"
#include "platform/modeling/builder.hpp"

namespace wz::zero::bx::detail {

// A builder of `metaClass` filled from one element of a structure array; null if there is no such
// element. A field is a property: a containment takes nested structures, and a list takes several
// values. `UnknownField` and `InvalidField` name the field that is at fault.
std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(const jxArray* array,
                                                               std::size_t index,
                                                               const Model& model,
                                                               const meta::Class& metaClass);

// The same, for an array of any size: of the elements from `index` on, only the first counts.
inline std::unique_ptr<ModelElement::Builder> createBuilderFromStructFirst(
    const jxArray* array, std::size_t index, const Model& model, const meta::Class& metaClass) {
  return createBuilderFromStruct(array, index, model, metaClass);
}

// Takes the 36-character text form, and nothing else.
boost::optional<boost::uuids::uuid> extractUuid(const jxArray* array);

}  // namespace wz::zero::bx::detail
