/*
 * Checks that building the metamodel package leaves the shared registry holding exactly the types
 * spelled out in one expected text, and that replacing a package or failing halfway leaves it in a
 * known state. The registry is walked from the root's URI and the print overloads turn what they
 * meet into lines, so a changed id, index, default or order shows up as a text difference. A
 * second helper then checks what the text cannot show, such as object identity, name lookup and
 * factories. Tests that disturb the registry hold a RegistrySandbox first, because the registry is
 * shared by the whole process.
 */
#include "vnmulticore/metamodel/meta_package.hpp"

#include <gmock/gmock.h>

#include <boost/uuid/uuid_io.hpp>
#include <future>
#include <sstream>

#include "platform/foundation/unicode.hpp"
#include "support/raises.hpp"
#include "vnmulticore/registry_sandbox.hpp"

namespace {

using namespace wz::zero;
using bq::i18n::ustring_to_utf8;
using support::Raises;
using support::registeredType;
using support::RegistrySandbox;
using MetaPackage = vnmulticore::MetaPackageLibkrvnmulticore;

const std::string kRootUri = "http://schema.vnmulticore.example/wz0/libkrvnmulticore/Q7411m";
constexpr const char* kFormats[] = {"", "ID", "PublicID"};

// Stored models rely on all of this, so it is written out here and not taken from the table.
constexpr const char* kExpected = R"(
f55306bd-fa9b-3df1-a9e1-8550f3920bb0 root ''
imports http://schema.vnmulticore.example/wz0/meta/19700101
package vnmulticore http://schema.vnmulticore.example/wz0/libkrvnmulticore/Q7411m/vnmulticore
af1a8681-9c7a-3216-b843-4f0c46bb12a6 class vnmulticore.Block
23f9a47a-1c6f-3cd6-b7b7-461f691db23a   1 path: String unique = none
c3193735-f493-324f-a64f-7012eef5f147   2 compPath: String unique = none
2fe7b734-fc15-38d7-840d-39f622792203   3 cost: UInteger64 unique = "0"
70ecbcd5-8a07-3664-bec0-c97a5c65cf94   4 userCost: UInteger64 unique = "0"
8dd71aa6-117b-3320-bf60-f3b5127021b9   5 allowUserCost: Boolean unique = "false"
8e1af873-89b7-33a2-9fe5-1d142b39fc03   6 pipelineStage: UInteger64 unique = "0"
b22881a1-328d-34ab-949e-85f355f478a3   7 isHidden: Boolean unique = "false"
e2dd9f3a-4ad7-3e00-a73a-22abd75715ba   8 task: Task unique transient <> Task.blocks
c790a7af-7c71-3598-9b76-c89cc8e30a5e   9 region: Region unique transient <> Region.blocks
f9d5e48d-6a16-3efe-bb6e-685303132dfb class vnmulticore.Constraints
a86177f8-8872-3bcf-a89d-72152e21e5cc   1 threshold: UInteger64 unique = "25"
56be3a1d-c5f5-3f2f-969d-20d45bf9f683   2 autoThreshold: Boolean unique = "true"
159c6a76-ad69-37c9-898e-df76f8a43493   3 numCores: UInteger8 unique = "0"
57111a6a-02b5-34e4-b069-37a67d89e992   4 autoNumCores: Boolean unique = "true"
e0d150a0-1879-3fbd-a371-deae3d9c735c   5 enablePipelining: Boolean unique = "true"
11129ad0-6848-3d4e-8f9e-f14e52e2b622   6 designLatency: UInteger64 unique = "0"
390844b5-aa24-3ee6-9015-9d7c1a75ca6a class vnmulticore.CriticalPath
bc1deee8-4b12-3bf9-b4aa-ba11592c7c74   1 region: Region unique
0b22dec6-e503-3015-afad-3e948a4000a4   2 nodes: CriticalPathNode many composite
6bb39723-dc28-316f-a4d9-662f7ce6f0be   3 cost: UInteger64 unique = none
51cfae92-e5df-3d9b-9962-3fbc0e076378 class vnmulticore.CriticalPathNode
04813f1d-4bb3-3a95-ad4b-ed9d15848ee8   1 block: Block unique
bdc7cd2e-b1e9-3708-84a3-4b8fec58a780   2 ports: UnlimitedNatural many
18d454c2-c1cd-38a7-8622-3e4239e29468 class vnmulticore.MulticoreConfig
7e40bf70-b9d6-31e1-97ed-2befaaf05c3a   1 modelName: String unique = none
6f69805b-0e48-30cd-8b7e-bc5969f2347d   2 costMethod: CostMethod unique = "Estimation"
584c4e24-28ee-3d67-8a78-ed7fa890b473   3 constraint: Constraints composite unique
f5fb1581-d51f-3676-ad06-731bbd1fd8b7   4 tasks: Task many composite
d0347c4c-bc09-3aa0-b6d0-c5ec38d9f7e9   5 blocks: Block many composite
2966e614-edc7-33bd-9876-7ec91fc1d7fd   6 regions: Region many composite
0e9050da-2621-3271-8355-ebc59dbffd7b   7 criticalPaths: CriticalPath many composite
91420012-1ecd-352b-973b-46635a737c13   getMulticoreConfig: MulticoreConfig 1..1 static public
8c75c562-4767-3dff-b881-54a3e44ab7b4     mdl: Model 1..1 input
ad8e26ff-9803-3252-88bb-f89980194cf4 class vnmulticore.Region
6ef15868-f432-3404-b459-6c6c4d29912b   1 displayName: String unique = none
09b73bdd-3acc-32e7-a090-6c2690e8a807   2 parentSystem: String unique = none
bc76fc5f-58fc-3cb0-b9b6-f8e633e8b9ce   3 cost: UInteger64 unique = none
269b7209-2980-3d96-8cd7-3d026da5b3ae   4 share: Real unique = none
f52268ee-641b-3479-86c6-a8abc4f72da2   5 numTasks: UInteger64 unique = none
2bf214b1-fd10-3f64-83d9-d99ee63f8636   6 designLatency: UnlimitedNatural unique = "0"
1d64b9dd-3f93-3520-8026-a5531a2bec4c   7 optimalLatency: UnlimitedNatural unique = "0"
42b81c82-f8b4-38b6-8e74-ceb542d99f4e   8 compiled: Boolean unique = "false"
49f95bb6-bc9a-38f9-bf9b-bf30b0dcec49   9 blocks: Block many unique <> Block.region
f49ecb20-09a5-3634-8ad2-14091d59f3fd class vnmulticore.Task
a982a888-2361-33f8-999a-074b526ab2ac   1 name: String unique = none
74e5baac-b44f-38c0-a33d-1c9dcf809006   2 taskId: UInteger64 unique = none
93d6499b-43ca-37f3-9238-8d9d260e428c   3 region: Region unique
05cb7ffc-574c-319d-8f22-34e711b6a4ce   4 type: TaskType unique = "Periodic"
020d8d19-0e10-38a4-b78a-4e92f7e2a084   5 cost: UInteger64 unique = none
59f5be2b-ec41-3d12-af04-1a4fd62b434a   6 blocks: Block many unique <> Block.task
57957d5c-5906-3eb9-8094-ae134e85fef8 enum vnmulticore.CostMethod: Integer
56eefc3d-9a81-3c7b-b7a7-7648c9fca43a   Estimation = 1
c8d7b365-37a6-307c-ac59-0970432baf94   Profiling = 2
a3749e21-cfb7-36c7-9171-2c392d6264b4   User = 3
fff4ff1a-e580-38ee-aabc-28cdd2ea568d enum vnmulticore.TaskType: Integer
a5029eaf-6f53-3e4c-af8a-a2a9c221b715   Periodic = 1
8dfd6282-63c9-39fd-95d8-7d10d53e8da0   Init = 2
a32f2b41-9fdf-3577-8684-4cfffbaadf46   Terminate = 3
c291daaa-9f44-3e92-9f9a-b5b2b2b1b7d3   Reset = 4
)";

