// A host with the library loaded, and one model.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/script_values.hpp"

namespace support {

class ScriptTest : public testing::Test {
 protected:
  // Unloading is refused if any element or object is left, so every test also checks for those.
  void TearDown() override {
    m_model = {};
    m_module.unload();
  }

  template <class... Arguments>
  host::Value make(const std::string& className, const Arguments&... arguments) const {
    return host::construct("vnmulticore." + className, m_model, arguments...);
  }

  wz::zero::Model nativeModel() const { return native<wz::zero::Model>(m_model); }

  host::Value makeProxy(const std::string& className) const {
    const auto metaClass =
        native<wz::zero::meta::Class>(host::call("vnmulticore." + className, "StaticMetaClass"));
    return scripted(nativeModel()->createProxy(
        metaClass, {{metaClass->getQualifiedName(), u"7e40bf70-b9d6-31e1-97ed-2befaaf05c3a"}, {}}));
  }

  // `call` raises what `error` matches, and leaves the model as it was.
  void expectRefused(const auto& call, const auto& error) const {
    const std::string before = stateOf(nativeModel());
    EXPECT_THAT(call, error);
    EXPECT_EQ(stateOf(nativeModel()), before);
  }

  host::Module m_module = host::Module::load(MODULE_PATH);
  host::Value m_model = host::construct("wz.zero.Model");
};

}  // namespace support
