// The methods with which scripts create and find elements. The class that declares a method owns
// it. A call that throws has left the model as it was. For the host's thread only.
//
// Below, S is a structure of initial values and U an identifier. Inputs after the third are
// ignored.
#pragma once

#include <memory>

#include "platform/classes/factory.hpp"
#include "platform/modeling/meta.hpp"
#include "vnmulticore/metamodel/table.hpp"

namespace vnmulticore::bx {

// Creates a top-level element. After the model it takes S, U or both, in either order.
class Construct final : public hobj::factory::HobjMethod {
 public:
  explicit Construct(const wz::zero::meta::Class& metaClass);

  void invoke(hobj::HOBInterface* context, int* outputCount, jxArray** outputs, int inputCount,
              const jxArray* const* inputs) override;

 private:
  wz::zero::meta::Class m_class;
};

// Creates an element into a containment. After the owner it takes S, U, or S and then U; of several
// structures, the first.
class CreationMethod : public hobj::factory::HobjMethod {
 public:
  void invoke(hobj::HOBInterface* context, int* outputCount, jxArray** outputs, int inputCount,
              const jxArray* const* inputs) final;

 protected:
  explicit CreationMethod(const metamodel::PropertyRow& containment);

 private:
  // Empty if the array holds no element of the owner's class.
  virtual wz::zero::ModelElement readOwner(const jxArray* array) const = 0;
  virtual void place(const wz::zero::ModelElement& owner,
                     const wz::zero::ModelElement& element) const = 0;

  wz::zero::meta::Class m_created;
};

// The configuration of a model, or an empty array. Without a model it raises `InvalidValue`.
class GetMulticoreConfig final : public hobj::factory::HobjMethod {
 public:
  GetMulticoreConfig();

  void invoke(hobj::HOBInterface* context, int* outputCount, jxArray** outputs, int inputCount,
              const jxArray* const* inputs) override;
};

using MetaClassFunction = const wz::zero::meta::Class&();

// "StaticMetaClass", which hands out what `metaClass` gives.
std::unique_ptr<hobj::HOBMethodInfo> makeStaticMetaClass(MetaClassFunction* metaClass);

}  // namespace vnmulticore::bx