meta::MetaRegistry& registry() { return meta::MetaRegistry::getInstance(); }

const meta::PropertySerializer* serializerOf(const meta::Type& type, const std::string& format) {
  return meta::PropertySerializerRegistry::getInstance().getPropertySerializer(type, format);
}

std::string nameOf(const meta::NamedElement& element) {
  return ustring_to_utf8(element->getName());
}

const char* when(bool condition, const char* text) { return condition ? text : ""; }

// Only the departures from what all properties, or all classes, have in common are spelled out.
void print(std::ostream& out, const meta::Property& property) {
  // The last three words do not occur in the expected text, so each of them makes the comparison
  // fail. The very last appears when the registry finds another object under the type's qualified
  // name, as it would if a property still pointed into a replaced package.
  out << property->getUuid() << "   " << property->getIndex() << ' ' << nameOf(property) << ": "
      << nameOf(property->getType()) << when(property->isMany(), " many")
      << when(property->isComposite(), " composite") << when(property->isUnique(), " unique")
      << when(property->isTransient(), " transient") << when(!property->isOrdered(), " unordered")
      << when(!property->isQualificationUnique(), " ambiguous")
      << when(property->getType() != registry().getType(property->getType()->getQualifiedName()),
              " unregistered");
  // Three cases stay distinct: Block.cost prints = "0", Block.path has a default without text and
  // prints = none, and Block.task has no default and prints nothing.
  if (property->hasDefaultValue()) {
    const auto text = property->getDefaultValue();
    out << " = " << (text ? '"' + ustring_to_utf8(*text) + '"' : "none");
  }
  // The handle is declared in the condition, so a one-way property skips this block. For
  // Block.task the far end is the blocks property of Task, printed as Task.blocks.
  if (const meta::Property& opposite = property->getOpposite()) {
    out << " <> " << nameOf(opposite->getOwningType()) << '.' << nameOf(opposite);
  }
  out << '\n';
}

