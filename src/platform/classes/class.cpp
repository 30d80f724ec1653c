/*
 * Collects a class's members from its description on first use and answers lookups from them. The
 * lookups call `define` before reading `m_members` or `m_superclass`, since the description fills
 * both. Superclasses are resolved by name through the packages at each step, and iterators hand
 * out members as objects that point to the descriptions the class owns, which `hobiToMember`
 * unwraps.
 */
#include "platform/classes/class.hpp"

#include <span>
#include <utility>

#include "platform/arrays/errors.hpp"
#include "platform/classes/builtin_classes.hpp"
#include "platform/classes/errors.hpp"
#include "platform/classes/package.hpp"
#include "platform/foundation/exception.hpp"

namespace hobj {
namespace {

namespace except = foundation::core::except;

HOBInterfacePtr memberObject(HOBMemberInfo& member) {
  return new HOBInterface(HOBClass::require(kMemberClass), &member);
}

}  // namespace

HOBClass::HOBClass(std::unique_ptr<HOBClassInfo> info)
    : m_info(std::move(info)), m_name(internal::makeInterned(m_info->getQualifiedName())) {}

HOBClass* HOBClass::getClass(Name name, void (*onMissing)(Name)) {
  HOBClass* found = HOBPackage::findClass(name.text());
  if (!found && onMissing) onMissing(name);
  return found;
}

HOBClass& HOBClass::require(std::string_view name) {
  HOBClass* found = HOBPackage::findClass(name);
  if (!found) except::raise(errors::kNoSuchClass, name);
  return *found;
}

void HOBClass::define() {
  // Set first, so that the description may look at the class while it defines it.
  if (std::exchange(m_defined, true)) return;
  try {
    m_info->defineClass(this, &m_client);
  } catch (...) {
    // A retry declares everything again, so leftovers would appear twice.
    m_members.clear();
    m_defined = false;
    throw;
  }
}

void HOBClass::setSuperclass(Name superclass, int, int, int) { m_superclass = superclass; }

void HOBClass::add(Kind kind, std::unique_ptr<HOBMemberInfo> info) {
  // The view points into the description's own text, so it stays valid when the pointer moves into
  // the vector and when the vector grows.
  const std::string_view name = info->getName();
  m_members.push_back({kind, name, std::move(info)});
}

void HOBClass::addProperty(std::unique_ptr<HOBPropInfo> property) {
  add(Kind::Property, std::move(property));
}

void HOBClass::addMethod(std::unique_ptr<HOBMethodInfo> method) {
  // A method named like its class without packages is the constructor: "int32" in class "int32" is
  // stored as one, so `getMethod` passes it over.
  const bool constructs = std::string_view(method->getName()) == getNameText();
  add(constructs ? Kind::Constructor : Kind::Method, std::move(method));
}

void HOBClass::addEnumLiteral(std::unique_ptr<HOBEnumInfo> literal) {
  add(Kind::Literal, std::move(literal));
}

HOBClass* HOBClass::getSuperclass() {
  define();
  return m_superclass ? &require(m_superclass.text()) : nullptr;
}

bool HOBClass::inheritsFrom(Name className) {
  HOBClass* superclass = getSuperclass();
  // `conformsTo` compares the superclass's own name and then comes back here, so the two climb the
  // chain until a name matches or no superclass is left.
  return superclass && superclass->conformsTo(className);
}

HOBIteratorPtr HOBClass::memberIterator() {
  define();
  std::vector<HOBInterfacePtr> members;
  for (const Member& member : m_members) members.push_back(memberObject(*member.info));
  return new HOBIterator(std::move(members));
}

HOBIteratorPtr HOBClass::findMethods(Name name) {
  define();
  std::vector<HOBInterfacePtr> methods;
  for (const Member& member : m_members) {
    const bool callable = member.kind == Kind::Method || member.kind == Kind::Constructor;
    if (callable && member.name == name.text()) methods.push_back(memberObject(*member.info));
  }
  return new HOBIterator(std::move(methods));
}

HOBMemberInfo& HOBClass::getMember(Kind kind, std::string_view name) {
  const bool inherited = kind == Kind::Property || kind == Kind::Method;
  // A class's own members are searched before its superclass's, so a redefinition wins.
  // Constructors and literals end the loop after one round.
  for (HOBClass* owner = this; owner; owner = inherited ? owner->getSuperclass() : nullptr) {
    owner->define();
    for (const Member& member : owner->m_members) {
      if (member.kind == kind && member.name == name) return *member.info;
    }
  }
  // Indexed by `Kind`, so the order must follow the enumeration.
  constexpr std::string_view kKinds[] = {"property", "method", "constructor", "literal"};
  except::raise(errors::kNoSuchMember, m_name.text(), kKinds[static_cast<int>(kind)], name);
}

HOBPropInfo& HOBClass::getProperty(std::string_view name) {
  return static_cast<HOBPropInfo&>(getMember(Kind::Property, name));
}

HOBMethodInfo& HOBClass::getMethod(std::string_view name) {
  return static_cast<HOBMethodInfo&>(getMember(Kind::Method, name));
}

HOBMethodInfo& HOBClass::getConstructor() {
  return static_cast<HOBMethodInfo&>(getMember(Kind::Constructor, getNameText()));
}

HOBEnumInfo& HOBClass::getLiteral(std::string_view name) {
  return static_cast<HOBEnumInfo&>(getMember(Kind::Literal, name));
}

void HOBClass::invokeMethodOn(HOBInterface* object, std::size_t count, const MethodCall* calls,
                              int) {
  // Copied, because the method may write the output count and `calls` is const. Each class is
  // checked just before its call, so earlier calls have already taken effect when a later one
  // raises.
  for (MethodCall call : std::span(calls, count)) {
    if (!object->getClass().conformsTo(call.superclass)) {
      except::raise(matrix::errors::kWrongClass, call.superclass.text(), m_name.text());
    }
    call.method->invoke(object, &call.outputCount, call.outputs, call.inputCount, call.inputs);
  }
}

HOBMemberInfo* hobiToMember(const HOBInterfacePtr& member) {
  if (!member) return nullptr;
  // The pointer went in as a `HOBMemberInfo*`, so it must come out as that type before any
  // downcast.
  return static_cast<HOBMemberInfo*>(member->getNativeObject(internal::makeInterned(kMemberClass)));
}

HOBMethodInfo* hobiToMethod(const HOBInterfacePtr& member) {
  return dynamic_cast<HOBMethodInfo*>(hobiToMember(member));
}

}  // namespace hobj
