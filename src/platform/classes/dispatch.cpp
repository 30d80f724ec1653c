/*
 * Carries out construction, property access and method calls on top of the class descriptions.
 * Each entry point resolves the class or member, makes its checks, and hands over to the
 * description; a check that fails here raises an error before the constructor, method, getter or
 * setter runs. Methods and constructors both go through `invoke`, which passes no context object,
 * so an instance travels as an ordinary argument or, during construction, in the output slot.
 */
#include "platform/classes/dispatch.hpp"

#include <utility>

#include "platform/arrays/errors.hpp"
#include "platform/arrays/legacy_error.hpp"
#include "platform/arrays/reading.hpp"
#include "platform/classes/conversion.hpp"
#include "platform/classes/errors.hpp"
#include "platform/classes/object_manager.hpp"
#include "platform/foundation/exception.hpp"

namespace hobj {
namespace {

namespace except = foundation::core::except;

// An empty object array passes. `onlyObject` turns that case into `InvalidHandle`, while
// `callMethodOfFirst` needs just the class name, which an empty array has too.
void requireAtMostOneObject(const jxArray& array) {
  if (!ejIsHOBJ(&array) || array.getNumberOfElements() > 1) {
    except::raise(matrix::errors::kWrongClass, "one object", matrix::describe(array));
  }
}

HOBInterfacePtr onlyObject(const jxArray& array) {
  requireAtMostOneObject(array);
  HOBInterfacePtr object = ejGetArrayElement(&array, 0);
  if (!object) jxErrMsgId(component_KELDAR::catalog_class::key_InvalidHandle());
  return object;
}

void requireArguments(const HOBMethodInfo& method, Arguments arguments) {
  const std::size_t required = method.getMethodSignature()->getRequiredInputCount();
  if (arguments.size() < required) {
    except::raise(errors::kTooFewArguments, method.getName(), required, arguments.size());
  }
}

void invoke(HOBMethodInfo& method, jxArray*& output, Arguments arguments) {
  int outputCount = method.getMethodSignature()->getOutputs().empty() ? 0 : 1;
  method.invoke(nullptr, &outputCount, &output, static_cast<int>(arguments.size()),
                arguments.data());
}

jxArray call(HOBMethodInfo& method, Arguments arguments) {
  requireArguments(method, arguments);
  jxArray* output = nullptr;
  invoke(method, output, arguments);
  for (const Name type : method.getMethodSignature()->getOutputs()) {
    // For a scalar type the slot holds the value's own word, not a pointer, so it must not be
    // dereferenced. This test has to come before the null test below, because a zero word is a
    // valid scalar and no missing result.
    if (const ScalarType* scalar = findScalarType(type.text())) {
      return scalar->toArray(toWord(output));
    }
  }
  return output ? std::move(*matrix::from_keldar(output)) : jxArray();
}

// Without a conversion to say which values name a literal, only the literals themselves do.
jxArray toLiterals(const HOBClass& enumeration, const jxArray& value) {
  const Name name = enumeration.getInternedName();
  if (const auto* conversion =
          HOBTypeRepository::getConversion(HOBTypeRepository::anyType(), name)) {
    // In a cell, even empty text is one value that has to name a literal, and no empty array.
    const jxArray listed = matrix::isText(value) ? jxArray(matrix::Cells{value}) : value;
    return std::move(*matrix::from_keldar(conversion->convert(&listed)));
  }
  if (!jxIsClass(&value, name.text())) {
    except::raise(matrix::errors::kWrongClass, name.text(), matrix::describe(value));
  }
  return value;
}

}  // namespace

jxArray construct(HOBClass& objectClass, const HOBClient* client, Arguments arguments) {
  HOBMethodInfo& constructor = objectClass.getConstructor();
  requireArguments(constructor, arguments);
  jxArray object = toArray(new HOBInterface(objectClass));
  // The constructor finds the new, still unbound object in its output slot, so the array has to
  // exist before the call.
  jxArray* output = &object;
  if (objectClass.getInfo().isEnumeration() && !objectClass.isOwnClient(client) &&
      !arguments.empty()) {
    const jxArray literals = toLiterals(objectClass, *arguments.front());
    // Just the converted first argument goes on; further ones are dropped. `literals` must outlive
    // the call, since this holds its address.
    const jxArray* const converted[] = {&literals};
    invoke(constructor, output, converted);
  } else {
    invoke(constructor, output, arguments);
  }
  return object;
}

jxArray getProperty(const jxArray& object, std::string_view name) {
  // The counted pointer keeps the object alive while the getter works with the plain one.
  const HOBInterfacePtr self = onlyObject(object);
  return self->getClass().getProperty(name).getValue(self.get());
}

void setProperty(const jxArray& object, std::string_view name, const jxArray& value) {
  const HOBInterfacePtr self = onlyObject(object);
  const HOBPropInfo& property = self->getClass().getProperty(name);
  // `PropertyImpl::setValue` uses its setter without a null test, so this check must come first.
  if (!property.isWritable()) except::raise(errors::kReadOnlyProperty, name);
  property.setValue(self.get(), value);
}

jxArray callMethod(HOBClass& objectClass, std::string_view name, Arguments arguments) {
  return call(objectClass.getMethod(name), arguments);
}

jxArray callMethodOfFirst(std::string_view name, Arguments arguments) {
  // The caller must pass at least one argument, as `front` has no answer for an empty span.
  const jxArray& object = *arguments.front();
  requireAtMostOneObject(object);
  HOBMethodInfo& method = HOBClass::require(object.getClassName()).getMethod(name);
  // Given an object and two values, a static method receives two arguments and an instance method
  // three.
  return call(method, method.isStatic() ? arguments.subspan(1) : arguments);
}

}  // namespace hobj
