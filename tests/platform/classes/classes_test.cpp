// The class-object system, with a small module of its own: the package "shop" with a class whose
// objects stand for integers. The binding's tests cover enumerations and conversions.
#include <gmock/gmock.h>

#include <dlfcn.h>

#include "platform/classes/binding_registry.hpp"
#include "platform/classes/dispatch.hpp"
#include "platform/classes/factory.hpp"
#include "platform/classes/object_manager.hpp"
#include "platform/classes/package.hpp"
#include "support/raises.hpp"

namespace {

using namespace hobj;
using factory::MethodAttributes;
using factory::basic::BindingRegistry;
using factory::impl::Invoker;
using factory::impl::MethodImpl;
using factory::impl::PropertyImpl;
using internal::makeInterned;
using support::Raises;
using testing::ElementsAre;
using testing::IsEmpty;

// A log shared by the whole program; the fixture clears it because it outlives a single test.
std::vector<std::string> events;
std::string failOnceAt;

// Logs the event before it may throw, so a failed step shows up too. The name is swapped out as it
// is thrown, which lets the next attempt at the same step pass.
void note(const std::string& event) {
  events.push_back(event);
  if (event == failOnceAt) throw std::runtime_error(std::exchange(failOnceAt, ""));
}

// Asks for the native object under the name of the base class, which works for a Book as well. The
// reference leads to the byte that was announced, so writing to it changes the native object
// directly.
std::uint8_t& stock(HOBInterface* self) {
  return *static_cast<std::uint8_t*>(self->getNativeObject(makeInterned("shop.Item")));
}

struct StockGetter : factory::impl::Getter {
  Word get(HOBInterface* self) const override { return stock(self); }
  const char* getTypeName() const override { return "uint8 scalar"; }
  // The word holds the number itself and owns nothing, so there is nothing to free.
  void disposeResult(void*, Word) const noexcept override {}
  Enumeration<HOBInterface*> enumerateInterfaces(HOBInterface*) const override {
    return Enumeration<HOBInterface*>();
  }
};

struct StockSetter : factory::impl::Setter {
  void set(HOBInterface* self, Word value) const override {
    stock(self) = fromWord<std::uint8_t>(value);
  }
  const char* getTypeName() const override { return "uint8 scalar"; }
};

// Answers the negated number of its inputs.
void countInputs(const Invoker&, HOBInterface*, int*, jxArray** outputs, int inputCount,
                 const jxArray* const*) {
  // For an output declared as an int32 scalar, the slot carries the bare number in place of an
  // array pointer and must not be dereferenced. With five inputs it holds -5.
  outputs[0] = fromWord<jxArray*>(toWord(-inputCount));
}

// Builds a method with three declared inputs of which one is optional, so a call needs at least
// two. The attribute word decides whether it is an instance method.
std::unique_ptr<MethodImpl> counter(const char* name, std::uint32_t attributes) {
  HOBMethodSignaturePtr signature;
  Invoker::createSignature(signature, "", "int32 scalar", "any", "any", "any");
  signature->setOptionalInputCount(1);
  return std::make_unique<MethodImpl>(name, MethodAttributes{attributes}, "", signature,
                                      Invoker(countInputs, note));
}

// Serves both classes of the package and tells them apart by name: Item carries the members, and
// Book adds none and inherits from Item.
struct ShopClass : factory::HobjFactoryClassInfo {
  explicit ShopClass(const std::string& name) : HobjFactoryClassInfo(name, "shop." + name) {}

