// What the scripting classes declare. Scripts rely on these names, types and orders.
#include "platform/classes/class.hpp"
#include "support/script_fixture.hpp"

namespace {

using testing::ElementsAre;
using Descriptions = support::ScriptTest;

// Optional inputs stand in brackets.
std::string describe(const hobj::HOBMethodInfo& method) {
  // Inputs from the required count onwards get the brackets: with three inputs of which one is
  // required, the text reads "Task(wz.zero.Model, [any], [any]): vnmulticore.Task". Only the first
  // output is shown, and at(0) throws if a method declares none.
  const hobj::HOBMethodSignature& signature = *method.getMethodSignature();
  std::string text = std::string(method.getName()) + '(';
  for (std::size_t i = 0; i < signature.getInputs().size(); ++i) {
    const std::string type(signature.getInputs()[i].text());
    text += (i ? ", " : "") + (i < signature.getRequiredInputCount() ? type : '[' + type + ']');
  }
  // Static, hidden and overriding methods are marked in this fixed order, while an instance method
  // that is visible and does not override gets no mark. The expected texts below must keep that
  // order.
  return text.append("): ").append(signature.getOutputs().at(0).text()) +
         (method.isStatic() ? ", static" : "") + (method.isVisible() ? "" : ", hidden") +
         (method.doesMethodOverrideAllSignatures() ? ", overrides" : "");
}

std::vector<std::string> membersOf(const std::string& className) {
  std::vector<std::string> lines;
  const auto members = hobj::HOBClass::require("vnmulticore." + className).memberIterator();
  // The walk ends when the conversion gives null.
  while (const hobj::HOBMemberInfo* member = hobj::hobiToMember(members->nextElement())) {
    // The name alone stays as the line for a member that is neither a method nor a property, such
    // as the literal "Periodic". The reference is good only until the next emplace_back, which may
    // move the strings, so the line is finished within this round.
    std::string& line = lines.emplace_back(member->getName());
    if (const auto* method = dynamic_cast<const hobj::HOBMethodInfo*>(member)) {
      line = describe(*method);
    } else if (const auto* property = dynamic_cast<const hobj::HOBPropInfo*>(member)) {
      // The word "scalar" in the expected lines is part of the type name; only the read-only mark
      // is added here.
      line.append(": ")
          .append(property->getTypeName())
          .append(property->isWritable() ? "" : ", read-only");
    }
  }
  return lines;
}

constexpr const char* kStaticMetaClass = "StaticMetaClass(): wz.zero.meta.Class, static, overrides";

std::string constructor(const std::string& name) {
  // Both inputs after the model are declared as any, which leaves room for the structure and the
  // identifier to come in either order.
  return name + "(wz.zero.Model, [any], [any]): vnmulticore." + name;
}

std::string creation(const std::string& name, const std::string& owner,
                     const std::string& created) {
  // Here the identifier's type is fixed as char, in line with the creation methods taking it only
  // after the structure.
  return name + "(vnmulticore." + owner + ", [any], [char]): vnmulticore." + created;
}

TEST_F(Descriptions, OfElementClassesListTheirMembersInOrder) {
  // ElementsAre compares the whole list, so a member that is added, dropped or moved fails the
  // test. Single references can be written, while collections are read-only as properties.
  EXPECT_THAT(membersOf("Task"), ElementsAre(constructor("Task"), "name: HobjFactoryString scalar",
                                             "taskId: uint64 scalar", "region: vnmulticore.Region",
                                             "type: vnmulticore.TaskType", "cost: uint64 scalar",
                                             "blocks: wz.zero.Set, read-only", kStaticMetaClass));
  EXPECT_THAT(membersOf("CriticalPath"),
              ElementsAre(constructor("CriticalPath"), "region: vnmulticore.Region",
                          "cost: uint64 scalar", "nodes: wz.zero.Set, read-only",
                          creation("createIntoNodes", "CriticalPath", "CriticalPathNode"),
                          kStaticMetaClass));
  EXPECT_THAT(membersOf("CriticalPathNode"),
              ElementsAre(constructor("CriticalPathNode"), "block: vnmulticore.Block",
                          "ports: wz.zero.PrimitiveSet, read-only", kStaticMetaClass));

  const auto config = membersOf("MulticoreConfig");
  EXPECT_THAT(
      std::vector(config.begin() + 8, config.end()),
      ElementsAre(creation("createIntoConstraint", "MulticoreConfig", "Constraints"),
                  creation("createIntoTasks", "MulticoreConfig", "Task"),
                  creation("createIntoBlocks", "MulticoreConfig", "Block"),
                  creation("createIntoRegions", "MulticoreConfig", "Region"),
                  creation("createIntoCriticalPaths", "MulticoreConfig", "CriticalPath"),
                  kStaticMetaClass,
                  "getMulticoreConfig(wz.zero.Model): vnmulticore.MulticoreConfig, static"));
}

TEST_F(Descriptions, OfEnumerationsListTheirMembersInOrder) {
  EXPECT_THAT(
      membersOf("TaskType"),
      ElementsAre("TaskType(any): vnmulticore.TaskType", "Periodic", "Init", "Terminate", "Reset",
                  "getValue(vnmulticore.TaskType): int32 scalar, hidden",
                  "getLiteral(vnmulticore.TaskType): HobjFactoryString scalar, hidden",
                  "getPublicIdentifier(vnmulticore.TaskType): HobjFactoryString scalar, hidden"));
}

TEST_F(Descriptions, TellElementClassesFromEnumerations) {
  // One class stands for each kind, and the flag doubles as the expected answer, so every property
  // checked here has to differ between the two.
  for (const bool element : {true, false}) {
    const std::string name = element ? "Region" : "CostMethod";
    hobj::HOBClass& described = hobj::HOBClass::require("vnmulticore." + name);
    const hobj::HOBClassInfo& info = described.getInfo();
    EXPECT_EQ(info.getName(), name);
    EXPECT_EQ(info.getDisplayName(), "vnmulticore." + name);
    EXPECT_EQ(info.isHandleClass(), element);
    EXPECT_EQ(info.isConstructedOnLoad(), element);
    EXPECT_EQ(info.isEnumeration(), !element);
    EXPECT_EQ(described.getSuperclass()->getInternedName().text(),
              element ? "wz.zero.ModelElement" : "int32");
    EXPECT_EQ(described.getConstructor().isFirstArgDispatch(), element);
    // The names come as one text separated by spaces. The two that begin with "opt_" are the
    // inputs that `constructor` above puts in brackets; the enumeration's constructor declares no
    // names at all.
    EXPECT_EQ(described.getConstructor().getMethodSignature()->getArgumentNames(),
              element ? "model opt_init opt_uuid" : "");
  }
}

}  // namespace
