/*
 * Registers two classes with the root package: one whose constructor turns a list of numbers into
 * an `int32_t` array wrapped in the class of the object being built, and one without members of
 * its own, which `HOBClass` needs to hand out member descriptions as objects.
 */
#include "platform/classes/builtin_classes.hpp"

#include "platform/arrays/reading.hpp"
#include "platform/classes/factory.hpp"
#include "platform/classes/object_manager.hpp"
#include "platform/classes/package.hpp"

namespace hobj {
namespace {

// Gives the object under construction, which may be of a subclass, the numbers of the input.
class Int32Constructor final : public factory::HobjMethod {
 public:
  Int32Constructor() : HobjMethod("int32", {}, "") {
    factory::impl::Invoker::createSignature(m_signature, "value", "int32", "any");
  }

  void invoke(HOBInterface*, int*, jxArray** outputs, int, const jxArray* const* inputs) override {
    matrix::Numbers<std::int32_t> numbers;
    for (const jxArray& number : matrix::split(*ejGetUnderlyingArray(inputs[0]))) {
      // A value that is no exact `int32_t`, such as 2.5, raises here, before the object in
      // `outputs[0]` is touched.
      numbers.push_back(matrix::toNumber<std::int32_t>(number));
    }
    const jxArray underlying(std::move(numbers));
    // Taken from the object rather than fixed, so that a subclass keeps its own class; it must be
    // read before the assignment replaces the object.
    const Name className = internal::makeInterned(outputs[0]->getClassName());
    *outputs[0] = std::move(
        *matrix::from_keldar(ejCreateBuiltinBasedArrayFromUnderlyingArray(className, &underlying)));
  }
};

class BuiltinClassInfo : public factory::HobjFactoryClassInfo {
 public:
  explicit BuiltinClassInfo(const char* name) : HobjFactoryClassInfo(name, name) {}

  void defineClass(HOBClass*, const HOBClient*) override {}
  bool isDefinedByScript() const override { return false; }
  // Nothing to free: a member object only points to a description that its class owns.
  void releaseInstance(HOBInterface*, const void*) noexcept override {}
  bool isHandleClass() const override { return false; }
};

class Int32ClassInfo final : public BuiltinClassInfo {
 public:
  Int32ClassInfo() : BuiltinClassInfo("int32") {}

  void defineClass(HOBClass* definition, const HOBClient*) override {
    definition->addMethod(std::make_unique<Int32Constructor>());
  }
};

}  // namespace

void addBuiltinClasses(HOBPackage& root) {
  root.addClass(std::make_unique<Int32ClassInfo>(), kClassInfoVersion);
  root.addClass(std::make_unique<BuiltinClassInfo>(kMemberClass), kClassInfoVersion);
}

}  // namespace hobj