  void defineClass(HOBClass* definition, const HOBClient*) override {
    if (getName() == std::string_view("Item")) {
      definition->addProperty(std::make_unique<PropertyImpl>(
          "stock", "", 0, std::make_unique<StockGetter>(), std::make_unique<StockSetter>()));
      definition->addMethod(counter("count", MethodAttributes::kInstance));
      definition->addMethod(counter("countAll", 0));
    } else {
      definition->setSuperclass(makeInterned("shop.Item"), 1, 0, 1);
    }
    // Comes after the members have been added, so a failure here leaves a filled definition
    // behind, and a second attempt must not list the members twice.
    note(std::string("define ") + getName());
  }
  void releaseInstance(HOBInterface*, const void* native) noexcept override {
    // Writes to the log directly, because note can throw and an exception that leaves a noexcept
    // function ends the program. An object that the registry no longer knows leaves no entry.
    if (BindingRegistry::remove(native)) events.emplace_back("release");
  }
  bool isDefinedByScript() const override { return false; }
  bool isHandleClass() const override { return true; }
};

struct ShopPackage : HOBPackageInfo {
  void initializePackage(HOBPackage* package) override {
    package->addClass(std::make_unique<ShopClass>("Item"), kClassInfoVersion);
    // Sits between the two classes, so a failure here strikes when Item has been added and Book
    // has not.
    note("initialize");
    package->addClass(std::make_unique<ShopClass>("Book"), kClassInfoVersion);
  }
  const char* getName() const override { return "shop"; }
  const char* getDescription() const override { return nullptr; }
  const char* getDetailedDescription() const override { return nullptr; }
  const void* getMethodSelector() const override { return nullptr; }
  bool isDestructible() const override { return true; }
  bool isLocked() const override { return true; }
  const char* getH1Line() const override { return nullptr; }
  const char* getHelpText() const override { return nullptr; }
};

// Tells whether an address lies in the same loaded module as this test, by comparing load bases.
// It is the predicate that selects whose packages to withdraw and whose objects to look for.
bool inThisProgram(const void* address) {
  Dl_info here, there;
  // The order matters: the structures are filled in only if dladdr succeeds, so the bases are
  // compared last.
  return dladdr(&events, &here) && dladdr(address, &there) && here.dli_fbase == there.dli_fbase;
}

class Classes : public testing::Test {
 protected:
  Classes() {
    events.clear();
    // Registers the package without initializing it; that waits until one of its classes is
    // required.
    HOBPackage::addPackage(std::make_unique<ShopPackage>());
  }
  // Runs before the fixture's fields are destroyed, so the classes go while m_stock still exists,
  // and the next test can add the package afresh.
  ~Classes() override { HOBPackage::withdraw(inThisProgram); }

  // Announces the same native address on every call, so m_isNew tells whether an object for it
  // already existed.
  jxArray announceBook() {
    return *matrix::from_keldar(
        BindingRegistry::announce(&m_stock, makeInterned("shop.Book"), m_isNew));
  }

