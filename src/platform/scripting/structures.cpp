#include "platform/scripting/structures.hpp"

#include "platform/arrays/errors.hpp"
#include "platform/arrays/reading.hpp"
#include "platform/foundation/exception.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/scripting/errors.hpp"
#include "platform/scripting/values.hpp"

namespace wz::zero::bx::detail {
namespace {

namespace except = foundation::core::except;

void addChildren(ModelElement::Builder& builder, const meta::Property& property,
                 const jxArray& given) {
  const std::vector<jxArray> children = matrix::split(given);
  if (children.size() > 1 && !property->isMany()) {
    except::raise(matrix::errors::kWrongClass, "one structure", matrix::describe(given));
  }
  for (const jxArray& child : children) {
    if (!child.as<matrix::Structures>() || child.getNumberOfElements() != 1) {
      except::raise(matrix::errors::kWrongClass, "one structure", matrix::describe(child));
    }
    auto childBuilder = createBuilderFromStruct(&child, 0, builder.getModel(),
                                                handleCast<meta::Class>(property->getType()));
    builder.setOrAdd(property, childBuilder);
  }
}

void fill(ModelElement::Builder& builder, const meta::Property& property, const jxArray& given) {
  if (property->isComposite()) {
    addChildren(builder, property, given);
  } else if (property->isMany()) {
    for (const Value& value : toValues(given, property->getType())) {
      builder.setOrAdd(property, value);
    }
  } else {
    builder.setOrAdd(property, toValue(given, property->getType()));
  }
}

}  // namespace

std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(const jxArray* array,
                                                               std::size_t index,
                                                               const Model& model,
                                                               const meta::Class& metaClass) {
  const auto* structures = array->as<matrix::Structures>();
  if (!structures || index >= structures->size()) return nullptr;

  auto builder = metaClass->instantiateBuilder(model);
  for (const auto& [name, given] : (*structures)[index]) {
    const meta::Property property = metaClass->getProperty(bq::i18n::utf8_to_ustring(name));
    if (!property) except::raise(errors::kUnknownField, name, metaClass->getDottedName());
    try {
      fill(*builder, property, given);
    } catch (const except::IMsgIDException& error) {
      except::raise(errors::kInvalidField, name, metaClass->getDottedName(), error.what());
    }
  }
  return builder;
}

boost::optional<boost::uuids::uuid> extractUuid(const jxArray* array) {
  if (!matrix::isText(*array)) return boost::none;
  return parseUuid(bq::i18n::ustring_to_utf8(matrix::toText(*array)));
}

}  // namespace wz::zero::bx::detail
