// Looking at a whole model through reflection, without resolving or otherwise changing anything.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/modeling/model_element.hpp"

namespace support {

// Every live element in order of creation, with its container and all its values, one line each.
// Two states of one model are the same exactly if these texts are.
std::string stateOf(const wz::zero::Model& model);

// Whether both ends of every two-way link agree, and containers and their elements name each other.
// Proxies are passed over.
testing::AssertionResult linksAgree(const wz::zero::Model& model);

// While it lives, collects a model's notices: "+Block" for a creation, "Block.cost" for a change,
// "-Block" for a destruction.
class NoticeLog {
 public:
  explicit NoticeLog(wz::zero::Model model);
  NoticeLog(const NoticeLog&) = delete;
  NoticeLog& operator=(const NoticeLog&) = delete;
  ~NoticeLog();

  // Those since the last call.
  std::vector<std::string> take();

 private:
  wz::zero::Model m_model;
  std::vector<std::string> m_notices;
};

}  // namespace support
