// What a module tells the class-object system about its packages, classes and their members, with
// the answers that hold unless the module says otherwise.
//
// The system owns every description that it is given, and calls it on the host's thread. The
// texts that a description answers last as long as it does.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/arrays/array.hpp"
#include "platform/classes/name.hpp"
#include "platform/classes/object.hpp"
#include "platform/foundation/memory.hpp"

namespace hobj {

class HOBClass;
class HOBPackage;

// On whose behalf a call is made. Each class has a client of its own, which may do more than a
// script may.
class HOBClient {};

// Who may use a class or a member.
enum class Access { Public = 0, Protected = 1, Private = 2, Package = 5 };

// An access, and the classes that are exempt from it.
struct ExtendedAccess {
  Access access;
  std::vector<Name> friends = {};
};

class HOBPackageInfo : public foundation::core::HostAllocated {
 public:
  virtual ~HOBPackageInfo() = default;
  // Without the names of the packages around it.
  virtual const char* getName() const = 0;
  virtual const char* getDescription() const = 0;
  virtual const char* getDetailedDescription() const = 0;
  virtual bool attemptToLoadSubPackage(const char*) { return false; }
  // By default, a second class of one name is dropped without an error.
  virtual void throwErrorForDefinitionOfExistingName(const char*) const {}
  virtual bool attemptToLoadClass(const char*) { return false; }
  virtual bool attemptToLoadFunction(const char*) { return false; }
  virtual bool attemptToLoadType(const char*) { return false; }
  virtual const void* getMethodSelector() const = 0;
  // Adds the classes, when the first one is needed. If it throws, the next need calls it again.
  virtual void initializePackage(HOBPackage* package) = 0;
  virtual bool isDestructible() const = 0;
  virtual bool isLocked() const = 0;
  virtual const char* getH1Line() const = 0;
  virtual const char* getHelpText() const = 0;
};

class HOBClassInfo : public foundation::core::HostAllocated {
 public:
  virtual ~HOBClassInfo() = default;
  virtual const char* getName() const = 0;
  virtual const char* getQualifiedName() const = 0;
  virtual const char* getDisplayName() const = 0;
  virtual Access getAccess() const { return Access::Public; }
  // Declares the superclass and the members, when the first one is needed. If it throws, what it
  // declared is dropped and the next need calls it again.
  virtual void defineClass(HOBClass* definition, const HOBClient* client) = 0;
  virtual bool isDefinedByScript() const = 0;
  // The last holder of `object` has let it go. `native` is null if it was never bound.
  virtual void releaseInstance(HOBInterface* object, const void* native) noexcept = 0;
  virtual void updateInstance(void*) {}
  virtual bool hasNativeInstances() const = 0;
  virtual bool isHidden() const { return false; }
  virtual bool isCompatibleInexactProperties() const { return false; }
  virtual bool isFullNameDisplayed() const { return false; }
  virtual bool isPropertyNameReservedByThisClass(const char*) const { return false; }
  virtual bool canOtherClassContainThisClass(Name) const { return true; }
  virtual bool canThisClassContainOtherClass(Name) const { return true; }
  virtual bool isHandleClass() const = 0;
  virtual bool isHandleCompatible() const { return false; }
  virtual bool isEnumeration() const { return false; }
  virtual Access getConnectAccess() const { return Access::Public; }
  virtual int getConnectivity() const { return 0; }
  virtual bool areChildrenSaved() const { return true; }
  virtual bool isAbstract() const { return false; }
  virtual bool useClassDefaultsOnLoad() const { return false; }
  virtual bool isSealed() const { return false; }
  virtual bool isPropertyTruncationAllowed() const { return false; }
  virtual bool isConstructedOnLoad() const { return true; }
  virtual bool arePropertiesCaseInsensitive() const { return false; }
  virtual bool isInstanceLeaf() const { return getConnectivity() == 0 || getConnectivity() == 2; }
  virtual bool isDestructible() const { return true; }
  virtual bool isLocked() const { return true; }
  virtual bool attemptToLoadProperty(const char*) { return false; }
  virtual bool attemptToLoadMethod(const char*) { return false; }
  virtual bool attemptToLoadEvent(const char*) { return false; }
  virtual void instanceLoaded(HOBInterface*) {}
  virtual bool customSave(HOBInterface*, jxArray**) { return false; }
  virtual bool customLoad(HOBInterface*, const jxArray*) { return false; }
  virtual const void* getModule() const { return nullptr; }
  virtual bool areClassFunctionsAllowed() const { return false; }
  virtual bool areExtensionMethodsAllowed() const { return false; }
  virtual bool usesRootRecords() const { return false; }
  virtual bool doEventsHaveSeparateNamespace() const { return false; }
  virtual bool doesInexactPropertyNameIssueWarning() const { return false; }
  virtual bool usesCustomChildrenList() const { return false; }
  virtual int getArrayNature() const { return 0; }
  virtual std::vector<HOBInterfacePtr> getChildrenOfInstance(HOBInterface*) const { return {}; }
  virtual void classIsAbstract() {}
  virtual bool allowInstanceUpdates() const { return false; }
  virtual bool isIDConsistent() const { return false; }
};

// A property, a method or a literal.
class HOBMemberInfo {
 public:
  virtual ~HOBMemberInfo() = default;
  virtual const char* getName() const = 0;
  virtual const char* getDescription() const { return nullptr; }
  virtual const char* getDetailedDescription() const { return nullptr; }
  virtual bool isDestructible() const { return true; }
};

class HOBPropInfo : public HOBMemberInfo {
 public:
  virtual const char* getSummary() const { return getDescription(); }
  virtual const char* getTypeName() const = 0;
  virtual Access getGetAccess() const = 0;
  virtual ExtendedAccess getExtendedGetAccess() const { return {getGetAccess()}; }
  virtual Access getSetAccess() const = 0;
  virtual ExtendedAccess getExtendedSetAccess() const { return {getSetAccess()}; }
  // One of the property's sixteen flags, counted from 0.
  virtual bool getFlag(unsigned index) const = 0;
  virtual bool hasInternalDefault() const { return false; }
  virtual bool isWarnOnCopyError() const { return false; }
  virtual bool isNeverAmbiguous() const { return false; }
  virtual double getPartialMatchPriority() const { return 1.0; }
  virtual bool isWeakReference() const { return false; }
  virtual bool isWritable() const = 0;
  virtual jxArray getValue(HOBInterface* self) const = 0;
  virtual void setValue(HOBInterface* self, const jxArray& value) const = 0;
  // The objects and the arrays that the property keeps alive.
  virtual Enumeration<HOBInterface*> getInterfaces(HOBInterface* self) const = 0;
  virtual std::vector<const jxArray*> getQNArrays(HOBInterface*) const { return {}; }
};

// The types of a method's inputs and outputs. Of the inputs only their number binds a caller.
class HOBMethodSignature {
 public:
  static std::unique_ptr<HOBMethodSignature> createMethodSignature() {
    return std::make_unique<HOBMethodSignature>();
  }