std::string signatureOf(const meta::TypedElement& element) {
  return nameOf(element) + ": " + nameOf(element->getType()) + ' ' +
         std::to_string(element->getLower()) + ".." + std::to_string(element->getUpper());
}

void print(std::ostream& out, const meta::Operation& operation) {
  out << operation->getUuid() << "   " << signatureOf(operation)
      << when(operation->isStatic(), " static") << when(operation->isPublic(), " public")
      << when(operation->isAbstract(), " abstract") << when(operation->isEvent(), " event") << '\n';
  for (const auto& argument : operation->getOwned<meta::Argument>()) {
    out << argument->getUuid() << "     " << signatureOf(argument)
        << when(argument->isInput(), " input") << '\n';
  }
}

void print(std::ostream& out, const meta::Class& type) {
  out << type->getUuid() << " class " << ustring_to_utf8(type->getQualifiedName())
      << when(type->isAbstract(), " abstract")
      << when(type->getSuperclass() != ModelElement::metaClass(), " rootless") << '\n';
  for (const auto& property : type->getProperties()) print(out, property);
  for (const auto& operation : type->getOwned<meta::Operation>()) print(out, operation);
}

void print(std::ostream& out, const meta::Enum& type) {
  out << type->getUuid() << " enum " << ustring_to_utf8(type->getQualifiedName()) << ": "
      << nameOf(type->getUnderlyingType()) << '\n';
  for (const auto& literal : type->getOwned<meta::EnumLiteral>()) {
    out << literal->getUuid() << "   " << nameOf(literal) << " = " << literal->getValue()
        << when(literal->getPublicId().has_value(), " public") << '\n';
  }
}

// All that can be reached from the root package's URI.
std::string registeredMetamodel() {
  // Without a root under this URI there is nothing to walk, and the early return is the result
  // that the tests of failed builds wait for.
  const meta::Package root = registry().getRootPackage(kRootUri);
  if (!root) return "";
  std::ostringstream out;
  // The raw string of the expected text starts with the line break after its opening parenthesis,
  // hence the newline before the first id.
  out << '\n' << root->getUuid() << " root '" << nameOf(root) << "'\n";
  for (const auto& uri : root->getImportedPackageURIs().getValues()) {
    out << "imports " << uri << '\n';
  }
  for (const auto& package : root->getOwned<meta::Package>()) {
    out << "package " << nameOf(package) << ' ' << package->getUri() << '\n';
    for (const auto& type : package->getOwned<meta::Class>()) print(out, type);
    for (const auto& type : package->getOwned<meta::Enum>()) print(out, type);
  }
  return out.str();
}

// The text proves that the contents are equal; the comparisons after it prove that the registry
// holds the very objects of the given build and not an equal older set.
void expectRegistered(const MetaPackage& built) {
  EXPECT_EQ(registeredMetamodel(), kExpected);
  EXPECT_EQ(registry().getRootPackage(kRootUri), built.rootPackage);
  for (const auto& type : built.package->getOwned<meta::Type>()) {
    SCOPED_TRACE(nameOf(type));
    const bool isEnum = internal::isEnumType(type);
    EXPECT_EQ(registry().getType(u"vnmulticore." + type->getName()), type);
    EXPECT_EQ(registry().getType(u"vnmulticore::" + type->getName()), type);
    EXPECT_EQ(type->getDottedName(), "vnmulticore." + nameOf(type));
    EXPECT_NE(type->getCollectionFactory(), nullptr);
    // A class needs a builder factory and no serializer, an enum the reverse. Comparing with
    // isEnum checks both directions at once: for Block the factory must not be null, for TaskType
    // it must be.
    EXPECT_EQ(type->getBuilderFactory() == nullptr, isEnum);
    for (const char* format : kFormats) EXPECT_EQ(serializerOf(type, format) != nullptr, isEnum);
  }
}