  std::uint8_t m_stock = 7;
  bool m_isNew = false;
};

TEST_F(Classes, AreDefinedOnFirstNeedAndAgainAfterAFailure) {
  EXPECT_THAT(events, IsEmpty());
  failOnceAt = "initialize";
  EXPECT_THROW(HOBClass::require("shop.Book"), std::runtime_error);
  HOBClass::require("shop.Book");
  // Finding the class does not define it yet; the request for a member further down does.
  HOBClass& item = HOBClass::require("shop.Item");
  failOnceAt = "define Item";
  EXPECT_THROW(item.getMethod("count"), std::runtime_error);
  item.getMethod("count");

  std::vector<std::string> members;
  // The loop ends when the iterator has no further element and the converted pointer is null.
  for (auto all = item.memberIterator(); auto* member = hobiToMember(all->nextElement());) {
    members.emplace_back(member->getName());
  }
  EXPECT_THAT(members, ElementsAre("stock", "count", "countAll"));
  // Each step appears twice, once failed and once repeated. Book is missing because none of its
  // members was asked for.
  EXPECT_THAT(events, ElementsAre("initialize", "initialize", "define Item", "define Item"));
}

TEST_F(Classes, DispatchInheritedMembersByName) {
  const jxArray book = announceBook();
  setProperty(book, "stock", jxArray::scalar(200.0));
  // The limit of uint8 is 255, so 300 is refused, and the next line finds the earlier 200 still in
  // place.
  EXPECT_THAT([&] { setProperty(book, "stock", jxArray::scalar(300)); }, Raises("DoesNotFit"));
  EXPECT_EQ(getProperty(book, "stock"), jxArray::scalar<std::uint8_t>(200));

  const std::vector<const jxArray*> five(5, &book);
  // The instance method counts its object among the inputs and sees 5. The other method is not
  // given the object and sees 4.
  EXPECT_EQ(callMethodOfFirst("count", five), jxArray::scalar(-5));
  EXPECT_EQ(callMethodOfFirst("countAll", five), jxArray::scalar(-4));
  EXPECT_EQ(callMethodOfFirst("count", Arguments(five).first(2)), jxArray::scalar(-2));
  // Three declared inputs less one optional make a minimum of 2, and 1 was given.
  EXPECT_THAT([&] { callMethodOfFirst("count", Arguments(five).first(1)); },
              Raises("TooFewArguments", "count", 2, 1));
}

TEST_F(Classes, SayWhatIsMissing) {
  EXPECT_THAT([] { HOBClass::require("shop.Pen"); }, Raises("NoSuchClass", "shop.Pen"));
  // A known package and class at the end of a longer name do not make that name valid.
  EXPECT_THAT([] { HOBClass::require("mall.shop.Item"); }, Raises("NoSuchClass"));
  // The name exists, but as a method; the search is by kind as well as by name.
  EXPECT_THAT([&] { getProperty(announceBook(), "count"); },
              Raises("NoSuchMember", "shop.Book", "property", "count"));
  EXPECT_THAT([] { construct(HOBClass::require("shop.Book"), nullptr, {}); },
              Raises("NoSuchMember", "shop.Book", "constructor", "Book"));
  // A constructor that were called as a method would find no object to construct.
  EXPECT_THAT([] { callMethod(HOBClass::require("int32"), "int32", {}); }, Raises("NoSuchMember"));
  EXPECT_THAT([] { getProperty(jxArray::scalar(1), "stock"); }, Raises("WrongClass"));
  // An array of the right class that holds no object, so the failure concerns the handle and not
  // the class or the member.
  const auto none = matrix::from_keldar(ejCreateHOBJEmpty(makeInterned("shop.Book")));
  EXPECT_THAT([&] { getProperty(*none, "stock"); }, Raises("InvalidHandle"));
}

TEST_F(Classes, KeepOneObjectPerNativeObjectUntilItsLastHolderGoes) {
  jxArray first = announceBook();
  EXPECT_TRUE(m_isNew);
  jxArray second = announceBook();
  EXPECT_FALSE(m_isNew);
  EXPECT_EQ(first, second);

  events.clear();
  // The second array still holds the object, so nothing is released yet.
  first = jxArray();
  EXPECT_THAT(events, IsEmpty());
  EXPECT_TRUE(HOBPackage::hasObjects(inThisProgram));
  second = jxArray();
  EXPECT_THAT(events, ElementsAre("release"));
  EXPECT_FALSE(HOBPackage::hasObjects(inThisProgram));
  // After the release the same address counts as new again.
  announceBook();
  EXPECT_TRUE(m_isNew);
}

TEST_F(Classes, GoWithTheirModuleAndNoOthersDo) {
  HOBClass::require("shop.Item");
  factory::detail::initStringDataTypes();
  // The fixture withdraws once more at the end, so a second withdrawal must cope with finding
  // nothing.
  HOBPackage::withdraw(inThisProgram);
  EXPECT_EQ(HOBPackage::getPackage(makeInterned("shop")), nullptr);
  // This class and the string conversion below do not belong to this module and stay.
  EXPECT_NE(HOBPackage::findClass("int32"), nullptr);
  EXPECT_NE(
      HOBTypeRepository::getConversion(makeInterned("any"), makeInterned(factory::kStringType)),
      nullptr);
}

TEST(Descriptions, ReadTheirAnswersFromTheAttributeWord) {
  // Pairs three attribute bits with an access code. The bit worth 2 wins and gives 1, then the bit
  // worth 4 gives 2, then the bit worth 1 gives 5. So 7 gives 1, and 5 gives 2.
  const std::pair<std::uint32_t, int> accessByBits[] = {{0, 0}, {1, 5}, {2, 1},
                                                        {4, 2}, {5, 2}, {7, 1}};
  for (const auto& [bits, code] : accessByBits) {
    const auto property = [](std::uint32_t word) {
      return PropertyImpl("p", "", word, std::make_unique<StockGetter>(), nullptr);
    };
    // The same three bits sit at position 6 for a method, at 20 for reading a property and at 23
    // for writing it.
    EXPECT_EQ(counter("m", bits << 6)->getExtendedAccess().access, Access(code));
    EXPECT_EQ(property(bits << 20).getGetAccess(), Access(code));
    // Bits 20 to 22 concern reading alone, so write access stays public.
    EXPECT_EQ(property(bits << 20).getSetAccess(), Access::Public);
    EXPECT_EQ(property(bits << 23).getSetAccess(), Access(code));
    // Flag 11 reads inverted and flag 12 reads straight: with no bits set, the first is true and
    // the second false.
    EXPECT_EQ(property(bits << 11).getFlag(11), (bits & 1) == 0);
    EXPECT_EQ(property(bits << 11).getFlag(12), (bits & 2) != 0);
  }
}

}  // namespace
