// Random edits of two models that link to each other and hold proxies. There is no reference here:
// the links must agree, and what is abandoned or undone must be as it was.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>

#include "platform/foundation/exception.hpp"
#include "support/model_state.hpp"
#include "vnmulticore/vnmulticore.hpp"
#include "whole/dice.hpp"

namespace whole {
namespace {

using namespace vnmulticore;
using namespace wz::zero;

constexpr int kRounds = 4;
constexpr std::size_t kStepsPerRound = 20;
constexpr int kDepth = 3;

class LinkedModels {
 public:
  explicit LinkedModels(unsigned seed) : m_dice(seed) {}

  void run() {
    for (int round = 0; round < kRounds; ++round) {
      takeSteps(kStepsPerRound, 0);
      if (testing::Test::HasFailure()) {
        std::cout << m_log.str() << '\n' << state();
        return;
      }
      // The other model is left with proxies, which resolve once their elements are made anew.
      const std::size_t side = m_dice.below(2);
      m_log << "\nclose " << side;
      const boost::uuids::uuid uuid = m_models[side]->getUuid();
      m_models[side] = {};
      m_models[side] = Model::create(uuid);
    }
  }

 private:
  std::string state() const {
    return support::stateOf(m_models[0]) + "--\n" + support::stateOf(m_models[1]);
  }

  bool succeeds(const std::function<void()>& call) {
    try {
      call();
      return true;
    } catch (const foundation::core::except::IMsgIDException& error) {
      m_log << ": " << error.GetID();
      return false;
    }
  }

  void takeSteps(std::size_t count, int depth) {
    for (; count > 0 && !testing::Test::HasFailure(); --count) {
      m_log << '\n';
      if (depth < kDepth && m_dice.oneIn(6)) {
        transact(depth);
      } else {
        succeeds([&] { edit(); });
      }
      for (const Model& model : m_models) ASSERT_TRUE(support::linksAgree(model));
    }
  }

  // One model has a recorded transaction. The other has joined it, has one of its own, or is left
  // to join when an edit reaches across.
  void transact(int depth) {
    const std::string before = state();
    const std::size_t side = m_dice.below(2);
    const bool joined = m_dice.oneIn(3);
    const bool both = !joined && m_dice.oneIn(2);
    m_log << "begin " << side << (joined ? " joined" : "") << (both ? " both" : "");
    bool restored = joined || both;
    {
      Transaction outer = m_models[side]->beginTransaction(true);
      Transaction inner = both ? m_models[1 - side]->beginTransaction(false) : Transaction();
      if (joined) Journal::join(*m_models[0].get(), *m_models[1].get());
      takeSteps(m_dice.below(8), depth + 1);
      if (testing::Test::HasFailure()) return;
      const bool commits = !m_dice.oneIn(3);
      m_log << (commits ? "\ncommit" : "\nabandon");
      if (commits) {
        if (both) inner.commit();
        const ChangeSet changes = outer.commit();
        if (m_dice.oneIn(2)) return;
        // What a reader resolves afterwards may stay resolved, or stand in the undo's way.
        const bool reads = m_dice.oneIn(2);
        if (reads) readAll();
        m_log << "\nundo";
        const bool undone = succeeds([&] { changes.undo(); });
        restored = joined && !reads;
        ASSERT_TRUE(undone || !restored);
      }
    }
    if (restored) {
      ASSERT_EQ(state(), before);
    }
  }

  void readAll() {
    m_log << "\nread all";
    for (const Model& model : m_models) {
      for (const ModelElement& element : model->getElements()) {
        for (const meta::Property& property : element->getMetaClass()->getProperties()) {
          element->getPropertyValue(property,
                                    ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
        }
      }
    }
  }

  // A model and one of a few identifiers, so that proxies find their elements.
  template <class X>
  std::pair<Model, boost::uuids::uuid> pickAddress() {
    const std::size_t side = m_dice.below(2);
    const std::size_t number = m_dice.below(X::kName == "Block" ? 3 : 2);
    m_log << ' ' << X::kName << side << number;
    boost::uuids::uuid uuid{};
    uuid.begin()[0] = static_cast<std::uint8_t>(X::kName.front());
    uuid.begin()[1] = static_cast<std::uint8_t>(number);
    return {m_models[side], uuid};
  }

  // Creates it if need be.
  template <class X>
  X pick() {
    const auto [model, uuid] = pickAddress<X>();
    if (const X found = handleCast<X>(model->findElement(uuid))) return found;
    m_log << "(new)";
    return X::create(model, uuid);
  }

  // Now and then a proxy, in the model of `holder`.
  template <class X>
  X pickFor(const ModelElement& holder) {
    if (!m_dice.oneIn(4)) return pick<X>();
    const auto [model, uuid] = pickAddress<X>();
    m_log << "(proxy)";
    return holder->getModel()->createProxy<X>(
        {{X::metaClass()->getQualifiedName(), formatUuid(uuid)}, formatUuid(model->getUuid())});
  }

  template <class Holder, class X>
  void assign(void (Holder::Impl::*setter)(const X&)) {
    const auto holder = pick<Holder>();
    m_log << " gets";
    (holder.get()->*setter)(m_dice.oneIn(6) ? X() : pickFor<X>(holder));
  }

  template <class Holder>
  void editBlocks() {
    const auto holder = pick<Holder>();
    auto& blocks = holder->getBlocksMutable();
    const std::size_t slot = m_dice.below(blocks.size() + 1);
    const std::size_t roll = m_dice.below(5);
    m_log << " at " << slot;
    if (slot == blocks.size()) {
      m_log << " adds";
      blocks.add(pickFor<Block>(holder));
    } else if (roll == 0) {
      m_log << " inserts";
      blocks.insert({blocks, slot}, pickFor<Block>(holder));
    } else if (roll < 3) {
      m_log << " assigns";
      blocks[slot] = pickFor<Block>(holder);
    } else if (roll == 3) {
      m_log << " erases";
      blocks.erase({blocks, slot});
    } else {
      m_log << " erases the rest";
      blocks.erase({blocks, slot}, blocks.end());
    }
  }

  template <class X>
  void destroy() {
    m_log << " destroy";
    pick<X>()->destroy();
  }

  void edit() {
    const std::size_t roll = m_dice.below(32);
    if (roll < 5) return assign<Block>(&Block::Impl::setTask);
    if (roll < 7) return assign<Block>(&Block::Impl::setRegion);
    if (roll < 9) return assign<Task>(&Task::Impl::setRegion);
    if (roll < 11) return assign<MulticoreConfig>(&MulticoreConfig::Impl::setConstraint);
    if (roll < 17) return editBlocks<Task>();
    if (roll < 19) return editBlocks<Region>();
    if (roll < 25) return editBlocks<MulticoreConfig>();
    if (roll < 26) return destroy<Block>();
    if (roll < 27) return destroy<Task>();
    if (roll < 28) return destroy<Region>();
    if (roll < 29) return destroy<MulticoreConfig>();
    if (roll < 30) return readAll();
    m_log << " read";
    pick<Block>()->getTask();
  }

  Dice m_dice;
  std::array<Model, 2> m_models{Model::create(), Model::create()};
  std::ostringstream m_log;
};

TEST(LinkedModels, KeepTheirLinksInAgreementUnderRandomEdits) {
  forEachSeed(20, [](unsigned seed) { LinkedModels(seed).run(); });
}

}  // namespace
}  // namespace whole