TEST(MetaPackage, RegistersTheWholeMetamodel) { expectRegistered(*MetaPackage::getInstance()); }

TEST(MetaPackage, IsBuiltOnceAndLeavesTheRegistryFrozen) {
  // The async policy forces a second thread; with the default policy the call could be deferred
  // until get() and run on this one, and nothing would compete.
  auto elsewhere = std::async(std::launch::async, MetaPackage::getInstance);
  const MetaPackage* const instance = MetaPackage::getInstance();
  EXPECT_EQ(elsewhere.get(), instance);
  EXPECT_TRUE(instance->rootPackage);
  EXPECT_THAT([&] { instance->package->setName(u"other"); }, Raises("ModelFrozen"));
}

TEST(MetaPackage, ReplacesAPackageLeftBehindWithItsTypesNamesAndSerializers) {
  // Fetched before the sandbox opens, so the package is registered by then and can be expected
  // back after the block.
  const MetaPackage& old = *MetaPackage::getInstance();
  {
    const RegistrySandbox sandbox;
    // Counted while the old package is still there: an equal count after the rebuild means that
    // none of its elements stayed behind next to the new ones.
    const std::size_t elementCount = registry().getModel()->getElements().size();
    const MetaPackage fresh;

    expectRegistered(fresh);
    EXPECT_EQ(registry().getModel()->getElements().size(), elementCount);
    EXPECT_FALSE(old.rootPackage);
    for (const auto& type : old.classes) EXPECT_FALSE(type);
    for (const auto& type : old.enums) {
      for (const char* format : kFormats) EXPECT_EQ(serializerOf(type, format), nullptr);
    }
    // The old handles are dead by now, so the type is looked up afresh. Parsing Reset has to give
    // 4, the value that the literal has in the expected text.
    const meta::Type taskType = registeredType(u"vnmulticore.TaskType");
    EXPECT_EQ(serializerOf(taskType, "")->parseValue(u"Reset", taskType).getValue<std::uint64_t>(),
              4u);
  }
  // The block ends by destroying the new package and then the sandbox, in reverse order of
  // declaration, and the first package must be complete again.
  expectRegistered(old);
}

TEST(MetaPackage, UnregistersAPackageLeftBehindUnderItsOwnUri) {
  const RegistrySandbox sandbox;
  const meta::Package old = MetaPackage::getInstance()->rootPackage;
  // The package is taken out under its old URI before the URI changes, then put back under the new
  // one. A build that cleared only its own URI would miss it, although its types still hold the
  // same names.
  MetaPackage::unregisterRootPackage(kRootUri);
  old->setUri("http://older.example");
  MetaPackage::registerRootPackage(old);

  // The temporary lives until the end of the full expression, so the checks run while it still
  // exists.
  expectRegistered(MetaPackage());
  EXPECT_FALSE(registry().getRootPackage("http://older.example"));
}

TEST(MetaPackage, AFailedBuildLeavesNothingAndTheNextOneSucceeds) {
  // The first name of each case is the one that the error must report, so with both types gone
  // UInteger64 has to be missed before UInteger8.
  const std::vector<std::u16string> cases[] = {
      {u"UInteger8"}, {u"UInteger64"}, {u"UInteger64", u"UInteger8"}};
  for (const auto& missing : cases) {
    const RegistrySandbox sandbox;
    const Model model = registry().getModel();
    MetaPackage::getInstance()->rootPackage->destroy();
    {
      // Never committed, so the end of the block brings the destroyed types back and the build
      // after it can succeed.
      const Transaction withoutTypes = model->beginTransaction(false);
      for (const auto& name : missing) registeredType(name)->destroy();
      // Taken after the types are gone, because this is the state to which the failed build must
      // return.
      const std::vector<ModelElement> before = model->getElements();

      EXPECT_THAT([] { MetaPackage(); }, Raises("NoSuchType", missing.front()));
      EXPECT_EQ(model->getElements(), before);
      EXPECT_EQ(registeredMetamodel(), "");
    }
    expectRegistered(MetaPackage());
  }
}

TEST(MetaPackage, AFailedBuildDoesNotBringBackThePackageThatItRemoved) {
  const RegistrySandbox sandbox;
  // Here the old package is still registered when the build starts. The build removes it before it
  // misses the type, and its own failure must not restore it.
  registeredType(u"UInteger8")->destroy();

  EXPECT_THAT([] { MetaPackage(); }, Raises("NoSuchType", u"UInteger8"));
  EXPECT_EQ(registeredMetamodel(), "");
  EXPECT_FALSE(registeredType(u"vnmulticore.Block"));
  EXPECT_FALSE(registeredType(u"vnmulticore::TaskType"));
}

}  // namespace
