// What the scripting layer does without a data model. The binding's tests cover the rest.
#include <gmock/gmock.h>

#include "platform/classes/package.hpp"
#include "platform/scripting/empty_parent_package.hpp"
#include "platform/scripting/structures.hpp"
#include "support/raises.hpp"
#include "support/script_values.hpp"

namespace {

using support::Raises;
using testing::HasSubstr;
using testing::ThrowsMessage;
using wz::zero::bx::EmptyParentPackage;

hobj::HOBPackage* add(const std::string& name) {
  return EmptyParentPackage::registerPackage(std::make_unique<EmptyParentPackage>(name));
}

hobj::HOBPackage* find(std::string_view name) {
  return hobj::HOBPackage::getPackage(hobj::internal::makeInterned(name));
}

// A leading dot is dropped, so ".e" is found as "e", while a trailing dot stays in the name and
// leaves an empty leaf. Nothing here unregisters a package, so the tests use names that do not
// overlap.
TEST(Packages, AreSplitAtTheLastDot) {
  const struct {
    const char *given, *foundAs, *leaf;
  } cases[] = {
      {"a", "a", "a"}, {"b.c.d", "b.c.d", "d"}, {".e", "e", "e"}, {"f.", "f.", ""}, {"", "", ""}};
  for (const auto& [given, foundAs, leaf] : cases) {
    const hobj::HOBPackage* package = add(given);
    EXPECT_EQ(package, find(foundAs)) << given;
    EXPECT_STREQ(package->getInfo()->getName(), leaf);
  }
}

TEST(Packages, MakeOnlyTheAncestorsThatAreMissing) {
  add("x.y.z");
  // Taken before the second registration: the same address afterwards shows that "x.y" was kept
  // and not made anew. Neither "x" nor "x.y" is added by itself, so finding them shows that
  // "x.y.z" brought them along.
  const hobj::HOBPackageInfo* parent = find("x.y")->getInfo();
  EXPECT_STREQ(find("x")->getInfo()->getName(), "x");
  add("x.y.w");
  EXPECT_EQ(find("x.y")->getInfo(), parent);
}

TEST(Identifiers, AreReadFromTheirTextFormOnly) {
  const auto extract = [](const host::Value& value) {
    return wz::zero::bx::detail::extractUuid(&value.array()).map(wz::zero::formatUuid);
  };
  const std::u16string text = u"0b22dec6-e503-3015-afad-3e948a4000a4";
  EXPECT_TRUE(extract(text) == text);
  EXPECT_TRUE(extract(support::arrayOf(matrix::Strings{text})) == text);
  // The identifier has 36 characters, and cutting one off or adding braces spoils its form. Text
  // in a cell is refused too, although the same text in an array of strings is accepted above.
  for (const host::Value& other : {host::Value(text.substr(1)), host::Value(u'{' + text + u'}'),
                                   host::Value(7), host::Value(), host::cell({text})}) {
    EXPECT_FALSE(extract(other).has_value());
  }
}

TEST(Models, LiveAsLongAsTheirObjects) {
  host::Value object = host::construct("wz.zero.Model");
  EXPECT_NE(object, host::construct("wz.zero.Model"));
  const auto model = support::native<wz::zero::Model>(object);
  // One reference is `model`; the other is held through the script object and goes when that is
  // cleared.
  EXPECT_EQ(model->getRefCount(), 2U);
  object = {};
  EXPECT_EQ(model->getRefCount(), 1U);
}

TEST(Modules, SayWhyTheyCannotBeLoaded) {
  const auto missingFile = [] { (void)host::Module::load("libkrnowhere.so"); };
  EXPECT_THAT(missingFile, Raises("CannotLoadModule"));
  EXPECT_THAT(missingFile, ThrowsMessage<std::exception>(HasSubstr("No such file")));
  // Given arguments are compared as well, so this pins both the path and the reason.
  EXPECT_THAT([] { (void)host::Module::load(NO_MODULE); },
              Raises("CannotLoadModule", NO_MODULE, "it has no entry point QNInitialize_bq."));
}

}  // namespace
