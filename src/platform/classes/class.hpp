// A class as scripts see it. It belongs to its package, owns its description and its members, and
// has itself defined when a member is first needed. For the host's thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/classes/descriptions.hpp"

namespace hobj {

// The call of a superclass's method, for `HOBClass::invokeMethodOn`.
struct MethodCall {
  Name superclass;
  HOBMethodInfo* method;
  int outputCount;
  jxArray** outputs;
  int inputCount;
  const jxArray* const* inputs;
};

class HOBClass {
 public:
  explicit HOBClass(std::unique_ptr<HOBClassInfo> info);
  HOBClass(const HOBClass&) = delete;
  HOBClass& operator=(const HOBClass&) = delete;

  // The class of a qualified name. If there is none: null, after calling `onMissing` if given.
  static HOBClass* getClass(Name name, void (*onMissing)(Name));
  // The same, but raises `NoSuchClass`.
  static HOBClass& require(std::string_view name);

  HOBClassInfo& getInfo() const { return *m_info; }
  // With its packages, and without.
  Name getInternedName() const { return m_name; }
  const char* getNameText() const { return m_info->getName(); }
  std::size_t getObjectCount() const { return m_objectCount; }
  bool isOwnClient(const HOBClient* client) const { return client == &m_client; }

  // For `defineClass`. The stand-in knows one kind of inheritance, so it ignores the flags.
  void setSuperclass(Name superclass, int sharesIdentity, int isVirtual, int isPublic);
  void addProperty(std::unique_ptr<HOBPropInfo> property);
  void addMethod(std::unique_ptr<HOBMethodInfo> method);
  void addEnumLiteral(std::unique_ptr<HOBEnumInfo> literal);

  // Null for a class that has none.
  HOBClass* getSuperclass();
  bool conformsTo(Name className) { return className == m_name || inheritsFrom(className); }

  // The class's own members in the order of their declaration: all, or the methods of one name.
  HOBIteratorPtr memberIterator();
  HOBIteratorPtr findMethods(Name name);

  // These raise `NoSuchMember`. Properties and methods are inherited; a constructor is no method.
  HOBPropInfo& getProperty(std::string_view name);
  HOBMethodInfo& getMethod(std::string_view name);
  HOBMethodInfo& getConstructor();
  HOBEnumInfo& getLiteral(std::string_view name);

  // Makes `count` calls on `object`, an object of this class. The stand-in has no use for `flags`.
  void invokeMethodOn(HOBInterface* object, std::size_t count, const MethodCall* calls, int flags);

 private:
  friend HOBInterface;

  enum class Kind { Property, Method, Constructor, Literal };
  struct Member {
    Kind kind;
    std::string_view name;
    std::unique_ptr<HOBMemberInfo> info;
  };

  void define();
  void add(Kind kind, std::unique_ptr<HOBMemberInfo> info);
  bool inheritsFrom(Name className);
  HOBMemberInfo& getMember(Kind kind, std::string_view name);

  std::unique_ptr<HOBClassInfo> m_info;
  Name m_name;
  HOBClient m_client;
  bool m_defined = false;
  // By name, because its module may go before this one's.
  Name m_superclass;
  // Few enough that a scan beats hashing the name. They may point into `m_info`.
  std::vector<Member> m_members;
  std::size_t m_objectCount = 0;
};

// The description behind an element of a class's iterators; null for anything else.
HOBMemberInfo* hobiToMember(const HOBInterfacePtr& member);
HOBMethodInfo* hobiToMethod(const HOBInterfacePtr& member);

}  // namespace hobj
