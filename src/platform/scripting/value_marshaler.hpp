// Converts between the host's arrays and the framework's values of one type.
//
// `EmptyParentPackage::Registrar` owns a marshaler once it is registered. An array that a marshaler
// returns is the caller's; one that it is given stays the caller's. For the host's thread only.
#pragma once

#include <vector>

#include "platform/arrays/array.hpp"
#include "platform/modeling/value.hpp"

namespace wz::zero::bx {

class ValueMarshaler {
 public:
  virtual ~ValueMarshaler();

  // Called just before the marshaler is registered.
  virtual void initializeDependencies() {}

  virtual jxArray* fromCollection(const AbstractPrimitiveCollection& collection) const = 0;
  virtual jxArray* fromValueVector(const std::vector<Value>& values) const = 0;
  // Of a single value or an empty optional.
  virtual jxArray* scalarToArray(const Value& value) const = 0;
  // Of a value of any kind.
  virtual jxArray* toJxArray(const Value& value) const;
  virtual void destroyArray(void* context, jxArray*& array) const noexcept = 0;

  virtual Value scalarFromArray(const jxArray* array) const = 0;
  // For a single-valued property.
  virtual Value fromJxArray(const jxArray* array) const { return scalarFromArray(array); }
  virtual std::vector<Value> toValueVector(const jxArray* array) const = 0;
  virtual Value toUnmanagedSequenceValue(const jxArray* array) const = 0;
  virtual Value toUnmanagedSetValue(const jxArray* array) const = 0;

  // The scripting class of the arrays.
  virtual const char* getClassName() const = 0;
  // By default, whether the array is of that class.
  virtual bool isCorrectType(const jxArray* array) const;
  virtual meta::Type getType() const = 0;
};

}  // namespace wz::zero::bx