  // Separated by spaces.
  void setArgumentNames(std::string_view names) { m_argumentNames = names; }
  void addInput(Name type) { m_inputs.push_back(type); }
  void addOutput(Name type) { m_outputs.push_back(type); }
  // How many of the last inputs a call may leave out.
  void setOptionalInputCount(std::size_t count) { m_optionalInputs = count; }

  const std::string& getArgumentNames() const { return m_argumentNames; }
  const std::vector<Name>& getInputs() const { return m_inputs; }
  const std::vector<Name>& getOutputs() const { return m_outputs; }
  std::size_t getRequiredInputCount() const { return m_inputs.size() - m_optionalInputs; }

 private:
  std::string m_argumentNames;
  std::vector<Name> m_inputs;
  std::vector<Name> m_outputs;
  std::size_t m_optionalInputs = 0;
};

using HOBMethodSignaturePtr = std::shared_ptr<HOBMethodSignature>;

class HOBMethodInfo : public HOBMemberInfo, public foundation::core::HostAllocated {
 public:
  virtual bool isLookupScope() const { return true; }
  virtual Access getMemberAccess() const { return Access::Public; }
  virtual ExtendedAccess getExtendedAccess() const { return {getMemberAccess()}; }
  virtual const HOBMethodSignature* getMethodSignature() const = 0;

  // `inputs` holds at least the required inputs, and stays the caller's. The result goes to
  // `outputs[0]` as the method's last act: a new array, or a `Word` if its type is a scalar one.
  // A constructor finds its object there instead. `context` is null but for `invokeMethodOn`.
  virtual void invoke(HOBInterface* context, int* outputCount, jxArray** outputs, int inputCount,
                      const jxArray* const* inputs) = 0;

  virtual bool isFirstArgDispatch() const { return true; }
  virtual bool isStatic() const { return false; }
  virtual bool isAbstract() const { return false; }
  virtual bool isSealed() const { return false; }
  virtual bool isVisible() const { return true; }
  virtual bool isLocked() const { return true; }
  virtual bool isExplicit() const { return false; }
  virtual bool doesMethodOverrideAllSignatures() const { return false; }
};

class HOBEnumInfo : public HOBMemberInfo {
 public:
  // Stays the literal's.
  virtual const jxArray* getLiteralObject() = 0;
  virtual bool isHidden() const { return false; }
};

}  // namespace hobj
